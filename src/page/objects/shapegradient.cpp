// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapegradient.h"

#include <QPolygonF>

#include <algorithm>
#include <vector>

#include "page/gradientbands.h"
#include "page/objects/shapegeometry.h"
#include "page/objects/shaperaster.h"

// Each channel is a + (b - a)·i/n, computed with mulDiv and clamped to 0..255. For example, red 0
// to 255 at i = 128 and n = 255 gives 128. The alpha of the inputs is ignored, and n = 0 returns
// first unchanged.
QRgb shapeBandColour(QRgb first, QRgb second, int i, int n)
{
    if (n == 0)
        return first;
    auto channel = [i, n](int a, int b) { return std::clamp(a + mulDiv(i, b - a, n), 0, 255); };
    return qRgb(channel(qRed(first), qRed(second)), channel(qGreen(first), qGreen(second)),
                channel(qBlue(first), qBlue(second)));
}

namespace {

// The number of colour steps. Loops running to i <= Bands paint 256 bands, and the last one
// reaches the second colour exactly.
constexpr int Bands = 255;

// v truncated toward zero.
int tz(double v)
{
    return static_cast<int>(v);
}

// An image that starts fully transparent. Every span is painted opaque, so pixels that no band
// covers stay transparent.
class BandCanvas
{
public:
    explicit BandCanvas(const QSize &size) : m_image(size, QImage::Format_ARGB32_Premultiplied)
    {
        m_image.fill(Qt::transparent);
    }

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QImage take() { return std::move(m_image); }

    // Rows outside the image are dropped, and columns are clamped to [0, width) with x1 exclusive.
    // Because the end is max(x0, x1), an empty or reversed span fills nothing.
    void span(int y, int x0, int x1, QRgb c)
    {
        if (y < 0 || y >= height())
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width());
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(line + std::max(x0, 0), line + std::max(x0, x1), c | 0xFF000000u);
    }

    // Right and bottom are exclusive; rows outside the image are skipped before span() is called.
    void rect(int left, int top, int right, int bottom, QRgb c)
    {
        for (int y = std::max(top, 0); y < std::min(bottom, height()); ++y)
            span(y, left, right, c);
    }

    void polygon(const QPolygonF &poly, QRgb c)
    {
        // Filled with the even-odd rule, so a band polygon that doubles back on itself leaves its
        // overlap unpainted.
        scanPolygons({poly}, ShapeFillRule::EvenOdd, height(), [this, c](int y, int x0, int x1) { span(y, x0, x1, c); });
    }

    void spans(const SpanShape &s, QRgb c)
    {
        // spans[i] holds the [first, second) columns of row top + i.
        for (size_t i = 0; i < s.spans.size(); ++i)
            span(s.top + static_cast<int>(i), s.spans[i].first, s.spans[i].second, c);
    }

private:
    QImage m_image;
};

// Band i runs from i·w/256 to (i+1)·w/256, so 256 bands tile the whole extent; with w = 512, band
// 0 covers columns 0 and 1.
void straight(BandCanvas &c, bool horizontal, QRgb c1, QRgb c2)
{
    const int w = c.width(), h = c.height();
    for (int i = 0; i <= Bands; ++i) {
        const QRgb colour = shapeBandColour(c1, c2, i, Bands);
        if (horizontal)
            c.rect(mulDiv(i, w, 256), 0, mulDiv(i + 1, w, 256), h, colour);
        else
            c.rect(0, mulDiv(i, h, 256), w, mulDiv(i + 1, h, 256), colour);
    }
}

// Paints a one-pixel line at each edge in the same colour and moves inward, so the edges get first
// and the middle gets second. With w = 5, n = 2: step 0 paints columns 0 and 4, step 1 paints
// columns 1 and 3, and step 2 paints column 2 twice.
void fromEdges(BandCanvas &c, bool columns, QRgb c1, QRgb c2)
{
    const int w = c.width(), h = c.height();
    const int n = (columns ? w : h) / 2;
    for (int i = 0; i <= n; ++i) {
        const QRgb colour = shapeBandColour(c1, c2, i, n);
        if (columns) {
            c.rect(i, 0, i + 1, h, colour);
            c.rect(w - i - 1, 0, w - i, h, colour);
        } else {
            c.rect(0, i, w, i + 1, colour);
            c.rect(0, h - i - 1, w, h - i, colour);
        }
    }
}

