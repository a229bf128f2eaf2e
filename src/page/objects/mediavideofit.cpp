// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/mediavideofit.h"

#include "imaging/fitrect.h"

#include <QtGlobal>

namespace {

constexpr int MaxVideoSide = 30000;

int zoomed(int side, int zoom)
{
    // The scaled side is rounded by roundHalfEven; for example, 640 at zoom 150 gives 960.
    return roundHalfEven(double(side) * zoom / 100.0);
}

// One side governs: it becomes the area's side and the other follows, truncated.
QSize fitGoverningSide(const QSize &zoomedSize, const QSize &area, bool byWidth, const VideoFitInput &input)
{
    const int size = byWidth ? zoomedSize.width() : zoomedSize.height();
    const int other = byWidth ? zoomedSize.height() : zoomedSize.width();
    const int areaSide = byWidth ? area.width() : area.height();
    const bool larger = size > areaSide;
    // The zoomed size is kept as it is when the fit is not permitted in that direction. It is also
    // kept when the governing side is 0 or less, which keeps the division below from dividing by
    // zero.
    if (!((larger && input.shrinkToFit) || (!larger && input.stretchToFit)) || size <= 0)
        return zoomedSize;
    // Widening to qint64 keeps the product from overflowing int. For example, 960×540 fitted by
    // width into an area 798 wide gives a height of 540 × 798 / 960 = 448 (truncated).
    const int follow = int(qint64(other) * areaSide / size);
    return byWidth ? QSize(areaSide, follow) : QSize(follow, areaSide);
}

int placeCoordinate(int size, int areaSide, int border, int screenSide, bool center)
{
    int pos = border;
    if (center && size < areaSide)
        pos = roundHalfEven(areaSide / 2.0 - size / 2.0);
    if (pos < border || pos > screenSide)
        pos = border;
    return pos;
}

int limitSide(int side, int areaSide)
{
    // A negative side, or one beyond 30000, is replaced by the area's side.
    return (side < 0 || side > MaxVideoSide) ? areaSide : side;
}

} // namespace

VideoFitResult fitVideo(const VideoFitInput &input)
{
    const QSize area(qMax(0, input.panel.width() - 2 * input.border), qMax(0, input.panel.height() - 2 * input.border));
    VideoFitResult result;
    result.zoom = input.zoom;
    if (input.video.width() <= 0 || input.video.height() <= 0) {
        result.rect = QRect(QPoint(input.border, input.border), area);
        return result;
    }

    const QSize zoomedSize(zoomed(input.video.width(), input.zoom), zoomed(input.video.height(), input.zoom));
    // Cross-multiplying compares the aspect ratios without dividing. For 960×540 against a 798×598
    // area, 960 × 598 = 574080 exceeds 798 × 540 = 430920, so the width governs.
    const bool relativelyWider =
        qint64(zoomedSize.width()) * area.height() > qint64(area.width()) * zoomedSize.height();
    QSize size = fitGoverningSide(zoomedSize, area, relativelyWider, input);
    size = QSize(limitSide(size.width(), area.width()), limitSide(size.height(), area.height()));

    const int x = placeCoordinate(size.width(), area.width(), input.border, input.screen.width(), input.center);
    const int y = placeCoordinate(size.height(), area.height(), input.border, input.screen.height(), input.center);
    result.rect = QRect(QPoint(x, y), size);
    // The zoom is recomputed from the final width and truncated: a 640-wide video shown 798 wide
    // gives 124.
    result.zoom = size.width() * 100 / input.video.width();
    return result;
}

bool videoHasPicture(const QSize &naturalSize)
{
    return naturalSize.width() >= 3;
}
