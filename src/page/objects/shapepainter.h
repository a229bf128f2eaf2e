// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include "page/objects/shapestyle.h"

class QPainter;

/**
 * Draws @p shapeSpec into a transparent image of the control's @p size: the
 * figure with its outline and its plain or gradient fill, pixel for pixel
 * as the album's editor drew it (no antialiasing). Pixels the shape leaves
 * alone stay transparent. Sizes beyond 16384 pixels a side give a null image (RenderShapeImage).
 */
QImage renderShapeImage(const ShapeStyle &shapeSpec, const QSize &size);

/** Paints the shape into @p bounds, the control's rectangle in the painter's coordinates (PaintShape). */
void paintShape(QPainter &painter, const ShapeStyle &shapeSpec, const QRect &bounds);

/** The pixels the shape paints, in control coordinates (figure, fill and outline) (ShapeOutline). */
QRegion shapeOutline(const ShapeStyle &shapeSpec, const QSize &size);

/**
 * Where a click runs the shape's link: the whole control, since a shape
 * takes the clicks of its rectangle, not only those on the figure (ShapeClickArea).
 */
QRegion shapeClickArea(const QRect &bounds);

/**
 * Keeps the last rendering of one shape, so that repainting a shape whose
 * figure, colours and size did not change costs a blit instead of up to 256
 * gradient bands. A page object holds one as a value member.
 */
class ShapeImageCache
{
public:
    /** The rendering of @p shapeSpec at @p size, made again only when either differs from the last call. */
    const QImage &image(const ShapeStyle &shapeSpec, const QSize &size);
    /** Paints through the cache, as paintShape() does. */
    void paint(QPainter &painter, const ShapeStyle &shapeSpec, const QRect &bounds);

private:
    ShapeStyle m_spec;
    QSize m_size;
    QImage m_image;
    bool m_valid = false;
};
