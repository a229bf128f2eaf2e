// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapegeometry.h"

#include <algorithm>
#include <cmath>

#include "imaging/fitrect.h"
#include "page/objects/shapepointlist.h"
#include "page/objects/shapestyle.h"

ShapeBox computeShapeBox(ShapeType type, int penWidth, const QSize &size, bool userFixedRatio)
{
    const int p = penWidth;
    ShapeBox b;
    b.x = b.y = p / 2;
    b.w = size.width() - p + 1;
    b.h = size.height() - p + 1;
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
    return roundHalfEven(std::clamp(extent * fraction, -1.0e7, 1.0e7));
}

Points pointListPolygon(const ShapePointList &list, const ShapeBox &b)
{
    Points out;
    out.reserve(list.size());
    for (const QPointF &f : list)
        out.emplace_back(b.x + scaledOffset(b.right() - b.x, f.x()), b.y + scaledOffset(b.bottom() - b.y, f.y()));
    return out;
}

Points trianglesAndPolygons(ShapeType type, const ShapeBox &b)
{
    const int X = b.x, Y = b.y, W = b.w, H = b.h, R = b.right(), B = b.bottom();
    switch (type) {
    case ShapeType::TriangleUp: return {{X + W / 2, Y}, {R, B}, {X, B}};
    case ShapeType::TriangleDown: return {{X, Y}, {R, Y}, {X + W / 2, B}};
    case ShapeType::TriangleLeft: return {{R, Y}, {R, B}, {X, Y + H / 2}};
    case ShapeType::TriangleRight: return {{X, Y}, {R, Y + H / 2}, {X, B}};
    case ShapeType::Diamond: return {{X + W / 2, Y}, {R, Y + H / 2}, {X + W / 2, B}, {X, Y + H / 2}};
    case ShapeType::Hexagon:
        return {{X + W / 2, Y}, {R, Y + H / 4}, {R, B - H / 4}, {X + W / 2, B}, {X, B - H / 4}, {X, Y + H / 4}};
    case ShapeType::HexagonFlat:
        return {{X + W / 4, Y}, {R - W / 4, Y}, {R, Y + H / 2}, {R - W / 4, B}, {X + W / 4, B}, {X, Y + H / 2}};
    case ShapeType::Octagon:
        return {{X + W / 3, Y}, {R - W / 3, Y}, {R, Y + H / 3}, {R, B - H / 3},
                {R - W / 3, B}, {X + W / 3, B}, {X, B - H / 3}, {X, Y + H / 3}};
    default: return {};
    }
}

Points arrows(ShapeType type, const ShapeBox &b)
{
    const int X = b.x, Y = b.y, W = b.w, H = b.h, R = b.right(), B = b.bottom();
    const int C = X + W / 2, M = Y + H / 2;
    switch (type) {
    case ShapeType::ArrowUp:
        return {{C - W / 6, B}, {C - W / 6, Y + H / 4}, {X, Y + H / 4}, {C, Y},
                {R, Y + H / 4}, {C + W / 6, Y + H / 4}, {C + W / 6, B}};
    case ShapeType::ArrowDown:
        return {{C - W / 6, Y}, {C - W / 6, B - H / 4}, {X, B - H / 4}, {C, B},
                {R, B - H / 4}, {C + W / 6, B - H / 4}, {C + W / 6, Y}};
    case ShapeType::ArrowLeft:
        return {{R, M - H / 6}, {X + W / 4, M - H / 6}, {X + W / 4, Y}, {X, M},
                {X + W / 4, B}, {X + W / 4, M + H / 6}, {R, M + H / 6}};
    case ShapeType::ArrowRight:
        return {{X, M - H / 6}, {R - W / 4, M - H / 6}, {R - W / 4, Y}, {R, M},
                {R - W / 4, B}, {R - W / 4, M + H / 6}, {X, M + H / 6}};
    case ShapeType::FatArrowUp:
        return {{X + W / 8, B}, {X + W / 8, Y + H / 8}, {X, Y + H / 8}, {X + W / 2, Y},
                {R, Y + H / 8}, {R - W / 8, Y + H / 8}, {R - W / 8, B}};
    case ShapeType::FatArrowDown:
        return {{X + W / 8, Y}, {X + W / 8, B - H / 8}, {X, B - H / 8}, {X + W / 2, B},
                {R, B - H / 8}, {R - W / 8, B - H / 8}, {R - W / 8, Y}};
    case ShapeType::FatArrowLeft:
        return {{R, Y + H / 8}, {X + W / 8, Y + H / 8}, {X + W / 8, Y}, {X, Y + H / 2},
                {X + W / 8, B}, {X + W / 8, B - H / 8}, {R, B - H / 8}};
    case ShapeType::FatArrowRight:
        return {{X, Y + H / 8}, {R - W / 8, Y + H / 8}, {R - W / 8, Y}, {R, Y + H / 2},
                {R - W / 8, B}, {R - W / 8, B - H / 8}, {X, B - H / 8}};
    case ShapeType::ArrowUpDown:
        return {{X + W / 2, Y}, {X, Y + H / 8}, {X + W / 8, Y + H / 8}, {X + W / 8, B - H / 8}, {X, B - H / 8},
                {X + W / 2, B}, {R, B - H / 8}, {R - W / 8, B - H / 8}, {R - W / 8, Y + H / 8}, {R, Y + H / 8}};
    case ShapeType::ArrowLeftRight:
        return {{X, Y + H / 2}, {X + W / 8, B}, {X + W / 8, B - H / 8}, {R - W / 8, B - H / 8}, {R - W / 8, B},
                {R, Y + H / 2}, {R - W / 8, Y}, {R - W / 8, Y + H / 8}, {X + W / 8, Y + H / 8}, {X + W / 8, Y}};
    default: return {};
    }
}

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
        f.corner = QSize(b.s / 4, b.s / 4);
        return f;
    case ShapeType::Frame: return frame(b, 8);
    case ShapeType::NarrowFrame: return frame(b, 16);
    case ShapeType::FatFrame: return frame(b, 4);
    case ShapeType::User: return polygon(pointListPolygon(shapeSpec.userPoints, b));
    default: break;
    }
    const QString builtIn = builtInPointListText(shapeSpec.shape);
    if (!builtIn.isEmpty())
        return polygon(pointListPolygon(parseShapePointList(builtIn).value_or(ShapePointList{}), b));
    Points points = trianglesAndPolygons(shapeSpec.shape, b);
    if (points.empty())
        points = arrows(shapeSpec.shape, b);
    return polygon(std::move(points));
}
