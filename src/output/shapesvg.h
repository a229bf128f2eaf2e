// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

struct ShapeStyle;

/**
 * A shape drawn as an SVG element of @p size: its figure, outline and
 * plain fill, the figure worked out as the page draws it. Empty for a
 * shape filled with a gradient, which the caller shows as a picture.
 */
QString shapeSvg(const ShapeStyle &style, const QSize &size);
