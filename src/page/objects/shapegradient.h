// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include "page/objects/shapetypes.h"

/**
 * The colour of band @p i of @p n between @p first and @p second, channel by
 * channel: first + MulDiv(i, second − first, n). A count of 0 gives @p first (ShapeBandColour).
 */
QRgb shapeBandColour(QRgb first, QRgb second, int i, int n);

/**
 * Paints the bands of a shape gradient over a whole control of @p size:
 * @p first is the fill colour and @p second the gradient colour (a
 * rectangle gradient swaps them itself). Band rectangles fill exactly their
 * columns and rows; band ellipses, round rectangles and polygons are filled
 * without an outline, so pixels no band reaches stay transparent (RenderShapeGradient).
 */
QImage renderShapeGradient(ShapeGradientStyle style, QRgb first, QRgb second, const QSize &size);
