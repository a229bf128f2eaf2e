// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/gradientbands.h"

#include <cmath>
#include <cstdlib>

#include "imaging/fitrect.h"

namespace {

// Turns a gradient style into an ordered list of filled rectangles and ellipses, 255 colour bands
// plus fill-ins, in the album format's coordinates. gradientShapes makes the surface one pixel
// larger on each axis and derives a step per band, addBand emits each band's shapes and addTail
// closes what the bands leave over. GradientShape::coverage trims each shape to the pixels a fill
// without outline reaches, and ellipseSpan turns ellipses into per-row column ranges. Band colours
// are interpolated channel by channel with mulDiv.
constexpr int BandCount = 255;

struct Steps {
    double sx;
    double sy;
};

int rnd(double v)
{
    return roundHalfEven(v);
}

void addRect(std::vector<GradientShape> &out, int l, int t, int r, int b, QRgb c, bool ellipse = false)
{
    out.push_back(GradientShape{l, t, r, b, c, ellipse});
}

// One band of styles 1 to 10 except the after-the-loop parts.
void addBand(std::vector<GradientShape> &out, int style, int i, const Steps &s, int w, int h, QRgb c)
{
    // After trimming, band i of style 1 covers rows yi - 1 to yn - 2; with sy about 1.1758, band 1
    // fills only row 0 and band 0 lands on row -1, off the surface.
    const int xi = rnd(i * s.sx), yi = rnd(i * s.sy);
    const int xn = rnd((i + 1) * s.sx), yn = rnd((i + 1) * s.sy);
    switch (style) {
    case 1: addRect(out, 0, yi - 1, w, yn, c); break;
    case 2: addRect(out, xi - 1, 0, xn, h, c); break;
    // Style 3 shrinks a box from all sides towards the centre; with steps of w / 512 the last band
    // ends near the middle.
    case 3: addRect(out, xi - 1, yi - 1, w - xi, h - yi, c); break;
    case 4:
        addRect(out, 0, yi - 1, w, yn, c);
        // The lower band mirrors the upper one with its corners given bottom-up; coverage()
        // normalises them.
        addRect(out, 0, h - yi + 1, w, h - yn, c);
        break;
    case 5:
        addRect(out, xi - 1, 0, xn, h, c);
        addRect(out, w - xi + 1, 0, w - xn, h, c);
        break;
    // Styles 6 to 9 shrink the box towards one corner, so the later, smaller bands sit nearest
    // that corner.
    case 6: addRect(out, 0, 0, w - xi + 1, h - yi + 1, c); break;
    case 7: addRect(out, xi - 1, 0, w, h - yi + 1, c); break;
    case 8: addRect(out, 0, yi - 1, w - xi + 1, h, c); break;
    case 9: addRect(out, xi - 1, yi - 1, w, h, c); break;
    // Style 10 draws the same shrinking boxes as ellipses over the full background that
    // gradientShapes adds first.
    case 10: addRect(out, xi - 1, yi - 1, w - xi, h - yi, c, true); break;
    default: break;
    }
}

// The end colour fills what the bands of styles 1, 2, 4 and 5 leave over.
void addTail(std::vector<GradientShape> &out, int style, const Steps &s, int w, int h, QRgb e)
{
    switch (style) {
    // The tail starts where band 255 would start and runs to the far edge in the end colour.
    case 1: addRect(out, 0, rnd(255 * s.sy) - 1, w, h, e); break;
    case 2: addRect(out, rnd(255 * s.sx) - 1, 0, w, h, e); break;
    case 4:
        // The bands of style 4 come in from top and bottom and stop near the centre, so the end
        // colour fills the middle from each side up to h / 2.
        addRect(out, 0, rnd(255 * s.sy) - 1, w, rnd(h / 2.0), e);
        addRect(out, 0, rnd(h / 2.0) - 1, w, h - rnd(254 * s.sy), e);
        break;
    case 5:
        addRect(out, rnd(255 * s.sx) - 1, 0, rnd(w / 2.0), h, e);
        addRect(out, rnd(w / 2.0) - 1, 0, w - rnd(254 * s.sx), h, e);
        break;
    default: break;
    }
}

} // namespace

QRect GradientShape::coverage() const
{
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    // Shapes thinner than 2 pixels on an axis cover nothing; for left 0 and right 5 the covered
    // columns are 0 to 3.
    if (r - l < 2 || b - t < 2)
        return QRect();
    return QRect(QPoint(l, t), QPoint(r - 2, b - 2));
}

