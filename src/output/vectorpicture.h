// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

/**
 * What @p paint draws into a box of @p size (from 0,0) as an SVG document,
 * or empty when the vector drawing does not come out as @p reference, the
 * same drawing made in pixels (at any scale of the box), does. SVG lacks
 * some of what a painter can do (pattern brushes, some clipping, raster
 * operations); a picture that would lose them is better shown as pixels.
 * Empty too without a GUI application, which the SVG engine needs.
 */
QByteArray vectorPictureSvg(const std::function<void(QPainter &)> &paint, const QSize &size, const QImage &reference);
