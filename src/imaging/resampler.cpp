// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/resampler.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Weights are fixed-point with 14 fraction bits, so the weights of each target pixel add up to
// exactly 1 << 14 = 16384.
constexpr int WeightBits = 14;
constexpr double Lobes = 3.0;

// The Lanczos-3 kernel is sinc(x) times sinc(x / 3). It is 1 at zero, where the small threshold
// avoids dividing 0 by 0, and 0 from three pixels outward.
double lanczos3(double x)
{
    x = std::fabs(x);
    if (x < 1e-8)
        return 1.0;
    if (x >= Lobes)
        return 0.0;
    const double px = M_PI * x;
    return Lobes * std::sin(px) * std::sin(px / Lobes) / (px * px);
}

/** The source pixels and fixed-point weights that make one target pixel. */
struct Contribution {
    int first = 0;
    std::vector<int> weights;
};

// Builds, for one axis, the source span and weights of every target pixel. For example, shrinking
// 400 to 100 gives scale 0.25 and support 12. Target pixel 0 then centres at 2.0, and its span is
// clipped to source pixels 0 to 14, which is 15 taps. Enlarging 100 to 400 keeps support 3, and
// pixel 0 centres at 0.125 with taps 0 to 4.
std::vector<Contribution> contributions(int sourceLength, int targetLength)
{
    const double scale = double(targetLength) / sourceLength;
    // When shrinking, the filter is widened so every source pixel contributes.
    const double filterScale = std::min(scale, 1.0);
    const double support = Lobes / filterScale;
    std::vector<Contribution> result(static_cast<size_t>(targetLength));
    std::vector<double> raw;
    for (int i = 0; i < targetLength; ++i) {
        // Maps the centre of target pixel i into source coordinates, where each pixel's centre
        // sits at index + 0.5.
        const double centre = (i + 0.5) / scale;
        // At the borders the span is cut to the image. Dividing by the sum below scales the
        // remaining weights back up to one.
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(sourceLength - 1, int(std::ceil(centre + support)));
        raw.assign(size_t(last - first + 1), 0.0);
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            // Multiplying by filterScale stretches the kernel over more source pixels when
            // shrinking; for enlarging it stays 1.
            const double w = lanczos3((j + 0.5 - centre) * filterScale);
            raw[size_t(j - first)] = w;
            sum += w;
        }
        Contribution &c = result[size_t(i)];
        c.first = first;
        c.weights.resize(raw.size());
        int fixedSum = 0;
        for (size_t k = 0; k < raw.size(); ++k) {
            // Each weight is normalised by the tap sum, then scaled to 1 << 14 and rounded. The
            // total can miss 16384 by the rounding, which the next step corrects.
            c.weights[k] = int(std::lround(raw[k] / sum * (1 << WeightBits)));
            fixedSum += c.weights[k];
        }
        // Put the rounding error on the centre tap so flat areas stay exact.
        c.weights[raw.size() / 2] += (1 << WeightBits) - fixedSum;
    }
    return result;
}

// Adds half a unit (8192) before the shift, so the value rounds to nearest. Example: 200 * 16384 +
// 8192 >> 14 gives 200. The clamp catches the negative lobes' overshoot below 0 or above 255.
inline uint clampChannel(int value)
{
    value = (value + (1 << (WeightBits - 1))) >> WeightBits;
    return uint(std::clamp(value, 0, 255));
}

// Premultiplied colour may not exceed alpha after the filter's overshoot.
inline QRgb packPremultiplied(const int acc[4], bool opaque)
{
    // Opaque images always get alpha 255, whatever the top bytes of the RGB32 pixels summed to.
    const uint a = opaque ? 255u : clampChannel(acc[3]);
    const uint r = std::min(clampChannel(acc[2]), a);
    const uint g = std::min(clampChannel(acc[1]), a);
    const uint b = std::min(clampChannel(acc[0]), a);
    // Packs the channels in QRgb order, 0xAARRGGBB.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The accumulator order is 0 blue, 1 green, 2 red, 3 alpha, which packPremultiplied reads back.
// Weights may be negative, so sums may fall below zero.
inline void accumulate(int acc[4], QRgb pixel, int weight)
{
    acc[0] += int(pixel & 0xff) * weight;
    acc[1] += int((pixel >> 8) & 0xff) * weight;
    acc[2] += int((pixel >> 16) & 0xff) * weight;
    acc[3] += int(pixel >> 24) * weight;
}

// Horizontal pass: the target keeps the source height, and one set of contributions serves every
// row.
void resampleRows(const QImage &source, QImage &target, bool opaque)
{
    const std::vector<Contribution> cx = contributions(source.width(), target.width());
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const Contribution &c = cx[size_t(x)];
            int acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < c.weights.size(); ++k)
                accumulate(acc, in[c.first + int(k)], c.weights[k]);
            out[x] = packPremultiplied(acc, opaque);
        }
    }
}

// Vertical pass: for each target row, the weighted source rows are summed into one accumulator of
// four ints per column.
void resampleColumns(const QImage &source, QImage &target, bool opaque)
{
    const std::vector<Contribution> cy = contributions(source.height(), target.height());
    const int width = target.width();
    std::vector<int> acc(size_t(width) * 4);
    for (int y = 0; y < target.height(); ++y) {
        const Contribution &c = cy[size_t(y)];
        // The accumulators are cleared for each target row, since the rows' spans overlap.
        std::fill(acc.begin(), acc.end(), 0);
        // Row by row keeps the source reads sequential.
        for (size_t k = 0; k < c.weights.size(); ++k) {
            const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(c.first + int(k)));
            const int w = c.weights[k];
            for (int x = 0; x < width; ++x)
                accumulate(&acc[size_t(x) * 4], in[x], w);
        }
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = packPremultiplied(&acc[size_t(x) * 4], opaque);
    }
}

} // namespace

// Filters in two separable passes: rows into an image of newWidth by the source height, then
// columns into the final size. Filtering premultiplied colour keeps transparent pixels' colour
// from bleeding into their neighbours.
QImage lanczosResampled(const QImage &image, int newWidth, int newHeight)
{
    const bool opaque = !image.hasAlphaChannel();
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QImage source = image.convertToFormat(format);
    QImage wide(newWidth, source.height(), format);
    QImage result(newWidth, newHeight, format);
    // A null image here means an empty input, or that converting or allocating failed; then the
    // result is null.
    if (source.isNull() || wide.isNull() || result.isNull())
        return QImage();
    resampleRows(source, wide, opaque);
    resampleColumns(wide, result, opaque);
    // The new QImage starts with default resolution, so the source's dots per metre are copied
    // over.
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    return result;
}

bool resampleBitmap(QImage &image, int newWidth, int newHeight, ResampleQuality quality)
{
    if (image.isNull() || newWidth < 0 || newHeight < 0)
        return false;
    // A zero width or height counts as success and leaves the image untouched.
    if (newWidth == 0 || newHeight == 0 || image.size() == QSize(newWidth, newHeight))
        return true;
    // Targets of 4 pixels or less in either direction always use nearest-pixel scaling, whatever
    // quality is asked for.
    const bool tiny = newWidth <= 4 || newHeight <= 4;
    QImage result;
    if (tiny || quality == ResampleQuality::Low)
        result = image.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else if (quality == ResampleQuality::Medium)
        result = image.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        result = lanczosResampled(image, newWidth, newHeight);
    // On a null result the caller's image stays as it was and false is returned.
    if (result.isNull())
        return false;
    image = result;
    return true;
}
