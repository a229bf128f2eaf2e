// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/picturelayer.h"

#include <QPainter>

#include <algorithm>
#include <vector>

#include "imaging/imagerotation.h"
#include "page/objects/picture/picturedecoration.h"

namespace {

// Three box passes come close to a Gaussian blur reaching about the radius.
constexpr int BlurPasses = 3;

// Blurs count values read every stride bytes from in into the contiguous out.
void boxBlurLine(const quint8 *in, qsizetype stride, quint8 *out, int count, int boxRadius)
{
    // A running sum over a window of 2 × boxRadius + 1 samples. Samples outside 0 … count − 1
    // count as 0 and the divisor stays the full window, so edges fade out. With boxRadius 2,
    // out[0] = (in[0] + in[1] + in[2]) / 5.
    const int window = 2 * boxRadius + 1;
    int sum = 0;
    for (int i = -boxRadius; i <= boxRadius; ++i)
        sum += (i >= 0 && i < count) ? in[i * stride] : 0;
    for (int i = 0; i < count; ++i) {
        out[i] = quint8(sum / window);
        // Slides the window one step: the oldest sample leaves and the next one enters.
        const int leaving = i - boxRadius, entering = i + boxRadius + 1;
        sum -= (leaving >= 0) ? in[leaving * stride] : 0;
        sum += (entering < count) ? in[entering * stride] : 0;
    }
}

// Blurs an 8-bit alpha mask in place, rows then columns.
void blurMask(QImage &mask, int radius)
{
    // The radius is shared among the passes: radius 9 gives boxes of 3, and radius 2 still gives
    // 1.
    const int boxRadius = std::max(1, radius / BlurPasses);
    const int width = mask.width(), height = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    // One buffer sized for the longer side serves rows and columns. Each line is written back only
    // after it is blurred, because boxBlurLine must read the unchanged line.
    std::vector<quint8> scratch(size_t(std::max(width, height)));
    for (int pass = 0; pass < BlurPasses; ++pass) {
        for (int y = 0; y < height; ++y) {
            quint8 *line = mask.scanLine(y);
            boxBlurLine(line, 1, scratch.data(), width, boxRadius);
            std::copy_n(scratch.data(), width, line);
        }
        for (int x = 0; x < width; ++x) {
            // Alpha8 holds one byte per pixel, so a column starts x bytes in and advances by
            // bytesPerLine.
            quint8 *column = mask.bits() + x;
            boxBlurLine(column, stride, scratch.data(), height, boxRadius);
            for (int y = 0; y < height; ++y)
                column[y * stride] = scratch[size_t(y)];
        }
    }
}

} // namespace

QImage withSoftShadow(const QImage &layer, int radius, int offset, const QColor &colour)
{
    if (layer.isNull())
        return layer;
    radius = std::max(0, radius);
    const QRect picture(QPoint(0, 0), layer.size());
    // For a 100 × 80 layer with offset 5 and radius 6, the shadow spans (−1,−1) to (110,90), so
    // bounds is 112 × 92 and origin is (1,1). Everything is drawn shifted by origin so that
    // nothing lands at negative coordinates.
    const QRect shadow = picture.translated(offset, offset).adjusted(-radius, -radius, radius, radius);
    const QRect bounds = picture | shadow;
    const QPoint origin = -bounds.topLeft();

    // Painting the layer into an Alpha8 image keeps only its alpha, which is the shape the shadow
    // takes.
    QImage mask(bounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.drawImage(origin + QPoint(offset, offset), layer);
    }
    if (radius > 0)
        blurMask(mask, radius);

    QImage result(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(colour);
    {
        QPainter painter(&result);
        // DestinationIn keeps the filled colour only where the mask has alpha, which leaves the
        // shadow. Source-over then puts the unblurred layer back on top at its own place.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(origin, layer);
    }
    return result;
}

QImage composePictureLayer(const QImage &processed, const PictureDecoration &decoration)
{
    // Premultiplied ARGB gives the result an alpha channel even when it is not turned and has no
    // shadow, and the rotation and the shadow both work on this format.
    QImage layer = processed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Turning comes before the shadow so that the shadow follows the turned outline. The quality
    // is held to 0 … 2 before it is converted to ResampleQuality.
    if (decoration.angle != 0)
        rotateBitmap(layer, decoration.angle, ResampleQuality(qBound(0, decoration.quality, 2)));
    if (decoration.shadow)
        layer = withSoftShadow(layer, decoration.shadowSettings.radius, decoration.shadowSettings.offset,
                               decoration.shadowSettings.color.toQColor());
    return layer;
}
