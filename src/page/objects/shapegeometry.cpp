// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapegeometry.h"

#include <algorithm>
#include <cmath>

#include "imaging/fitrect.h"
#include "page/objects/shapepointlist.h"
#include "page/objects/shapestyle.h"

// Example: a 100x50 control with a 4-pixel pen gives x = y = 2, w = 97 and h = 47. A HorzLine then
// moves y down by (47-4)/2 to 23 and sets h to 4. A squared shape instead gets s = 47, x = 2 + 25
// = 27 and w = h = 47.
ShapeBox computeShapeBox(ShapeType type, int penWidth, const QSize &size, bool userFixedRatio)
{
    const int p = penWidth;
    ShapeBox b;
    b.x = b.y = p / 2;
    b.w = size.width() - p + 1;
    b.h = size.height() - p + 1;
    // With no pen, x = 0 and w would be width + 1; the decrement makes right() equal width - 1,
    // the last pixel column, as it is for a 1-pixel pen.
    if (p == 0) {
        --b.w;
        --b.h;
    }
    if (type == ShapeType::HorzLine) {
        b.y += (b.h - p) / 2;
        b.h = p;
    } else if (type == ShapeType::VertLine) {
        b.x += (b.w - p) / 2;
        b.w = p;
    }
    b.s = std::min(b.w, b.h);
    // When isSquaredShape holds, the box becomes a square of side s, centred along its longer
    // side.
    if (isSquaredShape(type, userFixedRatio)) {
        b.x += (b.w - b.s) / 2;
        b.y += (b.h - b.s) / 2;
        b.w = b.h = b.s;
    }
    return b;
}

namespace {

using Points = std::vector<QPoint>;

// Stored fractions can be anything; keep the scaled coordinates well inside int.
int scaledOffset(int extent, double fraction)
{
    // Rounding goes through roundHalfEven, so an exact half such as 48.5 becomes 48.
    return roundHalfEven(std::clamp(extent * fraction, -1.0e7, 1.0e7));
}

// Each stored point is a fraction of the span from x to right() and from y to bottom(), so 0 maps
// to the left edge and 1 to right(). With x = 2 and w = 97, a fraction of 0.5 gives 2 + 48 = 50.
Points pointListPolygon(const ShapePointList &list, const ShapeBox &b)
{
    Points out;
    out.reserve(list.size());
    for (const QPointF &f : list)
        out.emplace_back(b.x + scaledOffset(b.right() - b.x, f.x()), b.y + scaledOffset(b.bottom() - b.y, f.y()));
    return out;
}

// Vertices come from integer divisions of the box, with r and b being the last column and row; a
// TriangleUp in a box at x = 0 with w = 9 has its apex at column 4. Types not listed return an
// empty list, which tells buildShapeFigure to try arrows() next.
Points trianglesAndPolygons(ShapeType type, const ShapeBox &box)
{
    const int x = box.x, y = box.y, w = box.w, h = box.h, r = box.right(), b = box.bottom();
    switch (type) {
    case ShapeType::TriangleUp: return {{x + w / 2, y}, {r, b}, {x, b}};
    case ShapeType::TriangleDown: return {{x, y}, {r, y}, {x + w / 2, b}};
    case ShapeType::TriangleLeft: return {{r, y}, {r, b}, {x, y + h / 2}};
    case ShapeType::TriangleRight: return {{x, y}, {r, y + h / 2}, {x, b}};
    case ShapeType::Diamond: return {{x + w / 2, y}, {r, y + h / 2}, {x + w / 2, b}, {x, y + h / 2}};
    case ShapeType::Hexagon:
        return {{x + w / 2, y}, {r, y + h / 4}, {r, b - h / 4}, {x + w / 2, b}, {x, b - h / 4}, {x, y + h / 4}};
    case ShapeType::HexagonFlat:
        return {{x + w / 4, y}, {r - w / 4, y}, {r, y + h / 2}, {r - w / 4, b}, {x + w / 4, b}, {x, y + h / 2}};
    case ShapeType::Octagon:
        return {{x + w / 3, y}, {r - w / 3, y}, {r, y + h / 3}, {r, b - h / 3},
                {r - w / 3, b}, {x + w / 3, b}, {x, b - h / 3}, {x, y + h / 3}};
    default: return {};
    }
}

// c and m are the horizontal and vertical middles. Plain arrows have a shaft a third of the extent
// wide (w/6 or h/6 on each side of the middle) and a head a quarter deep. The fat, double-headed
// arrows use eighths. Any other type gives an empty list.
Points arrows(ShapeType type, const ShapeBox &box)
{
    const int x = box.x, y = box.y, w = box.w, h = box.h, r = box.right(), b = box.bottom();
    const int c = x + w / 2, m = y + h / 2;
    switch (type) {
    case ShapeType::ArrowUp:
        return {{c - w / 6, b}, {c - w / 6, y + h / 4}, {x, y + h / 4}, {c, y},
                {r, y + h / 4}, {c + w / 6, y + h / 4}, {c + w / 6, b}};
    case ShapeType::ArrowDown:
        return {{c - w / 6, y}, {c - w / 6, b - h / 4}, {x, b - h / 4}, {c, b},
                {r, b - h / 4}, {c + w / 6, b - h / 4}, {c + w / 6, y}};
    case ShapeType::ArrowLeft:
        return {{r, m - h / 6}, {x + w / 4, m - h / 6}, {x + w / 4, y}, {x, m},
                {x + w / 4, b}, {x + w / 4, m + h / 6}, {r, m + h / 6}};
    case ShapeType::ArrowRight:
        return {{x, m - h / 6}, {r - w / 4, m - h / 6}, {r - w / 4, y}, {r, m},
                {r - w / 4, b}, {r - w / 4, m + h / 6}, {x, m + h / 6}};
    case ShapeType::FatArrowUp:
        return {{x + w / 8, b}, {x + w / 8, y + h / 8}, {x, y + h / 8}, {x + w / 2, y},
                {r, y + h / 8}, {r - w / 8, y + h / 8}, {r - w / 8, b}};
    case ShapeType::FatArrowDown:
        return {{x + w / 8, y}, {x + w / 8, b - h / 8}, {x, b - h / 8}, {x + w / 2, b},
                {r, b - h / 8}, {r - w / 8, b - h / 8}, {r - w / 8, y}};
    case ShapeType::FatArrowLeft:
        return {{r, y + h / 8}, {x + w / 8, y + h / 8}, {x + w / 8, y}, {x, y + h / 2},
                {x + w / 8, b}, {x + w / 8, b - h / 8}, {r, b - h / 8}};
    case ShapeType::FatArrowRight:
        return {{x, y + h / 8}, {r - w / 8, y + h / 8}, {r - w / 8, y}, {r, y + h / 2},
                {r - w / 8, b}, {r - w / 8, b - h / 8}, {x, b - h / 8}};
    case ShapeType::ArrowUpDown:
        return {{x + w / 2, y}, {x, y + h / 8}, {x + w / 8, y + h / 8}, {x + w / 8, b - h / 8}, {x, b - h / 8},
                {x + w / 2, b}, {r, b - h / 8}, {r - w / 8, b - h / 8}, {r - w / 8, y + h / 8}, {r, y + h / 8}};
    case ShapeType::ArrowLeftRight:
        return {{x, y + h / 2}, {x + w / 8, b}, {x + w / 8, b - h / 8}, {r - w / 8, b - h / 8}, {r - w / 8, b},
                {r, y + h / 2}, {r - w / 8, y}, {r - w / 8, y + h / 8}, {x + w / 8, y + h / 8}, {x + w / 8, y}};
    default: return {};
    }
}

// The frame's thickness is the smaller of w/divisor and h/divisor. A 97x47 box with divisor 8
// gives min(12, 5) = 5, so the inner rectangle is inset 5 pixels on every side.
ShapeFigure frame(const ShapeBox &b, int divisor)
{
    const int a = std::min(b.w / divisor, b.h / divisor);
    ShapeFigure f;
    f.kind = ShapeFigure::Kind::Frame;
    f.rect = {b.x, b.y, b.right(), b.bottom()};
    f.inner = {b.x + a, b.y + a, b.right() - a, b.bottom() - a};
    return f;
}

ShapeFigure polygon(Points points)
{
    ShapeFigure f;
    f.kind = ShapeFigure::Kind::Polygon;
    f.points = std::move(points);
    return f;
}

} // namespace

