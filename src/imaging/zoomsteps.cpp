// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/zoomsteps.h"

#include <algorithm>

namespace {

int stepFor(int value)
{
    if (value < 26)
        return 5;
    if (value >= 300)
        return 100;
    return 25;
}

int roundDown(int value, int step)
{
    // Floor division: the start value is never negative here, but stay exact anyway.
    return (value >= 0 ? value / step : (value - step + 1) / step) * step;
}

} // namespace

// The start lies one past current in the direction of travel, so a value already on a step moves
// on. Zooming in from 100: start 101 rounds to 100, plus 25 gives 125. Zooming out from 100: 99
// rounds down to 75.
int nextZoomPercent(bool zoomIn, int current, int fitPercent)
{
    // From 5 % or below, zooming out returns current unchanged.
    if (!zoomIn && current < 6)
        return current;
    const int start = zoomIn ? current + 1 : current - 1;
    const int step = stepFor(start);
    int result = roundDown(start, step);
    if (zoomIn)
        result += step;

    // Example: at 100 zooming in, with fit 110: low is 100 and high is 125, so 110 is returned.
    if (fitPercent > 0 && fitPercent != current) {
        const int roundedCurrent = roundDown(current, stepFor(current));
        const int low = std::min(roundedCurrent, result);
        const int high = std::max(roundedCurrent, result);
        if (fitPercent > low && fitPercent < high)
            return fitPercent;
    }
    return result;
}
