// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

#include "page/objects/shapetypes.h"

struct ShapeStyle;

/**
 * A rectangle as the drawing calls take it: left and top inclusive, right
 * and bottom one past the last column and row that an outlined figure covers.
 */
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const GdiRect &, const GdiRect &) = default;
};

/** The box a figure is drawn in, worked out afresh for every paint from the control size and pen width. */
struct ShapeBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int s = 0;   ///< the smaller of w and h

    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
    friend bool operator==(const ShapeBox &, const ShapeBox &) = default;
};

/**
 * The figure box of @p type in a control of @p size with a pen @p penWidth
 * wide: inset by half the pen so that a centred outline stays inside the
 * control, narrowed to the pen for lines, and square and centred for the
 * squared figures (ComputeShapeBox).
 */
ShapeBox computeShapeBox(ShapeType type, int penWidth, const QSize &size, bool userFixedRatio = false);

/** A figure reduced to the drawing calls that make it. */
struct ShapeFigure {
    enum class Kind { Ellipse, Rectangle, RoundRect, Polygon, Frame };

    Kind kind = Kind::Rectangle;
    GdiRect rect;                 ///< ellipse, rectangle, round rectangle, the outer rectangle of a frame
    GdiRect inner;                ///< the inner rectangle of a frame
    QSize corner;                 ///< the corner ellipse of a round rectangle
    std::vector<QPoint> points;   ///< polygon vertices, not repeated at the end
};

/** The figure @p shapeSpec draws in a control of @p size (BuildShapeFigure). */
ShapeFigure buildShapeFigure(const ShapeStyle &shapeSpec, const QSize &size);
