// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;
struct ShapeSpec;

/**
 * Draws @p spec into a transparent image of the control's @p size: the
 * figure with its outline and its plain or gradient fill, pixel for pixel
 * as the album's editor drew it (no antialiasing). Pixels the shape leaves
 * alone stay transparent. Sizes beyond 16384 pixels a side give a null image.
 */
QImage RenderShapeImage(const ShapeSpec &spec, const QSize &size);

/** Paints the shape into @p bounds, the control's rectangle in the painter's coordinates. */
void PaintShape(QPainter &painter, const ShapeSpec &spec, const QRect &bounds);

/** The pixels the shape paints, in control coordinates (figure, fill and outline). */
QRegion ShapeOutline(const ShapeSpec &spec, const QSize &size);

/**
 * Where a click runs the shape's link: the whole control, since a shape
 * takes the clicks of its rectangle, not only those on the figure.
 */
QRegion ShapeClickArea(const QRect &bounds);
