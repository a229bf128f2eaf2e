// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

#include <utility>
#include <vector>

/**
 * One filled shape of a gradient, in the coordinates the album format's
 * gradients were designed for: a rectangle or ellipse from (left, top) to
 * (right, bottom), filled without an outline. Corners may come in either
 * order; they are normalised before filling.
 */
struct GradientShape {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QRgb colour = 0;
    bool ellipse = false;

    /**
     * The pixels a filled shape without outline covers: the normalised box
     * without its right column and bottom row, and one more column and row
     * less because there is no outline (x in [l, r - 1), y in [t, b - 1)).
     */
    QRect coverage() const;
    /** For an ellipse: the columns [first, last) covered in row @p y; empty when the row misses it. */
    std::pair<int, int> ellipseSpan(int y) const;
    /** ellipseSpan() for every row of coverage(), top to bottom. */
    std::vector<std::pair<int, int>> ellipseSpans() const;
};

/** Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0. */
int mulDiv(int a, int b, int c);

/** The colour of gradient band @p i (0 ... 254) between @p start and @p end, channel by channel. */
QRgb gradientBandColour(QRgb start, QRgb end, int i);

/**
 * The shapes that paint gradient @p style (1 ... 10) on a surface of
 * @p size, in drawing order (later shapes cover earlier ones). Styles 6 to 9
 * swap the colours so that the anchoring corner gets @p first. Returns an
 * empty list for other styles or an empty size.
 */
std::vector<GradientShape> gradientShapes(int style, QRgb first, QRgb second, const QSize &size);