// The rectangle starts 2 pixels beyond the right and bottom edges and shrinks by dx and dy before
// each draw. Each smaller rectangle is painted over the larger ones, which leaves a ring of each
// colour.
void concentricRects(BandCanvas &c, QRgb c1, QRgb c2)
{
    const double dx = c.width() / 2.0 / Bands, dy = c.height() / 2.0 / Bands;
    double left = 0, top = 0, right = c.width() + 2, bottom = c.height() + 2;
    for (int i = 0; i <= Bands; ++i) {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
        c.rect(tz(left), tz(top), tz(right), tz(bottom), shapeBandColour(c1, c2, i, Bands));
    }
}

void concentricFigures(BandCanvas &c, ShapeGradientStyle style, QRgb c1, QRgb c2)
{
    const int w = c.width(), h = c.height();
    const double dx = w / 2.0 / Bands, dy = h / 2.0 / Bands;
    for (int i = 0; i <= Bands; ++i) {
        // RCMix draws round rectangles for steps 0 to 62 and ellipses from step 63 on. RCModulo
        // alternates in runs of ten: steps 0 to 9 are round rectangles, 10 to 19 are ellipses, and
        // so on.
        const bool ellipse = style == ShapeGradientStyle::RCMix ? i >= 63 : (i / 10) % 2 == 1;
        // Filled without an outline: one column and row less than the box.
        const GdiRect covered{tz(i * dx), tz(i * dy), tz(w - i * dx) - 1, tz(h - 1 - i * dy) - 1};
        const QRgb colour = shapeBandColour(c1, c2, i, Bands);
        if (ellipse) {
            c.spans(ellipseSpanShape(covered), colour);
        } else {
            // Step 0 has no corner, so the outermost band is a plain rectangle; each later step
            // rounds its corners by a quarter of its own width and height.
            const QSize corner = i == 0 ? QSize(0, 0) : QSize(tz(w - 2 * i * dx) / 4, tz(h - 2 * i * dy) / 4);
            c.spans(roundRectSpans(covered, corner), colour);
        }
    }
}

// The band is the strip between the U outline at step a and the one at step b. The outer outline
// is listed first and the inner one in reverse, which closes the strip into one polygon. In the
// vertical styles the width shrinks from both sides (w/2 per 255 steps) and the height from one
// side only; the horizontal styles swap this.
QPolygonF uBand(ShapeGradientStyle style, int a, int b, int w, int h)
{
    const bool vertical = style == ShapeGradientStyle::UUp || style == ShapeGradientStyle::UDown;
    const double dx = vertical ? w / 2.0 / Bands : double(w) / Bands;
    const double dy = vertical ? double(h) / Bands : h / 2.0 / Bands;
    const int w1 = w - 1, h1 = h - 1;
    auto p = [](int x, int y) { return QPointF(x, y); };
    switch (style) {
    case ShapeGradientStyle::UUp:
        return {p(tz(a * dx), 0), p(tz(a * dx), tz(h1 - a * dy)), p(tz(w1 - a * dx), tz(h1 - a * dy)), p(tz(w1 - a * dx), 0),
                p(tz(w1 - b * dx), 0), p(tz(w1 - b * dx), tz(h1 - b * dy)), p(tz(b * dx), tz(h1 - b * dy)), p(tz(b * dx), 0)};
    case ShapeGradientStyle::UDown:
        return {p(tz(a * dx), h1), p(tz(a * dx), tz(a * dy)), p(tz(w1 - a * dx), tz(a * dy)), p(tz(w1 - a * dx), h1),
                p(tz(w1 - b * dx), h1), p(tz(w1 - b * dx), tz(b * dy)), p(tz(b * dx), tz(b * dy)), p(tz(b * dx), h1)};
    case ShapeGradientStyle::ULeft:
        return {p(0, tz(a * dy)), p(tz(w1 - a * dx), tz(a * dy)), p(tz(w1 - a * dx), tz(h1 - a * dy)), p(0, tz(h1 - a * dy)),
                p(0, tz(h1 - b * dy)), p(tz(w1 - b * dx), tz(h1 - b * dy)), p(tz(w1 - b * dx), tz(b * dy)), p(0, tz(b * dy))};
    default: // ShapeGradientStyle::Uright
        return {p(w1, tz(a * dy)), p(tz(a * dx), tz(a * dy)), p(tz(a * dx), tz(h1 - a * dy)), p(w1, tz(h1 - a * dy)),
                p(w1, tz(h1 - b * dy)), p(tz(b * dx), tz(h1 - b * dy)), p(tz(b * dx), tz(b * dy)), p(w1, tz(b * dy))};
    }
}

