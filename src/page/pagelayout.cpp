// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagelayout.h"

#include <algorithm>

#include "imaging/fitrect.h"

namespace {

QRect sized(int x, int y, int w, int h)
{
    return QRect(x, y, std::max(w, 0), std::max(h, 0));
}

} // namespace

QRect albumPageAreaRect(const QSize &container, const AlbumSizeLock &lock)
{
    // Every form of the page area lies inside the container's border: the
    // border belongs to the container, not to the room the page may take.
    const int b = PageAreaMetrics::ContainerBorderWidth;
    const int cw = std::max(container.width() - 2 * b, 0), ch = std::max(container.height() - 2 * b, 0);
    if (lock.isFree() || lock.height <= 0)
        return sized(b, b, cw, ch);
    FitOptions options;
    options.centreHorizontally = true;
    options.centreVertically = true;
    if (lock.width <= 0) {
        const int m = PageAreaMetrics::ProportionMargin;
        return fitRect(100, lock.height, std::max(cw - 2 * m, 0), std::max(ch - 2 * m, 0), b + m, b + m, options);
    }
    options.allowEnlarge = false;
    return fitRect(lock.width, lock.height, cw, ch, b, b, options);
}

PageAreaLayout layOutPageAreaParts(const QRect &pageArea, int edgeWidth)
{
    const int w = std::max(pageArea.width(), 0), h = std::max(pageArea.height(), 0);
    const int e = std::clamp(edgeWidth, 0, std::min(w, h));
    const int x = pageArea.x(), y = pageArea.y();
    PageAreaLayout l;
    l.pageArea = sized(x, y, w, h);
    // The bottom edge is aligned first and so spans the whole width; the right edge sits above it.
    l.bottomEdge = sized(x, y + h - e, w, e);
    l.rightEdge = sized(x + w - e, y, e, h - e);
    l.frame = sized(x, y, w - e, h - e);
    const int f = PageAreaMetrics::FrameWidth;
    l.surface = sized(x + f, y + f, l.frame.width() - 2 * f, l.frame.height() - 2 * f);
    return l;
}

PageAreaLayout layOutPageArea(const QSize &container, const AlbumSizeLock &lock, int edgeWidth)
{
    PageAreaLayout l = layOutPageAreaParts(albumPageAreaRect(container, lock), edgeWidth);
    l.container = sized(0, 0, container.width(), container.height());
    return l;
}
