// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/polygonclip.h"

#include <QPainterPath>

#include <algorithm>

namespace PolygonClip {

// Clips against the left, right, top and bottom edges in turn, with each pass taking the previous
// pass's output; the loop stops early once a pass leaves nothing. Example: the square
// (0,0),(4,0),(4,4),(0,4) with r.left() at 2 becomes (2,0),(4,0),(4,4),(2,4) on the first pass.
QPolygonF polygon(const QPolygonF &poly, const QRectF &r)
{
    QPolygonF out = poly;
    for (int edge = 0; edge < 4 && !out.isEmpty(); ++edge) {
        auto inside = [&](const QPointF &p) {
            switch (edge) {
            case 0: return p.x() >= r.left();
            case 1: return p.x() <= r.right();
            case 2: return p.y() >= r.top();
            default: return p.y() <= r.bottom();
            }
        };
        auto cross = [&](const QPointF &a, const QPointF &b) {
            // Only called when one endpoint is inside this edge and the other is not, so the
            // coordinate difference on that axis is never zero.
            const qreal t = edge == 0 ? (r.left() - a.x()) / (b.x() - a.x())
                          : edge == 1 ? (r.right() - a.x()) / (b.x() - a.x())
                          : edge == 2 ? (r.top() - a.y()) / (b.y() - a.y())
                                      : (r.bottom() - a.y()) / (b.y() - a.y());
            return a + (b - a) * t;
        };
        const QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            // prev wraps to the last vertex when i is 0, which treats the polygon as closed.
            const QPointF &cur = in[i], &prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur)) {
                // Entering the kept side adds the crossing point before the vertex; leaving it
                // adds only the crossing point.
                if (!inside(prev)) out.append(cross(prev, cur));
                out.append(cur);
            } else if (inside(prev)) {
                out.append(cross(prev, cur));
            }
        }
    }
    return out;
}

// Each segment is a + d·t with t in [0,1], and each rectangle edge gives a test p·t ≤ q; edges
// with p < 0 raise the entry t0, and those with p > 0 lower the exit t1.
void polyline(const QPolygonF &line, const QRectF &r, QPainterPath *out)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], d = line[i] - a;
        qreal t0 = 0, t1 = 1;
        const qreal p[4] = {-d.x(), d.x(), -d.y(), d.y()};
        const qreal q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            // A segment parallel to this edge is kept only if its start lies on the inner side.
            if (p[k] == 0) { visible = q[k] >= 0; continue; }
            const qreal t = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, t); else t1 = std::min(t1, t);
            visible = t0 <= t1;
        }
        // Example: a=(0,0) to (10,0) with r from x 2 to 5 gives t0 0.2 and t1 0.5, so the piece
        // kept runs from (2,0) to (5,0).
        if (!visible) continue;
        const QPointF from = a + d * t0, to = a + d * t1;
        // When a piece starts exactly where the previous one ended, it continues the same subpath;
        // a gap starts a new one.
        if (out->elementCount() == 0 || out->currentPosition() != from) out->moveTo(from);
        out->lineTo(to);
    }
}

} // namespace PolygonClip
