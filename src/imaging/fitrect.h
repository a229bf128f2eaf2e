// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

/** Options of fitRect beyond the sizes. */
struct FitOptions {
    bool allowEnlarge = true;
    bool allowShrink = true;
    bool centreHorizontally = false;
    bool centreVertically = false;
    int overfillPercent = 0;
};

/**
 * Fits a source size into a box keeping its aspect ratio. The governing side
 * is the one with the larger source/box ratio (the height on a tie); halves
 * round to even. A zero in any size gives an empty rectangle at (left, top) (FitRect).
 */
QRect fitRect(int srcWidth, int srcHeight, int boxWidth, int boxHeight, int left, int top, const FitOptions &options);

/** fitRect with enlarging and shrinking allowed, no centring, at the origin (FitSize). */
QSize fitSize(int srcWidth, int srcHeight, int boxWidth, int boxHeight);

/** Rounds to the nearest integer, halves to even, as the album format's writer did. */
int roundHalfEven(double value);