namespace {

// The ellipse inscribed in the covered box; a pixel belongs to it when its centre does.
class InscribedEllipse
{
public:
    // Radii are half the box size and the centre is measured from the box's left and top edges, so
    // a 4-pixel box has its centre at 2.0.
    explicit InscribedEllipse(const QRect &box)
        : m_rx(box.width() / 2.0), m_ry(box.height() / 2.0), m_cx(box.left() + m_rx), m_cy(box.top() + m_ry)
    {
    }

    std::pair<int, int> span(int y) const
    {
        // Works on the row's centre line; pixel x is inside when x + 0.5 lies within hw of the
        // centre, which gives the ceil and floor bounds. For a 4 x 4 box at the origin, row 0 has
        // dy -0.75, hw about 1.32 and columns 1 to 2, returned as {1, 3}.
        const double dy = (y + 0.5 - m_cy) / m_ry;
        const double q = 1.0 - dy * dy;
        if (q < 0)
            return {0, 0};
        const double hw = m_rx * std::sqrt(q);
        const int first = static_cast<int>(std::ceil(m_cx - hw - 0.5));
        const int last = static_cast<int>(std::floor(m_cx + hw - 0.5));
        if (last < first)
            return {0, 0};
        return {first, last + 1};
    }

private:
    double m_rx, m_ry, m_cx, m_cy;
};

} // namespace

std::pair<int, int> GradientShape::ellipseSpan(int y) const
{
    const QRect box = coverage();
    // Rows outside the trimmed box, or a box that covers nothing, give the empty span {0, 0}.
    if (box.isEmpty() || y < box.top() || y > box.bottom())
        return {0, 0};
    return InscribedEllipse(box).span(y);
}

std::vector<std::pair<int, int>> GradientShape::ellipseSpans() const
{
    std::vector<std::pair<int, int>> spans;
    const QRect box = coverage();
    if (box.isEmpty())
        return spans;
    const InscribedEllipse e(box);
    spans.reserve(box.height());
    for (int y = box.top(); y <= box.bottom(); ++y)
        spans.push_back(e.span(y));
    return spans;
}

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Moving the sign of c onto a keeps the divisor positive, so the sign of the 64-bit product
    // decides whether half of c is added or subtracted, rounding halves away from zero.
    if (c < 0) {
        a = -a;
        c = -c;
    }
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

QRgb gradientBandColour(QRgb start, QRgb end, int i)
{
    // Each channel moves i / 254 of the way from start to end, so band 0 is the start colour and
    // band 254 the end; red 0 to 255 at i 127 gives 32385 / 254 = 127.5, rounded to 128.
    auto channel = [i](int s, int e) { return (s + mulDiv(i, e - s, BandCount - 1)) & 0xFF; };
    return qRgb(channel(qRed(start), qRed(end)), channel(qGreen(start), qGreen(end)),
                channel(qBlue(start), qBlue(end)));
}

std::vector<GradientShape> gradientShapes(int style, QRgb first, QRgb second, const QSize &size)
{
    std::vector<GradientShape> out;
    if (style < 1 || style > 10 || size.isEmpty())
        return out;
    // The extra pixel makes up for coverage() dropping the last column and row: for a width of
    // 511, w is 512 and full-width bands cover columns 0 to 510.
    const int w = size.width() + 1, h = size.height() + 1;
    // Corner styles run from the full surface inwards, so swapping the colours leaves first in the
    // corner; centre styles meet in the middle, so their steps are half as long.
    const bool anchoredToCorner = style >= 6 && style <= 9;
    const QRgb s = anchoredToCorner ? second : first;
    const QRgb e = anchoredToCorner ? first : second;
    const bool fromCentre = style == 3 || style == 4 || style == 5 || style == 10;
    const double div = fromCentre ? 512.0 : 256.0;
    const Steps steps{w / div, h / div};

    // Up to two shapes per band, plus the tail shapes or the style 10 background.
    out.reserve(2 * BandCount + 3);
    // The ellipses of style 10 leave the corners uncovered, so the start colour first fills the
    // whole surface.
    if (style == 10)
        addRect(out, 0, 0, w, h, s);
    for (int i = 0; i < BandCount; ++i)
        addBand(out, style, i, steps, w, h, gradientBandColour(s, e, i));
    addTail(out, style, steps, w, h, e);
    return out;
}
