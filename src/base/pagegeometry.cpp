// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/pagegeometry.h"

#include <algorithm>
#include <cmath>

#include "base/profilevalue.h"

namespace {

// The stored value in pixels, still unrounded; nullopt when the text is no value.
// Kept as a double so that absurd values are compared with the dimension
// before anything is converted to int.
std::optional<double> storedValueToPixels(const QString &text, int dimension)
{
    const QString t = text.trimmed();
    if (t.endsWith(u'%')) {
        if (const auto n = ProfileValue::parseDecimal(t.chopped(1)); n && std::isfinite(*n))
            return std::trunc(*n / 100.0 * dimension);
    } else if (t.endsWith(u'!')) {
        if (const auto n = ProfileValue::parseInt(t.chopped(1)))
            return double(*n);
    } else if (const auto n = ProfileValue::parseInt(t)) {
        return std::nearbyint(double(*n) * dimension / 1000.0); // halves to even
    }
    return std::nullopt;
}

} // namespace

int pageValueToPixels(const PageMetrics &metrics, const QString &text, bool horizontal, int defaultValue)
{
    const int dimension = horizontal ? metrics.editableWidth() : metrics.height;
    const std::optional<double> pixels = storedValueToPixels(text, dimension);
    if (!pixels || *pixels > dimension)
        return std::max(defaultValue, 1);
    // Below 1 (also hugely negative values) is 1, so the cast cannot overflow.
    return *pixels < 1.0 ? 1 : static_cast<int>(*pixels);
}

bool isEmptyPageValue(const PageMetrics &metrics, const QString &text, bool horizontal)
{
    const int dimension = horizontal ? metrics.editableWidth() : metrics.height;
    const std::optional<double> pixels = storedValueToPixels(text, dimension);
    return pixels && *pixels <= dimension && *pixels < 1.0;
}

double scaleFontSize(const QString &storedSize, double defaultSize, bool scale, bool proportionalFonts,
                     const QSize &pageSize, const QSize &designSize, bool *fixed)
{
    QString t = storedSize.trimmed();
    const bool isFixed = t.endsWith(u'!');
    if (isFixed)
        t.chop(1);
    if (fixed)
        *fixed = isFixed;
    // "inf" and "nan" parse as numbers but are no font size.
    const std::optional<double> parsed = ProfileValue::parseDecimal(t);
    double size = (parsed && std::isfinite(*parsed)) ? *parsed : defaultSize;
    if (scale && !isFixed && proportionalFonts && designSize.width() > 0 && designSize.height() > 0) {
        const double ratio = std::min(double(pageSize.width()) / designSize.width(),
                                      double(pageSize.height()) / designSize.height());
        size *= ratio;
    }
    return size;
}
