// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagenumber.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "base/pagegeometry.h"
#include "imaging/fitrect.h"
#include "page/placeholders.h"

namespace {

// Gap from the top or bottom of the surface; RightMargin is the gap from its right side for the
// right-hand styles.
constexpr int Margin = 5;
constexpr int RightMargin = 12;

// An auto-sized label measures an empty text as one blank, so it keeps a line's height.
QSize labelSize(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
    return QSize(fm.horizontalAdvance(measured), fm.height());
}

} // namespace

bool pageNumberVisible(const PageNumberSettings &settings, const PageNumberContext &context)
{
    // Index 0 is the cover, and an index equal to listedPageCount is the back cover; neither gets
    // a number.
    return context.showOnPage && settings.style != int(PageNumberSettings::Style::None) && context.currentPage != 0
        && context.currentPage != context.listedPageCount;
}

int pageNumberFontSize(const PageMetrics &metrics, double albumSize)
{
    // For example, total width 1000, height 800 and album size 20 give 800 / 1000 x 20 = 16.
    const int side = std::min(metrics.totalWidth, metrics.height);
    return roundHalfEven(side / 1000.0 * albumSize);
}

QPoint pageNumberPosition(int style, const PageMetrics &metrics, const QSize &labelSize)
{
    using Style = PageNumberSettings::Style;
    const bool right = style == int(Style::TopRight) || style == int(Style::BottomRight);
    const bool bottom = style == int(Style::BottomCentre) || style == int(Style::BottomRight);
    // Right styles end 12 pixels short of the total width. The other styles are centred in the
    // editable width after the left border. Bottom styles sit 5 pixels above the bottom, and the
    // others sit 5 pixels from the top.
    const int left = right ? metrics.totalWidth - labelSize.width() - RightMargin
                           : metrics.leftBorderWidth + (metrics.editableWidth() - labelSize.width()) / 2;
    const int top = bottom ? metrics.height - labelSize.height() - Margin : Margin;
    return QPoint(left, top);
}

QFont pageNumberFont(const QString &fontName, int pointSize)
{
    QFont font(fontName.isEmpty() ? QStringLiteral("Arial") : fontName);
    // Album sizes are points on a 96 dpi screen; pixels keep the page the same on any display.
    font.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
    return font;
}

PageNumberLabel layOutPageNumber(const PageNumberSettings &settings, const PageNumberContext &context,
                                 const PageMetrics &metrics, const PlaceholderExpander &placeholders)
{
    PageNumberLabel label;
    label.visible = pageNumberVisible(settings, context);
    if (!label.visible)
        return label;
    // The text and font are fixed before the size is measured, because the rectangle depends on
    // both.
    label.text = placeholders.expand(settings.text);
    label.font = pageNumberFont(settings.fontName, pageNumberFontSize(metrics, settings.size));
    label.colour = settings.colour.toQColor();
    const QSize size = labelSize(label.font, label.text);
    label.rect = QRect(pageNumberPosition(settings.style, metrics, size), size);
    return label;
}

void paintPageNumber(QPainter &painter, const PageNumberLabel &label)
{
    // An empty text still gets a one-line rectangle from labelSize, but nothing is drawn for it.
    if (!label.visible || label.text.isEmpty())
        return;
    // Saving and restoring keeps the label's font and pen out of later painting.
    painter.save();
    painter.setFont(label.font);
    painter.setPen(label.colour);
    painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.text);
    painter.restore();
}