ShapeFigure buildShapeFigure(const ShapeStyle &shapeSpec, const QSize &size)
{
    const ShapeBox b = computeShapeBox(shapeSpec.shape, shapeSpec.pen.width, size, shapeSpec.userFixedRatio);
    // Right and bottom are x + w and y + h, one past right() and bottom(), as GdiRect takes them.
    const GdiRect full{b.x, b.y, b.x + b.w, b.y + b.h};
    ShapeFigure f;
    switch (shapeSpec.shape) {
    case ShapeType::Circle:
    case ShapeType::Ellipse:
        f.kind = ShapeFigure::Kind::Ellipse;
        f.rect = full;
        return f;
    case ShapeType::Rectangle:
    case ShapeType::Square:
    case ShapeType::HorzLine:
    case ShapeType::VertLine:
        f.kind = ShapeFigure::Kind::Rectangle;
        f.rect = full;
        return f;
    case ShapeType::RoundRect:
    case ShapeType::RoundSquare:
        f.kind = ShapeFigure::Kind::RoundRect;
        f.rect = full;
        // The corner ellipse is a quarter of the smaller side in both directions; s = 47 gives
        // 11x11.
        f.corner = QSize(b.s / 4, b.s / 4);
        return f;
    case ShapeType::Frame: return frame(b, 8);
    case ShapeType::NarrowFrame: return frame(b, 16);
    case ShapeType::FatFrame: return frame(b, 4);
    // User shapes take their points from the style, scaled into the box.
    case ShapeType::User: return polygon(pointListPolygon(shapeSpec.userPoints, b));
    default: break;
    }
    // A built-in point list takes precedence over the hand-written vertex tables. If the list
    // fails to parse, the result is an empty polygon, and the tables below are not tried.
    const QString builtIn = builtInPointListText(shapeSpec.shape);
    if (!builtIn.isEmpty())
        return polygon(pointListPolygon(parseShapePointList(builtIn).value_or(ShapePointList{}), b));
    // A type found in neither table ends as a Polygon with no points.
    Points points = trianglesAndPolygons(shapeSpec.shape, b);
    if (points.empty())
        points = arrows(shapeSpec.shape, b);
    return polygon(std::move(points));
}
