// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * The slideshow speed slider of the options dialog: twenty positions, the
 * middle one (10) normal speed, each step to the left 20 percent slower
 * (200 percent at 0), each step to the right 10 percent faster (90 percent
 * at 19). The stored percent is negative for slower and positive for faster.
 */
namespace SlideshowSpeedScale {

constexpr int FirstPosition = 0;
constexpr int NormalPosition = 10;
constexpr int LastPosition = 19;

/** The stored percent a slider position stands for. */
int percentAt(int position);

/** Where the slider starts for a stored percent; values off the scale go to its nearest end. */
int positionFor(int percent);

/** What the text box beside the slider shows: "Normal", "N% slower" or "N% faster". */
QString speedText(int percent);

} // namespace SlideshowSpeedScale
