// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagegeometry.h"

#include <algorithm>
#include <cmath>

#include "imaging/fitrect.h"
#include "storage/profilevalue.h"

int PageValueToPixels(const PageMetrics &metrics, const QString &text, bool horizontal, int defaultValue)
{
    // Percent and per-mille values are taken of the editable width for horizontal values and of
    // the height otherwise.
    const int dimension = horizontal ? metrics.editableWidth() : metrics.height;
    const QString t = text.trimmed();
    std::optional<int> pixels;
    // There are three forms. With dimension 800, "25%" gives 200 (percent, truncated), "30!" gives
    // 30 pixels as written, and "500" gives 400 (per mille, halves rounded to even).
    if (t.endsWith(u'%')) {
        if (const auto n = ProfileValue::parseDecimal(t.chopped(1)))
            pixels = static_cast<int>(std::trunc(*n / 100.0 * dimension));
    } else if (t.endsWith(u'!')) {
        if (const auto n = ProfileValue::parseInt(t.chopped(1)))
            pixels = *n;
    } else if (const auto n = ProfileValue::parseInt(t)) {
        pixels = roundHalfEven(double(*n) * dimension / 1000.0);
    }
    // Text that does not parse, or a value larger than the dimension, falls back to defaultValue.
    // The default is not checked against the dimension. Zero and negative results become 1.
    int value = (!pixels || *pixels > dimension) ? defaultValue : *pixels;
    return std::max(value, 1);
}

double ScaleFontSize(const QString &storedSize, double defaultSize, bool scale, bool proportionalFonts,
                     const QSize &pageSize, const QSize &designSize, bool *fixed)
{
    QString t = storedSize.trimmed();
    // A trailing "!" marks the size as fixed, which is never scaled. fixed is written only when
    // the caller passes a pointer.
    const bool isFixed = t.endsWith(u'!');
    if (isFixed)
        t.chop(1);
    if (fixed)
        *fixed = isFixed;
    double size = ProfileValue::parseDecimal(t).value_or(defaultSize);
    // The smaller of the two ratios is used, so text fits both ways. A page of 800 x 600 against a
    // design of 1000 x 1000 gives 0.6, which turns size 10 into 6. A zero design side skips
    // scaling, so there is no division by zero.
    if (scale && !isFixed && proportionalFonts && designSize.width() > 0 && designSize.height() > 0) {
        const double ratio = std::min(double(pageSize.width()) / designSize.width(),
                                      double(pageSize.height()) / designSize.height());
        size *= ratio;
    }
    return size;
}
