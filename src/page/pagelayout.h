// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

/** The album's page area lock (LockAlbumSizeWidth, LockAlbumSizeHeight). */
struct AlbumSizeLock {
    int width = 0;   ///< > 0: fixed width; <= 0 (height not 0): the height is a proportion of 100
    int height = 0;

    bool isFree() const { return width == 0 && height == 0; }
};

/** Fixed measures of the nesting around the page surface. */
namespace PageAreaMetrics {
constexpr int ContainerBorderWidth = 5;  ///< frame of album background colour around a free page area
constexpr int ProportionMargin = 8;      ///< margin kept around a page area locked to a proportion
constexpr int FrameWidth = 1;            ///< black frame around the page surface
} // namespace PageAreaMetrics

/**
 * Every rectangle of the page area, in the coordinates of the container's
 * client area (the window part that shows the album).
 */
struct PageAreaLayout {
    QRect container;      ///< the container, album background colour
    QRect pageArea;       ///< the page area: surface, frame and edges
    QRect bottomEdge;     ///< stacked page edges below the page, full page area width
    QRect rightEdge;      ///< stacked page edges right of the page, above the bottom edge
    QRect frame;          ///< the surface with its black frame
    QRect surface;        ///< the page surface

    friend bool operator==(const PageAreaLayout &, const PageAreaLayout &) = default;
};

/**
 * The page area inside a container of @p container, always within the
 * container's 5-pixel border: the whole area inside the border when free;
 * the largest 100 : height box inside a further 8-pixel margin, centred, when
 * locked to a proportion; the fixed size, shrunk to fit the area inside the
 * border but never enlarged, centred there, when locked to a size. A
 * lock with a height of 0 or less (other than the free 0, 0) cannot give a
 * page and is treated as free (AlbumPageAreaRect).
 */
QRect albumPageAreaRect(const QSize &container, const AlbumSizeLock &lock);

/** The parts inside a page area at @p pageArea with page edges @p edgeWidth wide (0 without edges) (LayOutPageAreaParts). */
PageAreaLayout layOutPageAreaParts(const QRect &pageArea, int edgeWidth);

/** albumPageAreaRect followed by layOutPageAreaParts (LayOutPageArea). */
PageAreaLayout layOutPageArea(const QSize &container, const AlbumSizeLock &lock, int edgeWidth);
