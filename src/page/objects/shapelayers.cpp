// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapelayers.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "page/objects/shapegeometry.h"
#include "page/objects/shaperaster.h"
#include "page/objects/shapestyle.h"

namespace {

// Orders the edges so that left <= right and top <= bottom, because the fill and outline code
// below expects ordered edges whatever order the figure gives them in; {10, 5, 2, 8} becomes {2,
// 5, 10, 8}.
GdiRect normalised(const GdiRect &r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The outline of Rectangle(), RoundRect() and Ellipse() runs through the outermost covered pixels.
QRectF outlineRect(const GdiRect &r)
{
    // The width and height stop one short of right and bottom, so the rectangle {0, 0, 10, 6}
    // gives QRectF(0, 0, 9, 5), a path from the first covered column to the last.
    return QRectF(r.left, r.top, r.right - 1 - r.left, r.bottom - 1 - r.top);
}

std::vector<QPoint> rectanglePoints(const GdiRect &r)
{
    // For {0, 0, 4, 3} the points are (0,0), (3,0), (3,2), (0,2). Filled, they take columns 0 to 2
    // and rows 0 to 1, because right and bottom edges are left out. The outline through the same
    // points adds column 3 and row 2.
    return {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
}

// Dotted outlines repeat three pixels on, three off.
bool dotOn(qint64 step)
{
    // Steps 0 to 2 are on and 3 to 5 are off; step 4 gives 4 / 3 = 1, which is odd, so it is a
    // gap.
    return (step / 3) % 2 == 0;
}

// Builds the layers of one shape. It holds a reference to the style, so it is created and used
// within a single buildShapeLayers() call.
class LayerBuilder
{
public:
    // Dotted pens and pens one pixel wide or thinner (width 0 included) are traced pixel by pixel.
    // Wider solid pens are stroked as areas, and a clear pen draws no outline at all.
    LayerBuilder(const ShapeStyle &shapeSpec, const QSize &size)
        : m_spec(shapeSpec), m_size(size), m_penVisible(shapeSpec.pen.style != ShapePen::Style::Clear),
          m_dotted(shapeSpec.pen.style == ShapePen::Style::Dot), m_cosmetic(m_dotted || shapeSpec.pen.width <= 1)
    {
    }

    std::vector<ShapeLayer> build()
    {
        const ShapeFigure f = buildShapeFigure(m_spec, m_size);
        // With a gradient, one Gradient layer covers the figure's whole region and the outline
        // follows without gap layers, so the gaps of a dotted pen show the gradient.
        if (m_spec.hasGradient()) {
            addLayer(ShapeLayer::Role::Gradient, clipRegion(f));
            outline(f, false);
        } else if (f.kind == ShapeFigure::Kind::Frame) {
            figure(f.kind, normalised(f.rect), f);
            figure(f.kind, normalised(f.inner), f);
        } else {
            figure(f.kind, normalised(f.rect), f);
        }
        // The layers are moved out, so each builder gives its result once.
        return std::move(m_layers);
    }

private:
    ShapeMask newMask() const { return ShapeMask(m_size); }

    void addLayer(ShapeLayer::Role role, ShapeMask mask)
    {
        // Masks with no pixels are dropped; a figure lying wholly outside the control gives no
        // layer.
        if (!mask.isEmpty())
            m_layers.push_back(ShapeLayer{role, std::move(mask)});
    }

    // One drawing call with pen and brush: the fill, then the outline over it.
    void figure(ShapeFigure::Kind kind, const GdiRect &r, const ShapeFigure &f)
    {
        // With a clear brush there is no fill, and gap pixels are kept only when there is a fill
        // for them to sit on.
        if (!m_spec.brushClear)
            addLayer(ShapeLayer::Role::Brush, fill(kind, r, f));
        outlineOf(kind, r, f, !m_spec.brushClear);
    }

    ShapeMask fill(ShapeFigure::Kind kind, const GdiRect &r, const ShapeFigure &f) const
    {
        ShapeMask m = newMask();
        // Without an outline an ellipse or round rectangle covers one column and row less.
        const GdiRect covered = m_penVisible ? r : GdiRect{r.left, r.top, r.right - 1, r.bottom - 1};
        switch (kind) {
        case ShapeFigure::Kind::Ellipse: ellipseSpanShape(covered).fillInto(m); break;
        case ShapeFigure::Kind::RoundRect: roundRectSpans(covered, f.corner).fillInto(m); break;
        // The plain polygon fill uses even-odd, so parts a polygon crosses twice stay unfilled;
        // the gradient region below uses winding instead.
        case ShapeFigure::Kind::Polygon: fillPolygon(m, f.points, ShapeFillRule::EvenOdd); break;
        // Rectangles and both rectangles of a frame land here.
        default: fillPolygon(m, rectanglePoints(r), ShapeFillRule::EvenOdd); break;
        }
        return m;
    }

    // The pixels the gradient shows through. Unlike the plain fill, it always uses the full
    // rectangle, and a plain rectangle takes all of [left, right) × [top, bottom).
    ShapeMask clipRegion(const ShapeFigure &f) const
    {
        ShapeMask m = newMask();
        const GdiRect r = normalised(f.rect);
        switch (f.kind) {
        case ShapeFigure::Kind::Ellipse: ellipseSpanShape(r).fillInto(m); break;
        case ShapeFigure::Kind::RoundRect: roundRectSpans(r, f.corner).fillInto(m); break;
        case ShapeFigure::Kind::Polygon: fillPolygon(m, f.points, ShapeFillRule::Winding); break;
        case ShapeFigure::Kind::Frame: {
            const GdiRect in = normalised(f.inner);
            m.fillRect(r.left, r.top, r.right, r.bottom);
            ShapeMask hole = newMask();
            hole.fillRect(in.left, in.top, in.right, in.bottom);
            // For the outer rectangle {0, 0, 20, 20} and the inner {4, 4, 16, 16}, a band 4 pixels
            // wide is left.
            m.subtract(hole);
            break;
        }
        default: m.fillRect(r.left, r.top, r.right, r.bottom); break;
        }
        return m;
    }

    void outline(const ShapeFigure &f, bool opaqueGaps)
    {
        outlineOf(f.kind, normalised(f.rect), f, opaqueGaps);
        if (f.kind == ShapeFigure::Kind::Frame)
            outlineOf(f.kind, normalised(f.inner), f, opaqueGaps);
    }

    // Pixels of a solid pen all go to on; gaps only receive pixels from a dotted cosmetic pen, and
    // a wide pen never has any.
    void outlineOf(ShapeFigure::Kind kind, const GdiRect &r, const ShapeFigure &f, bool opaqueGaps)
    {
        if (!m_penVisible)
            return;
        ShapeMask on = newMask();
        ShapeMask gaps = newMask();
        if (m_cosmetic)
            cosmeticOutline(kind, r, f, on, gaps);
        else
            strokeWide(on, outlinePath(kind, r, f), m_spec.pen.width);
        addLayer(ShapeLayer::Role::Pen, std::move(on));
        if (opaqueGaps)
            addLayer(ShapeLayer::Role::PenGap, std::move(gaps));
    }

    // The path for a wide pen, centred on the pixel points of the outline. The corner size is made
    // positive and halved to give the radii.
    QPainterPath outlinePath(ShapeFigure::Kind kind, const GdiRect &r, const ShapeFigure &f) const
    {
        QPainterPath path;
        if (kind == ShapeFigure::Kind::Ellipse) {
            path.addEllipse(outlineRect(r));
        } else if (kind == ShapeFigure::Kind::RoundRect) {
            path.addRoundedRect(outlineRect(r), std::abs(f.corner.width()) / 2.0, std::abs(f.corner.height()) / 2.0);
        } else {
            const std::vector<QPoint> pts = kind == ShapeFigure::Kind::Polygon ? f.points : rectanglePoints(r);
            // A polygon with no points gives an empty path, so strokeWide() sets no pixels.
            if (pts.empty())
                return path;
            path.moveTo(pts.front());
            for (size_t i = 1; i < pts.size(); ++i)
                path.lineTo(pts[i]);
            path.closeSubpath();
        }
        return path;
    }

    void cosmeticOutline(ShapeFigure::Kind kind, const GdiRect &r, const ShapeFigure &f, ShapeMask &on,
                         ShapeMask &gaps) const
    {
        auto put = [&](const QPoint &p, qint64 step) {
            if (!m_dotted || dotOn(step))
                on.set(p.x(), p.y());
            else
                gaps.set(p.x(), p.y());
        };
        // Curved figures have no segments to walk. Their one-pixel boundary is sorted by angle
        // instead, so the dot pattern gets a running step number.
        if (kind == ShapeFigure::Kind::Ellipse || kind == ShapeFigure::Kind::RoundRect) {
            const SpanShape s = kind == ShapeFigure::Kind::Ellipse ? ellipseSpanShape(r) : roundRectSpans(r, f.corner);
            const std::vector<QPoint> ring = orderedAroundCentre(s.boundary(), r);
            for (size_t i = 0; i < ring.size(); ++i)
                put(ring[i], static_cast<qint64>(i));
            return;
        }
        const std::vector<QPoint> pts = kind == ShapeFigure::Kind::Polygon ? f.points : rectanglePoints(r);
        // Straight figures, and each rectangle of a frame, are walked segment by segment with line
        // steps.
        traceCosmeticOutline(pts, m_size, put);
    }

    // The boundary of a curved figure, in the order a pen would go round it, for the dot pattern.
    static std::vector<QPoint> orderedAroundCentre(std::vector<QPoint> pts, const GdiRect &r)
    {
        const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        // The distances from the centre are divided by the half sizes, so a wide ellipse is sorted
        // by its own angle and not by the raw geometric one. The minimum of 1 keeps a zero-width
        // rectangle from dividing by zero.
        const double sx = std::max(1.0, (r.right - r.left) / 2.0), sy = std::max(1.0, (r.bottom - r.top) / 2.0);
        auto angle = [&](const QPoint &p) { return std::atan2((p.y() + 0.5 - cy) / sy, (p.x() + 0.5 - cx) / sx); };
        // stable_sort keeps the boundary's row-by-row order for pixels that share an angle.
        std::stable_sort(pts.begin(), pts.end(),
                         [&](const QPoint &a, const QPoint &b) { return angle(a) < angle(b); });
        return pts;
    }

    const ShapeStyle &m_spec;
    QSize m_size;
    bool m_penVisible;
    bool m_dotted;
    bool m_cosmetic;
    std::vector<ShapeLayer> m_layers;
};

} // namespace

std::vector<ShapeLayer> buildShapeLayers(const ShapeStyle &shapeSpec, const QSize &size)
{
    // An empty control gives no layers before any mask is allocated.
    if (size.isEmpty())
        return {};
    return LayerBuilder(shapeSpec, size).build();
}
