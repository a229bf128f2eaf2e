// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shaperaster.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "page/gradientbands.h"
#include "page/objects/shapegeometry.h"
#include "page/objects/shapemask.h"

namespace {

// Each edge is stored from top to bottom (y0 < y1); dir is +1 when the polygon ran downward along
// it and -1 when it ran upward.
struct Edge {
    double x0, y0, x1, y1;
    int dir;
};

struct Crossing {
    double x;
    int dir;
};

// Crossings that land within rounding noise of a whole number count as that number,
// so that integer vertices give the same pixels however the division falls.
double snapped(double x)
{
    // 2.99999999 counts as 3, while 2.9 stays as it is.
    const double r = std::round(x);
    return std::abs(x - r) < 1e-7 ? r : x;
}

std::vector<Edge> collectEdges(const QList<QPolygonF> &polygons, double &minY, double &maxY)
{
    std::vector<Edge> edges;
    minY = 1e300;
    maxY = -1e300;
    for (const QPolygonF &poly : polygons) {
        const qsizetype n = poly.size();
        for (qsizetype i = 0; i < n; ++i) {
            // The index wraps round, so the last vertex joins the first and every polygon is
            // closed.
            const QPointF a = poly.at(i), b = poly.at((i + 1) % n);
            // Horizontal edges are never crossed by a row, and they would divide by zero in the
            // interpolation below.
            if (a.y() == b.y())
                continue;
            edges.push_back(a.y() < b.y() ? Edge{a.x(), a.y(), b.x(), b.y(), 1} : Edge{b.x(), b.y(), a.x(), a.y(), -1});
            minY = std::min(minY, std::min(a.y(), b.y()));
            maxY = std::max(maxY, std::max(a.y(), b.y()));
        }
    }
    return edges;
}

void emitRow(int y, std::vector<Crossing> &xs, ShapeFillRule rule, const ShapeSpanSink &sink)
{
    std::sort(xs.begin(), xs.end(), [](const Crossing &a, const Crossing &b) { return a.x < b.x; });
    int winding = 0;
    // The area between crossing i and crossing i + 1 is inside when the count up to i says so; the
    // last crossing only closes a run.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        winding += rule == ShapeFillRule::Winding ? xs[i].dir : 1;
        const bool inside = rule == ShapeFillRule::Winding ? winding != 0 : (winding & 1) != 0;
        if (!inside)
            continue;
        // A pixel belongs when its left point is at or right of a crossing: crossings 1.2 and 4.0
        // give columns [2, 4), so column 4, on the right edge, is left out.
        const int x0 = static_cast<int>(std::ceil(xs[i].x));
        const int x1 = static_cast<int>(std::ceil(xs[i + 1].x));
        if (x0 < x1)
            sink(y, x0, x1);
    }
}

} // namespace

void scanPolygons(const QList<QPolygonF> &polygons, ShapeFillRule rule, int rows, const ShapeSpanSink &sink)
{
    double minY = 0, maxY = 0;
    const std::vector<Edge> edges = collectEdges(polygons, minY, maxY);
    if (edges.empty())
        return;
    // Row y counts when y lies in [minY, maxY): a polygon from y 0.5 to 3 covers rows 1 and 2. The
    // range is clipped to [0, rows).
    const int first = std::max(0, static_cast<int>(std::ceil(minY)));
    const int last = std::min(rows, static_cast<int>(std::ceil(maxY)));
    std::vector<Crossing> xs;
    for (int y = first; y < last; ++y) {
        xs.clear();
        for (const Edge &e : edges) {
            // Top ends count, bottom ends do not: a vertex is crossed once.
            if (y < e.y0 || y >= e.y1)
                continue;
            // Finds the edge's x at row y by linear interpolation between its two ends.
            xs.push_back({snapped(e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0)), e.dir});
        }
        emitRow(y, xs, rule, sink);
    }
}

void fillPolygon(ShapeMask &mask, const std::vector<QPoint> &points, ShapeFillRule rule)
{
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const QPoint &p : points)
        poly.append(QPointF(p));
    // Rows are limited to the mask's height; fillSpan() clips the columns.
    scanPolygons({poly}, rule, mask.size().height(),
                 [&mask](int y, int x0, int x1) { mask.fillSpan(y, x0, x1); });
}

bool SpanShape::contains(int x, int y) const
{
    const int row = y - top;
    if (row < 0 || row >= static_cast<int>(spans.size()))
        return false;
    return x >= spans[row].first && x < spans[row].second;
}

void SpanShape::fillInto(ShapeMask &mask) const
{
    for (size_t i = 0; i < spans.size(); ++i)
        mask.fillSpan(top + static_cast<int>(i), spans[i].first, spans[i].second);
}

