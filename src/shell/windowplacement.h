// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QRect>
#include <QSize>

/**
 * The rule for a saved main-window placement: the four saved bounds are used
 * together or not at all, so that a window never comes back off screen or with
 * one edge from an old placement.
 */
namespace WindowPlacementRule {

/** 680 x 590 (560 x 475 on screens under 500 pixels high), centred; halves round toward zero. */
QRect defaultBounds(const QSize &screen);

/** True when all four parse and lie within the limits the screen allows. */
bool accepts(std::optional<int> left, std::optional<int> top, std::optional<int> width,
             std::optional<int> height, const QSize &screen);

/** The saved bounds when accepted, else defaultBounds(). */
QRect validated(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                std::optional<int> height, const QSize &screen);

} // namespace WindowPlacementRule
