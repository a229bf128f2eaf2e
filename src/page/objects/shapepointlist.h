// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

/**
 * The points of a figure given as fractions of its box (0 = left or top
 * edge, 1 = right or bottom edge).
 */
using ShapePointList = std::vector<QPointF>;

/** The longest list a point-list text may hold. */
constexpr int MaxShapePoints = 50;

/**
 * Reads a point-list text: a name, "=", then x1,y1,x2,y2,… with "." as the
 * decimal point whatever the locale. Nothing when the text has no "=", an
 * odd number of items, fewer than one or more than 50 points, or an item
 * that is not a number; the caller then keeps its previous list (ParseShapePointList).
 */
std::optional<ShapePointList> parseShapePointList(const QString &text);

/** The unit square a user-defined figure starts with (UnitSquarePoints). */
ShapePointList unitSquarePoints();

/** The text of the unit square, as a new user-defined figure stores it (UnitSquarePointListText). */
QString unitSquarePointListText();
