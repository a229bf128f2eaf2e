// SPDX-License-Identifier: GPL-3.0-or-later
#include "find/ui/findresultdelegate.h"

#include <QApplication>
#include <QPainter>

#include "page/objects/buttons/linkglyphs.h"
#include "storage/albumlink.h"

FindResultDelegate::FindResultDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_glyph(linkGlyph(AlbumLink::Type::GoToPage, GlyphSize))
{
}

void FindResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    // A disabled view paints with the Disabled group; otherwise the window's active state picks
    // Active or Inactive.
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled
        ? (opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive)
        : QPalette::Disabled;
    // save() and restore() keep the pen and font changes out of the next row's painting.
    painter->save();
    painter->fillRect(opt.rect, opt.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
    const QRect cell = opt.rect;
    // Centres the glyph vertically: a 20-pixel row puts it 2 pixels below the cell's top.
    const int glyphTop = cell.top() + (cell.height() - GlyphSize) / 2;
    if (!m_glyph.isNull())
        painter->drawImage(QPoint(cell.left() + 1, glyphTop), m_glyph);
    QRect textRect = cell;
    // Text starts 22 pixels right of the cell's left edge: a 1-pixel margin, 16 for the glyph and
    // 5 for the gap.
    textRect.setLeft(cell.left() + 1 + GlyphSize + TextGap);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Long entries are cut with an ellipsis so they fit the width right of the glyph.
    const QString text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = cell;
        // The focus frame gets the fill colour as its background, so the style can draw it in a
        // contrasting colour.
        focus.backgroundColor = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
    painter->restore();
}

QSize FindResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int width = 1 + GlyphSize + TextGap + opt.fontMetrics.horizontalAdvance(opt.text) + 4;
    // Height is at least the glyph size: a font 13 pixels high gives a 16-pixel row, and one 15
    // high gives 17. Width is the same 22-pixel lead plus the text and 4 pixels.
    return QSize(width, qMax(GlyphSize, opt.fontMetrics.height() + 2));
}
