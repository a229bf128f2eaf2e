// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <QRectF>

class QPainterPath;

/** Cuts polygons and lines down to a rectangle (for shapes far larger than the output). */
namespace PolygonClip {

/** The part of closed polygon \a poly inside \a r (Sutherland-Hodgman). */
QPolygonF polygon(const QPolygonF &poly, const QRectF &r);

/** Appends to \a out the pieces of open line \a line inside \a r (Liang-Barsky). */
void polyline(const QPolygonF &line, const QRectF &r, QPainterPath *out);

} // namespace PolygonClip
