// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/pagecelldelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "contents/contentsroles.h"
#include "printing/pagethumbnails.h"

namespace {

// Pixel sizes: the glyph's side, the extra indent of non-chapter glyphs, the gap between glyph and
// text, and, in thumbnail cells, the name's side margin and the gap below the name.
constexpr int GlyphSize = 16;
constexpr int PageGlyphIndent = 11;
constexpr int TextGap = 5;
constexpr int NameMargin = 10;
constexpr int NameBottomGap = 6;

/** A name as one line: line breaks and other control characters would break the row's layout. */
QString singleLine(QString text)
{
    // Each control character and each Unicode line or paragraph separator becomes a space, so the
    // text keeps its length.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

} // namespace

PageCellDelegate::PageCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void PageCellDelegate::setGlyphs(const QIcon &chapter, const QIcon &page)
{
    m_chapterGlyph = chapter;
    m_pageGlyph = page;
}

QString PageCellDelegate::shortenToWidth(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString trimmed = text.trimmed();
    // Texts under 4 characters come back whole even when they are too wide.
    if (metrics.horizontalAdvance(trimmed) <= width || trimmed.size() < 4)
        return trimmed;
    // The longest start that fits with ".." after it; widths grow with the length,
    // so a search halves the candidates each step even for very long titles.
    qsizetype low = 2; // the shortest text kept is two characters and ".."
    // high starts one below the full length, so a cut text is always shorter than the original;
    // low stays 2 even when two characters and ".." do not fit.
    qsizetype high = trimmed.size() - 1;
    while (low < high) {
        // Rounding up makes middle greater than low, so each step narrows the range and the loop
        // ends. For "Chapter" (7 characters), low 2 and high 6 test "Chap.." first, then "Chapt.."
        // or "Ch.." depending on the fit.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(trimmed.left(middle) + QStringLiteral("..")) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return trimmed.left(low) + QStringLiteral("..");
}

QSize PageCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_style == Style::Thumbnail)
        return QSize(PageThumbnails::Width + 7, m_thumbnailRowHeight); // rows span the list's width anyway
    const QString name = singleLine(index.data(Qt::DisplayRole).toString());
    const int textHeight = option.fontMetrics.height();
    // Long titles are cut when painted; the hint stays modest so no scroll bar grows for them.
    const int width = GlyphSize + PageGlyphIndent + TextGap
                      + std::min(option.fontMetrics.horizontalAdvance(name), 40 * option.fontMetrics.averageCharWidth());
    return QSize(width, std::max(TextRowHeight, textHeight));
}

void PageCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_style == Style::Thumbnail)
        paintThumbnail(painter, option, index);
    else
        paintText(painter, option, index);
}

void PageCellDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
    const bool chapter = index.data(ContentsRole::ChapterStart).toBool();
    // Chapter starts, and every row when m_indentPages is off, put the glyph at the left edge;
    // other pages are pushed 11 pixels right. The glyph is centred vertically in the row.
    const int glyphLeft = opt.rect.left() + (chapter || !m_indentPages ? 0 : PageGlyphIndent);
    const QRect glyph(glyphLeft, opt.rect.top() + (opt.rect.height() - GlyphSize) / 2, GlyphSize, GlyphSize);
    const QIcon &icon = chapter ? m_chapterGlyph : m_pageGlyph;
    // A null icon leaves its space empty; the text keeps its position.
    if (!icon.isNull())
        icon.paint(painter, glyph, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
    // The text starts TextGap after the glyph; its width is clamped at 0 for rows narrower than
    // the glyph.
    const QRect text(glyph.right() + 1 + TextGap, opt.rect.top(), std::max(0, opt.rect.right() - glyph.right() - TextGap),
                     opt.rect.height());
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    const QString name = singleLine(index.data(Qt::DisplayRole).toString());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      opt.fontMetrics.elidedText(name, Qt::ElideRight, text.width()));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the QStyleOption part (state, palette, rectangle and so on) of the item
        // option into the focus option.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
    painter->restore();
}

void PageCellDelegate::paintThumbnail(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const QRect cell = opt.rect;
    painter->save();
    painter->fillRect(cell, selected ? opt.palette.highlight() : opt.palette.base());

    const QFontMetrics &metrics = opt.fontMetrics;
    const int nameHeight = metrics.height() + NameBottomGap;
    // The cell's bottom keeps one text line plus NameBottomGap for the name; the picture gets the
    // rest, or 0 height in a cell too short for it.
    const QRect pictureArea(cell.left(), cell.top(), cell.width(), std::max(0, cell.height() - nameHeight));
    QImage picture = index.data(ContentsRole::Thumbnail).value<QImage>();
    if (picture.isNull())
        picture = m_placeholder;
    // With neither a thumbnail nor a placeholder, an empty 133 by 100 box is still framed.
    QSize size = picture.isNull() ? QSize(133, 100) : picture.size();
    // Never larger than the cell, whatever size the thumbnail file had.
    const QSize room(std::max(1, pictureArea.width() - 4), std::max(1, pictureArea.height() - 4));
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    const QRect box(QPoint(pictureArea.left() + (pictureArea.width() - size.width()) / 2,
                           pictureArea.top() + (pictureArea.height() - size.height()) / 2),
                    size);
    if (!picture.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(box, picture);
    }
    painter->setPen(Qt::black);
    // The frame is drawn around the box whether or not a picture was drawn into it.
    painter->drawRect(box.adjusted(-1, -1, 0, 0));

    // The name is shortened to the cell width minus NameMargin, then given a space on each side.
    const QString name = QLatin1Char(' ')
                         + shortenToWidth(singleLine(index.data(Qt::DisplayRole).toString()), metrics,
                                          cell.width() - NameMargin)
                         + QLatin1Char(' ');
    const int width = metrics.horizontalAdvance(name);
    // The name is centred, but starts no further left than 3 pixels into the cell, and its box is
    // at most the cell width minus 3.
    const int left = std::max(cell.left() + 3, cell.left() + (cell.width() - width) / 2);
    const QRect nameBox(left, cell.bottom() - NameBottomGap - metrics.height() + 1, std::min(width, cell.width() - 3),
                        metrics.height());
    painter->setFont(opt.font);
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        // The focus frame sits one pixel inside the cell.
        focus.rect = cell.adjusted(1, 1, -1, -1);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
    painter->restore();
}
