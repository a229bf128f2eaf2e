// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

/** What a cell shows. */
enum class ThumbnailDisplay { FullSize = 0, HalfSize = 1, Icon = 2, Image = 3 };
/** Where the caption goes: below the picture or beside it. */
enum class ThumbnailPosition { ThumbTop = 0, ThumbLeft = 1 };
enum class TextDisplay { None = 0, Filename = 1, MultilineDetails = 2, DisplayFields = 3 };
enum class ThumbnailStyle { None = 0, Flat = 1, Buttons = 2 };

/**
 * The geometry of a thumbnail grid: column width, row height, the number of
 * columns and rows for a grid size and an item count, the rectangles inside
 * a cell, and the selection moves of the keys. Text is measured through a
 * function so that the layout needs no widget.
 */
class ThumbnailGridLayout
{
public:
    ThumbnailGridLayout();

    /** Measures a text's width; the default counts 7 pixels a character. */
    void setTextMeasure(std::function<int(const QString &)> width, int lineHeight);

    int thumbnailWidth() const { return m_thumbWidth; }
    int thumbnailHeight() const { return m_thumbHeight; }
    /** Values outside 1 … 9999 are ignored. */
    void setThumbnailWidth(int width);
    void setThumbnailHeight(int height);
    ThumbnailDisplay display() const { return m_display; }
    ThumbnailPosition position() const { return m_position; }
    TextDisplay textDisplay() const { return m_text; }
    ThumbnailStyle style() const { return m_style; }
    void setDisplay(ThumbnailDisplay display) { m_display = display; }
    void setPosition(ThumbnailPosition position) { m_position = position; }
    void setTextDisplay(TextDisplay text) { m_text = text; }
    void setStyle(ThumbnailStyle style) { m_style = style; }
    int cellPadding() const { return m_padding; }
    void setCellPadding(int padding) { m_padding = qMax(0, padding); }
    int cellSpacing() const { return m_spacing; }
    void setCellSpacing(int spacing) { m_spacing = qMax(0, spacing); }
    void setScrollBarWidth(int width) { m_scrollBarWidth = width; }
    void setSmallIconSize(int size) { m_smallIcon = size; }
    /** The display modes of the "File Display" menu: 0 file names … 3 images, 4 detail fields (SetDisplayMode). */
    void setDisplayMode(int mode);

    /** Width of the caption column (T). */
    int textWidth(bool extra) const;
    /** Height of the caption (H). */
    int textHeight(bool extra) const;
    int columnWidth() const;
    int rowHeight() const;
    /** The picture box: the thumbnail box, half of it, or the large single picture for the client size. */
    QSize pictureBox() const;

    /** Recomputes columns and rows for an item count and the grid's client size (Rebuild). */
    void rebuild(int itemCount, const QSize &gridSize);
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    int itemCount() const { return m_items; }
    QSize gridSize() const { return m_gridSize; }

    int indexAt(int column, int row) const { return column + row * m_columns; }
    /** The cell rectangle of an item with @p firstRow the top visible row. */
    QRect cellRect(int index, int firstRow) const;
    /** The item under a point (-1 outside any item); with @p inside the spacing does not count (ItemAt). */
    int itemAt(const QPoint &point, int firstRow, bool inside) const;
    /** The rows that fit the grid's height, counting a partly visible last row. */
    int visibleRowCount() const;
    int fullyVisibleRowCount() const;

    QRect frameRect(const QRect &cell) const;
    QRect pictureRect(const QRect &frame) const;
    QRect captionRect(const QRect &frame) const;

    /** The item a key moves the focus to, or -1 when the move is ignored. */
    int keyTarget(int key, int focused, int visibleRows) const;

    /** Shortens a caption to a width by removing characters from its end and appending "...", keeping one. */
    QString elided(const QString &text, int width) const;

private:
    int spacing() const;
    int extraPadding() const;
    bool captionBeside() const;

    std::function<int(const QString &)> m_measure;
    int m_lineHeight = 15;
    int m_thumbWidth = 100;
    int m_thumbHeight = 90;
    ThumbnailDisplay m_display = ThumbnailDisplay::FullSize;
    ThumbnailPosition m_position = ThumbnailPosition::ThumbTop;
    TextDisplay m_text = TextDisplay::Filename;
    ThumbnailStyle m_style = ThumbnailStyle::Flat;
    int m_textMargin = 3;
    int m_padding = 4;
    int m_spacing = 4;
    int m_scrollBarWidth = 16;
    int m_smallIcon = 16;
    int m_columns = 1;
    int m_rows = 0;
    int m_items = 0;
    QSize m_gridSize;
};
