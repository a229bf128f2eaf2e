// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QStyledItemDelegate>

class QFontMetrics;

/**
 * Paints the rows of the page lists: either a page thumbnail with the page
 * name under it, or a text row with the chapter glyph (chapter starts and
 * the cover at the left, other pages indented). Rows of the contents tree
 * and the page lists share the item roles of contentsroles.h.
 */
class PageCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Style { Text = 0, Thumbnail = 1 };

    /** The rows' heights in the designed sizes. */
    static constexpr int TextRowHeight = 16;
    static constexpr int ThumbnailRowHeight = 132;

    explicit PageCellDelegate(QObject *parent = nullptr);

    void setStyle(Style style) { m_style = style; }
    Style style() const { return m_style; }
    void setThumbnailRowHeight(int height) { m_thumbnailRowHeight = height; }
    /** The picture shown for a page without a thumbnail (the blank page); none leaves a framed empty box. */
    void setPlaceholder(const QImage &picture) { m_placeholder = picture; }
    /** The glyphs of chapter starts and of other pages in text rows. */
    void setGlyphs(const QIcon &chapter, const QIcon &page);
    /** Whether text rows indent pages that start no chapter (a tree indents by itself). */
    void setIndentPages(bool indent) { m_indentPages = indent; }

    /**
     * @p text trimmed and, when wider than @p width, cut and ended with ".."
     * so that it fits, but never cut below 4 characters.
     */
    static QString shortenToWidth(const QString &text, const QFontMetrics &metrics, int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintThumbnail(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    Style m_style = Style::Text;
    int m_thumbnailRowHeight = ThumbnailRowHeight;
    QImage m_placeholder;
    QIcon m_chapterGlyph;
    QIcon m_pageGlyph;
    bool m_indentPages = true;
};
