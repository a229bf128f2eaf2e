// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/captionpainter.h"

#include <QPainter>

#include <algorithm>

#include "imaging/fitrect.h"
#include "page/objects/labelappearance.h"
#include "page/objects/labelpainter.h"
#include "page/objects/labeltextblock.h"

namespace {

// Captions drawn over the image keep this distance from its edge.
constexpr int OverImageInset = 10;
// An image area lower than this gives the image the whole control.
constexpr int MinimumImageHeight = 10;

// The point size is multiplied by the drawing scale: 10 at scale 2 gives 20.
QFont captionFont(const CaptionStyle &style)
{
    return makeLabelFont(style.font.fontName, style.font.fontSize * style.scale, style.font.styleBits(),
                         style.antiAliased);
}

// Wraps at the width less the shadow depth, at least 1, so the shifted copies stay inside: width
// 100, depth 3 gives 97.
LabelTextBlock captionBlock(const CaptionStyle &style, const QString &drawnText, int width)
{
    return LabelTextBlock(drawnText, captionFont(style), std::max(1, width - style.depth()), Qt::AlignHCenter);
}

// A caption box of zero height gets no gap; spacing 6 with shadow margin 5 gives 6 − 2 = 4.
int gapBeside(const QRect &box, const PictureCaptionInput &input)
{
    if (box.height() <= 0)
        return 0;
    return std::max(0, input.spacing - input.shadowMargin / 2);
}

} // namespace

// Clamped at 0, so a negative depth draws no shadow; depth 2 at scale 2 gives 4.
int CaptionStyle::depth() const
{
    return std::max(0, roundHalfEven(font.shadowDepth * scale));
}

QString captionDrawnText(const QString &text, const FontRecord &font)
{
    QString drawn = text;
    drawn.replace(QStringLiteral("//"), QStringLiteral("\n"));
    // Only for non-empty text, so an empty caption stays empty and measures 0.
    if (font.italic && !drawn.isEmpty())
        drawn += u' ';
    return drawn;
}

int measureCaptionHeight(const CaptionStyle &style, const QString &drawnText, int width)
{
    if (drawnText.isEmpty())
        return 0;
    return style.depth() + captionBlock(style, drawnText, width).size().height();
}

void drawCaption(QPainter &painter, const QRect &box, const CaptionStyle &style, const QString &drawnText)
{
    if (drawnText.isEmpty() || box.width() <= 0)
        return;
    const LabelTextBlock block = captionBlock(style, drawnText, box.width());
    const int depth = style.depth();
    // Box 40 high, depth 2, text 20 high: the text starts 9 pixels down.
    const QPointF topLeft(box.left(), box.top() + (box.height() - depth - block.size().height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, style.antiAliased);
    // The copies reach depth pixels beyond the box, no further than the device.
    QRect area = box.adjusted(0, 0, depth, depth);
    if (const QPaintDevice *device = painter.device()) {
        const QRect deviceRect(0, 0, device->width(), device->height());
        area &= painter.deviceTransform().inverted().mapRect(deviceRect);
    }
    // The shadow copies go first so the text lies on top of them.
    drawExtrusion(painter, area, depth, style.font.shadowColor.toQColor(),
                  [&block, &topLeft](QPainter &p, int k) { block.draw(p, topLeft + QPointF(k, k)); });
    painter.setPen(style.font.fontColor.toQColor());
    block.draw(painter, topLeft);
    painter.restore();
}

PictureCaptionBoxes layOutPictureCaptions(const PictureCaptionInput &input)
{
    const int w = input.control.width();
    const int h = input.control.height();
    PictureCaptionBoxes boxes;
    if (input.upperHeight > 0) {
        const int top = input.upperOverImage ? OverImageInset : 0;
        boxes.upper = QRect(0, top, w, input.upperHeight);
    } else {
        boxes.upper = QRect(0, 0, w, 0);
    }
    if (input.lowerHeight > 0) {
        // Over the image the box reaches down to the bottom all the same.
        const int top = h - input.lowerHeight - (input.lowerOverImage ? OverImageInset : 0);
        boxes.lower = QRect(0, top, w, h - top);
    } else {
        boxes.lower = QRect(0, h, w, 0);
    }
    // Upper caption 20 beside the image with spacing 6 and no shadow: the image starts at 26; a
    // caption over the image leaves it starting at 0.
    const int top = input.upperOverImage ? 0 : boxes.upper.top() + boxes.upper.height() + gapBeside(boxes.upper, input);
    const int bottom = input.lowerOverImage ? h : boxes.lower.top() - gapBeside(boxes.lower, input);
    // Less than 10 pixels left gives the image the whole control, and the captions overlap it.
    boxes.imageArea = bottom - top < MinimumImageHeight ? QRect(0, 0, w, h) : QRect(0, top, w, bottom - top);
    return boxes;
}
