// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/slideshowspeedscale.h"

#include <algorithm>

namespace SlideshowSpeedScale {

namespace {

constexpr int SlowerStep = 20;
constexpr int FasterStep = 10;

// Division rounded toward minus infinity, so that values below the scale stay below it.
int floorDiv(int value, int divisor)
{
    // Plain division truncates toward zero, so when the remainder is non-zero and the value is
    // negative, one is taken off. For example, floorDiv(-50, 20) has quotient -2 and remainder
    // -10, giving -3.
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

int percentAt(int position)
{
    position = std::clamp(position, FirstPosition, LastPosition);
    // Left of the middle the percent is negative. Position 7 gives -(10 - 7) * 20 = -60, and
    // position 13 gives (13 - 10) * 10 = 30.
    if (position < NormalPosition)
        return -(NormalPosition - position) * SlowerStep;
    return (position - NormalPosition) * FasterStep;
}

int positionFor(int percent)
{
    int position = NormalPosition;
    // Percents between steps round down to the slower position. -30 gives floorDiv(200 - 30, 20) =
    // 8, which stands for -40; 15 gives floorDiv(115, 10) = 11.
    if (percent < 0)
        position = floorDiv(NormalPosition * SlowerStep + percent, SlowerStep);
    else if (percent > 0)
        position = floorDiv(NormalPosition * FasterStep + percent, FasterStep);
    return std::clamp(position, FirstPosition, LastPosition);
}

QString speedText(int percent)
{
    if (percent == 0)
        return QStringLiteral("Normal");
    // The value is negated as a 64-bit number, so the smallest int turns positive as well.
    if (percent < 0)
        return QStringLiteral("%1% slower").arg(-qint64(percent));
    return QStringLiteral("%1% faster").arg(percent);
}

} // namespace SlideshowSpeedScale
