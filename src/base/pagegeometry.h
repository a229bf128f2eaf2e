// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

/**
 * The size of the page surface in pixels. Stored object positions are
 * thousandths (or percent, or pixels) of the editable width, which starts
 * right of the binding strip, and of the page height.
 */
struct PageMetrics {
    int totalWidth = 800;     ///< width of the page surface, binding strip included
    int height = 600;         ///< height of the page surface
    int leftBorderWidth = 1;  ///< width of the binding strip

    int topBorderWidth() const { return 0; }
    int rightBorderWidth() const { return 0; }
    int editableWidth() const { return totalWidth - leftBorderWidth - rightBorderWidth(); }
    QSize totalSize() const { return QSize(totalWidth, height); }
};

/**
 * Converts one stored geometry value to pixels: "N%" percent (truncated),
 * "N!" absolute pixels, "N" thousandths (rounded, halves to even) of the
 * editable width (horizontal) or the page height. Empty or invalid text, or a
 * result larger than the dimension, gives @p defaultValue; never below 1 (PageValueToPixels).
 */
int pageValueToPixels(const PageMetrics &metrics, const QString &text, bool horizontal, int defaultValue);

/**
 * Whether a stored size gives no pixels at all (0 or less) before
 * pageValueToPixels makes it 1: the object is then to size itself. Missing,
 * invalid and too large values are not empty (they give the default).
 */
bool isEmptyPageValue(const PageMetrics &metrics, const QString &text, bool horizontal);

/**
 * Scales a stored font size ("12" or fixed "12!") from the page's design size
 * to the displayed size by the smaller of the two ratios, when scaling is
 * asked for and proportional fonts are on. Returns the unrounded size (ScaleFontSize).
 */
double scaleFontSize(const QString &storedSize, double defaultSize, bool scale, bool proportionalFonts,
                     const QSize &pageSize, const QSize &designSize, bool *fixed = nullptr);
