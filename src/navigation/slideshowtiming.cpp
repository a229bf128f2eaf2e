// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/slideshowtiming.h"

#include <algorithm>
#include <limits>

namespace SlideshowTiming {

namespace {

/** numerator / denominator rounded to the nearest integer, halves to even; denominator > 0. */
qint64 divideHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // C++ division truncates toward zero; this step turns it into floor division with a remainder
    // in [0, denominator). For example, -7/2 gives quotient -4 and remainder 1.
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    const qint64 twice = 2 * remainder;
    // Rounds up past the half, and at exactly the half only from an odd quotient: 250/100 stays 2,
    // while 350/100 becomes 4.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

int pageInterval(int pageDelay, int albumDelay, int speedPercent, bool isBackCover)
{
    // A page delay under PageDelayOverride falls back to the album's delay; this includes 0 and
    // the skip value -1.
    const qint64 base = pageDelay >= PageDelayOverride ? pageDelay : albumDelay;
    const qint64 p = std::clamp(speedPercent, SlowestSpeed, FastestSpeed);
    qint64 interval = base;
    // Slower speeds add the percent to the base, so 5000 ms at -30 gives 6500. Faster speeds take
    // it away, so 5000 ms at 90 gives 500.
    if (p < 0)
        interval = base + divideHalfEven(base * -p, 100);
    else if (p > 0)
        interval = divideHalfEven(base * (100 - p), 100);
    if (isBackCover)
        interval = std::min<qint64>(interval, BackCoverCap);
    // The floor of 1 keeps a zero or negative album delay from arming an immediate tick.
    return int(std::clamp<qint64>(interval, 1, std::numeric_limits<int>::max()));
}

int slower(int speedPercent)
{
    if (speedPercent > 0)
        return speedPercent - 10;
    // At zero and below, the steps are 20 points and clamp at SlowestSpeed: 0 goes to -20, and
    // -190 goes to -200.
    if (speedPercent >= SlowestSpeed + 1)
        return std::max(speedPercent - 20, SlowestSpeed);
    return speedPercent;
}

int faster(int speedPercent)
{
    if (speedPercent < 0)
        return speedPercent + 20;
    if (speedPercent < FastestSpeed)
        return std::min(speedPercent + 10, FastestSpeed);
    return speedPercent;
}

QString speedText(int speedPercent)
{
    if (speedPercent <= 0)
        return QStringLiteral("Slideshow display speed: %1% slower").arg(-speedPercent);
    return QStringLiteral("Slideshow display speed: %1% faster").arg(speedPercent);
}

} // namespace SlideshowTiming