// At step 0 the L's corner sits at the far corner. Each step moves it one band toward the top-left
// corner for LNW, or toward the top-right corner for any other style, while its arms run to the
// top edge and to the left or right edge.
QPolygonF lBand(ShapeGradientStyle style, int a, int b, int w, int h)
{
    const double dx = double(w) / Bands, dy = double(h) / Bands;
    const int w1 = w - 1, h1 = h - 1;
    auto p = [](int x, int y) { return QPointF(x, y); };
    if (style == ShapeGradientStyle::LNW)
        return {p(tz(w1 - a * dx), 0), p(tz(w1 - a * dx), tz(h1 - a * dy)), p(0, tz(h1 - a * dy)),
                p(0, tz(h1 - b * dy)), p(tz(w1 - b * dx), tz(h1 - b * dy)), p(tz(w1 - b * dx), 0)};
    return {p(tz(a * dx), 0), p(tz(a * dx), tz(h1 - a * dy)), p(w1, tz(h1 - a * dy)),
            p(w1, tz(h1 - b * dy)), p(tz(b * dx), tz(h1 - b * dy)), p(tz(b * dx), 0)};
}

// The two ends of the diagonal line at distance v along the edges.
std::pair<QPointF, QPointF> diagonalEnds(ShapeGradientStyle style, double v, int w, int h)
{
    // For NWSE the line at distance v starts on the top edge and, once past the width, runs down
    // the right edge; its other end runs down the left edge and then along the bottom. With w =
    // 100, h = 50 and v = 120, the ends are (99, 20) and (70, 49).
    if (style == ShapeGradientStyle::NWSE) {
        const QPointF first = v < w ? QPointF(tz(v), 0) : QPointF(w - 1, tz(v - w));
        const QPointF second = v < h ? QPointF(0, tz(v)) : QPointF(tz(v - h), h - 1);
        return {first, second};
    }
    const QPointF first = v < h ? QPointF(w - 1, tz(v)) : QPointF(tz(w - 1 - (v - h)), h - 1);
    const QPointF second = w - 1 - v > 0 ? QPointF(tz(w - 1 - v), 0) : QPointF(0, tz(v - (w - 1)));
    return {first, second};
}

// The lines are spaced d = (w + h)/255 apart, so 255 bands cover the whole sum of width and
// height. This loop stops at i < Bands, so the last band uses the colour of step 254.
void diagonal(BandCanvas &c, ShapeGradientStyle style, QRgb c1, QRgb c2)
{
    const int w = c.width(), h = c.height();
    const double d = double(w + h) / Bands;
    for (int i = 0; i < Bands; ++i) {
        const auto [a1, a2] = diagonalEnds(style, i * d, w, h);
        const auto [b1, b2] = diagonalEnds(style, (i + 1) * d, w, h);
        c.polygon(QPolygonF{a1, b1, b2, a2}, shapeBandColour(c1, c2, i, Bands));
    }
}

} // namespace

QImage renderShapeGradient(ShapeGradientStyle style, QRgb first, QRgb second, const QSize &size)
{
    // An empty size gives a null image, and None gives a fully transparent one.
    if (size.isEmpty())
        return QImage();
    BandCanvas c(size);
    const int w = size.width(), h = size.height();
    switch (style) {
    case ShapeGradientStyle::None: break;
    case ShapeGradientStyle::Horz: straight(c, true, first, second); break;
    case ShapeGradientStyle::Vert: straight(c, false, first, second); break;
    case ShapeGradientStyle::HorizCenter: fromEdges(c, true, first, second); break;
    case ShapeGradientStyle::VertCenter: fromEdges(c, false, first, second); break;
    // The colours are swapped here, so the outermost rectangle takes second and the centre tends
    // toward first.
    case ShapeGradientStyle::Rect: concentricRects(c, second, first); break;
    case ShapeGradientStyle::RCModulo:
    case ShapeGradientStyle::RCMix: concentricFigures(c, style, first, second); break;
    case ShapeGradientStyle::UUp:
    case ShapeGradientStyle::UDown:
    case ShapeGradientStyle::ULeft:
    case ShapeGradientStyle::Uright:
        // Each band runs between the outlines at steps i and i + 1, so consecutive bands meet
        // without gaps.
        for (int i = 0; i <= Bands; ++i)
            c.polygon(uBand(style, i, i + 1, w, h), shapeBandColour(first, second, i, Bands));
        break;
    case ShapeGradientStyle::NWSE:
    case ShapeGradientStyle::NESW: diagonal(c, style, first, second); break;
    case ShapeGradientStyle::LNW:
    case ShapeGradientStyle::LNE:
        for (int i = 0; i <= Bands; ++i)
            c.polygon(lBand(style, i, i + 1, w, h), shapeBandColour(first, second, i, Bands));
        break;
    }
    return c.take();
}
