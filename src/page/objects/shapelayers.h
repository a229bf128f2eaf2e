// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <vector>

#include "page/objects/shapemask.h"

struct ShapeStyle;

/** One step of drawing a shape: a set of pixels and what paints them. */
struct ShapeLayer {
    enum class Role {
        Brush,      ///< the plain fill colour
        Pen,        ///< the outline colour
        PenGap,     ///< the gaps of a dotted outline, in the fill colour (drawn only over a plain fill)
        Gradient,   ///< the gradient, painted over the whole control, shows through these pixels
    };

    Role role = Role::Brush;
    ShapeMask mask;
};

/**
 * The layers that draw @p shapeSpec in a control of @p size, in painting order:
 * without a gradient each outline is drawn over its fill; with one, the
 * gradient fills the figure's region and the outline is drawn over it with
 * a clear brush (BuildShapeLayers).
 */
std::vector<ShapeLayer> buildShapeLayers(const ShapeStyle &shapeSpec, const QSize &size);