std::vector<QPoint> SpanShape::boundary() const
{
    std::vector<QPoint> out;
    for (size_t i = 0; i < spans.size(); ++i) {
        const int y = top + static_cast<int>(i);
        for (int x = spans[i].first; x < spans[i].second; ++x) {
            // A pixel is kept when any of its four neighbours lies outside, which gives a ring one
            // pixel thick; in a shape one row high, every pixel is kept.
            if (!contains(x - 1, y) || !contains(x + 1, y) || !contains(x, y - 1) || !contains(x, y + 1))
                out.emplace_back(x, y);
        }
    }
    return out;
}

SpanShape ellipseSpanShape(const GdiRect &pixels)
{
    // The background gradients fill their ellipses the same way: inscribed in the covered pixels.
    const GradientShape shape{pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1, 0, true};
    SpanShape out;
    // The span shape starts at the first row the gradient shape covers.
    out.top = shape.coverage().top();
    out.spans = shape.ellipseSpans();
    return out;
}

SpanShape roundRectSpans(const GdiRect &pixels, const QSize &corner)
{
    const int l = std::min(pixels.left, pixels.right), r = std::max(pixels.left, pixels.right);
    const int t = std::min(pixels.top, pixels.bottom), b = std::max(pixels.top, pixels.bottom);
    SpanShape out;
    out.top = t;
    // The corner size is halved and capped by the side: a corner 20 wide on a rectangle 10 wide
    // gives rx = 5.
    const double rx = std::min(std::abs(corner.width()), r - l) / 2.0;
    const double ry = std::min(std::abs(corner.height()), b - t) / 2.0;
    out.spans.reserve(static_cast<size_t>(b - t));
    for (int y = t; y < b; ++y) {
        const double yc = y + 0.5;
        double dy = 0;
        // dy is 0 in the middle band and nears 1 towards the top and bottom rows, so the inset
        // rx(1 − sqrt(1 − dy²)) grows from 0 to rx.
        if (ry > 0 && yc < t + ry)
            dy = (t + ry - yc) / ry;
        else if (ry > 0 && yc > b - ry)
            dy = (yc - (b - ry)) / ry;
        const double inset = rx > 0 ? rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy)) : 0.0;
        // Takes the pixels whose centre lies within [l + inset, r − inset]. For l = 0, r = 10, rx
        // = ry = 3, the top row has yc = 0.5, dy ≈ 0.833 and inset ≈ 1.34, which gives the span
        // [1, 9).
        const int first = static_cast<int>(std::ceil(l + inset - 0.5));
        const int last = static_cast<int>(std::floor(r - inset - 0.5)) + 1;
        // The maximum keeps a row whose insets meet from turning into a reversed span.
        out.spans.emplace_back(first, std::max(first, last));
    }
    return out;
}

void strokeWide(ShapeMask &mask, const QPainterPath &path, int width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath outline = stroker.createStroke(path);
    // The stroke's subpaths overlap at joins and ends, so they are filled by winding, which keeps
    // the overlaps filled.
    scanPolygons(outline.toSubpathPolygons(), ShapeFillRule::Winding, mask.size().height(),
                 [&mask](int y, int x0, int x1) { mask.fillSpan(y, x0, x1); });
}

namespace {

// Walks Bresenham lines. The step count includes pixels outside the clip, so the dot pattern keeps
// its phase where the outline leaves the control.
class OutlineWalker
{
public:
    OutlineWalker(const QSize &clip, const ShapePixelSink &sink) : m_clip(clip), m_sink(sink) {}

    void line(QPoint a, const QPoint &b)
    {
        const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
        const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
        int err = dx + dy;
        // The loop stops before b, leaving the end point to the next segment; round a closed
        // outline, each vertex is visited once.
        while (a != b) {
            visit(a);
            // The doubled error chooses between a step in x, a step in y, or both at once for a
            // diagonal step.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                a.rx() += sx;
            }
            if (e2 <= dx) {
                err += dx;
                a.ry() += sy;
            }
        }
    }

    void visit(const QPoint &p)
    {
        if (p.x() >= 0 && p.y() >= 0 && p.x() < m_clip.width() && p.y() < m_clip.height())
            m_sink(p, m_step);
        ++m_step;
    }

    qint64 steps() const { return m_step; }

private:
    QSize m_clip;
    const ShapePixelSink &m_sink;
    qint64 m_step = 0;
};

} // namespace

void traceCosmeticOutline(const std::vector<QPoint> &points, const QSize &clip, const ShapePixelSink &sink)
{
    if (points.empty())
        return;
    OutlineWalker walker(clip, sink);
    for (size_t i = 0; i < points.size(); ++i)
        walker.line(points[i], points[(i + 1) % points.size()]);
    // When every point is the same, each line has zero length and visits nothing, so the point is
    // drawn once here.
    if (walker.steps() == 0)
        walker.visit(points.front()); // every point the same: a single dot
}
