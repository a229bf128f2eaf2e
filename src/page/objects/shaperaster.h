// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPolygonF>
#include <QSize>

#include <functional>
#include <utility>
#include <vector>

class QPainterPath;
class ShapeMask;
struct GdiRect;

/**
 * Pixel rules of the drawing calls that shapes are made of. A pixel stands
 * for the integer point at its top-left corner: a filled polygon takes the
 * pixels whose point is inside, on left and top edges included and on right
 * and bottom edges not; an outline runs through pixel points.
 */
enum class ShapeFillRule { EvenOdd, Winding };

/** Receives the columns [x0, x1) of row y. */
using ShapeSpanSink = std::function<void(int y, int x0, int x1)>;

/** Fills @p polygons as one area by @p rule, for rows [0, @p rows) (ScanPolygons). */
void scanPolygons(const QList<QPolygonF> &polygons, ShapeFillRule rule, int rows, const ShapeSpanSink &sink);

/** The fill of a polygon without outline (FillPolygon). */
void fillPolygon(ShapeMask &mask, const std::vector<QPoint> &points, ShapeFillRule rule);

/** A figure held as one run of columns per row, unclipped. */
struct SpanShape {
    int top = 0;
    std::vector<std::pair<int, int>> spans;   ///< [first, last) per row from top; empty when first >= last

    bool contains(int x, int y) const;
    void fillInto(ShapeMask &mask) const;
    /** The pixels with a neighbour left, right, above or below that is outside: a 1-pixel outline. */
    std::vector<QPoint> boundary() const;
};

/** The ellipse inscribed in the pixels [left, right) × [top, bottom) (EllipseSpans). */
SpanShape ellipseSpanShape(const GdiRect &pixels);

/** The rectangle [left, right) × [top, bottom) with corners cut by quarter ellipses of @p corner (RoundRectSpans). */
SpanShape roundRectSpans(const GdiRect &pixels, const QSize &corner);

/** The pixels of a line @p width wide centred on @p path, with round joins and ends (StrokeWide). */
void strokeWide(ShapeMask &mask, const QPainterPath &path, int width);

/** Receives one pixel of an outline with its position along the outline (0, 1, 2, …). */
using ShapePixelSink = std::function<void(const QPoint &pixel, qint64 step)>;

/**
 * The pixels of a 1-pixel outline through @p points, closed back to the
 * first point, in drawing order; each segment leaves out its end point,
 * which the next one starts with. Only pixels inside @p clip are reported,
 * but the steps count all of them (CosmeticOutline).
 */
void traceCosmeticOutline(const std::vector<QPoint> &points, const QSize &clip, const ShapePixelSink &sink);
