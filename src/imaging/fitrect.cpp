// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/fitrect.h"

#include <cfenv>
#include <cmath>
#include <limits>

// A NaN fails the first comparison and yields 0; values at or above INT_MAX saturate to INT_MAX,
// values at or below INT_MIN to INT_MIN.
int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    const double rounded = std::nearbyint(value);
    // Converting an out-of-range double to int is undefined; saturate instead.
    if (!(rounded < double(std::numeric_limits<int>::max())))
        return rounded > 0 ? std::numeric_limits<int>::max() : 0;
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

QRect fitRect(int srcWidth, int srcHeight, int boxWidth, int boxHeight, int left, int top, const FitOptions &options)
{
    if (srcWidth == 0 || srcHeight == 0 || boxWidth == 0 || boxHeight == 0)
        return QRect(QPoint(left, top), QSize(0, 0));

    const double w = srcWidth, h = srcHeight, bw = boxWidth, bh = boxHeight;
    // Equal ratios go to the height; for 400x300 in a 200x200 box the ratios are 2 and 1.5, so the
    // width governs, natural is 400, box is 200 and f becomes 0.5, giving 200x150.
    const bool widthGoverns = w / bw > h / bh;
    const double natural = widthGoverns ? w : h;
    const double box = widthGoverns ? bw : bh;
    // A source exactly as large as the box takes the enlarge branch, where f is 1 and the size
    // stays unchanged when enlarging is allowed.
    const bool scale = natural > box ? options.allowShrink : options.allowEnlarge;

    int width = srcWidth, height = srcHeight;
    if (scale) {
        double f = box / natural;
        // With 10 percent overfill the example's f rises to 0.55, giving 220x165; the other side,
        // 165, still fits within 200, so f stands.
        if (options.overfillPercent > 0) {
            f += f * options.overfillPercent / 100.0;
            // The other side must still fit.
            const double other = widthGoverns ? h : w;
            const double otherBox = widthGoverns ? bh : bw;
            if (roundHalfEven(other * f) > otherBox)
                f = otherBox / other;
        }
        width = roundHalfEven(w * f);
        height = roundHalfEven(h * f);
    }
    const int x = options.centreHorizontally ? left + roundHalfEven(bw / 2.0 - width / 2.0) : left;
    // Centring the 200x150 result in the 200x200 box gives a vertical offset of roundHalfEven(100
    // - 75), that is 25.
    const int y = options.centreVertically ? top + roundHalfEven(bh / 2.0 - height / 2.0) : top;
    return QRect(x, y, width, height);
}

QSize fitSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight)
{
    return fitRect(srcWidth, srcHeight, boxWidth, boxHeight, 0, 0, FitOptions{}).size();
}
