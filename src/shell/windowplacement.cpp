// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/windowplacement.h"

namespace WindowPlacementRule {

QRect defaultBounds(const QSize &screen)
{
    const bool roomy = screen.height() >= 500;
    const int width = roomy ? 680 : 560;
    const int height = roomy ? 590 : 475;
    // Integer division truncates toward zero, also for screens smaller than the window.
    return QRect((screen.width() - width) / 2, (screen.height() - height) / 2, width, height);
}

bool accepts(std::optional<int> left, std::optional<int> top, std::optional<int> width,
             std::optional<int> height, const QSize &screen)
{
    if (!left || !top || !width || !height)
        return false;
    // 64-bit sums: a saved value near INT_MAX must not wrap into range.
    const qint64 sw = screen.width();
    const qint64 sh = screen.height();
    return *height >= 100 && *height <= sh + 50
        && *width >= 100 && *width <= sw + 50
        && *left >= -7 && *left <= sw - 100
        && *top >= -7 && *top <= sh - 100;
}

QRect validated(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                std::optional<int> height, const QSize &screen)
{
    if (!accepts(left, top, width, height, screen))
        return defaultBounds(screen);
    return QRect(*left, *top, *width, *height);
}

} // namespace WindowPlacementRule
