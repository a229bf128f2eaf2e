// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QRect;
class ThumbnailGridLayout;

/** The colours a thumbnail grid paints its cells with. */
struct ThumbnailCellColors {
    QColor base = Qt::white;                     ///< the grid's colour
    QColor button = QColor(0xF0, 0xF0, 0xF0);    ///< cell fill in button style
    QColor highlight = QColor(0x00, 0x78, 0xD7); ///< a selected cell
    QColor highlightedText = Qt::white;
    QColor text = Qt::black;
    QColor mid = QColor(0xA0, 0xA0, 0xA0);       ///< the flat frame
    QColor dark = QColor(0xA0, 0xA0, 0xA0);      ///< a selected cell in button style
};

/**
 * Composes the picture of one thumbnail grid cell: fill, frame, caption
 * (the file name, or the detail lines of size and date) and the picture
 * handed in, placed as the grid's layout says. Widget-free, so that the
 * grid control and still pictures of a grid look the same.
 */
class ThumbnailCellPainter
{
public:
    ThumbnailCellPainter(const ThumbnailGridLayout &layout, const ThumbnailCellColors &colors, const QFont &font);

    void setHideFileExtensions(bool on) { m_hideExtensions = on; }

    /** The fill of a cell's frame. */
    QColor fillColor(bool selected) const;
    /**
     * A cell of @p size for @p file: @p picture goes into the picture box
     * (the icon box in icon mode), centred; a real thumbnail (@p framed) gets
     * a grey line around it.
     */
    QImage compose(const QSize &size, const QString &file, bool selected, const QImage &picture, bool framed) const;
    /** The caption of @p file in @p box (DrawCaption). */
    void drawCaption(QPainter &painter, const QRect &box, const QString &file, bool selected) const;
    /** A frame with cut corners: top and left in one colour, right and bottom in another. */
    static void drawCutFrame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

private:
    const ThumbnailGridLayout &m_layout;
    ThumbnailCellColors m_colors;
    QFont m_font;
    bool m_hideExtensions = false;
};
