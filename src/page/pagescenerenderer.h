// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include "page/pagelayout.h"
#include "page/pagenumber.h"

class BindingStrip;
class PageBackgroundPainter;
class PlaceholderExpander;
class QPainter;
struct PageMetrics;

/**
 * What an empty page surface shows. The pointers refer to the page view's
 * own objects and are not owned; a null pointer leaves that part out.
 */
struct PageSurfaceScene {
    const PageBackgroundPainter *background = nullptr;
    const BindingStrip *bindingStrip = nullptr;
    const PlaceholderExpander *placeholders = nullptr;
    PageNumberSettings pageNumber;
    PageNumberContext pageContext;
};

/** What the page area shows around the surface. */
struct PageAreaScene {
    PageSurfaceScene surface;
    QColor albumBackground = QColor(128, 128, 128);  ///< AlbumBGColor
    AlbumSizeLock lock;
    int pageCount = 0;  ///< pages that can be viewed, back cover included; the edges show those after the current one
};

/** The page metrics of a surface of @p surfaceSize with @p strip on its left (1 pixel without one) (PageSurfaceMetrics). */
PageMetrics pageSurfaceMetrics(const QSize &surfaceSize, const BindingStrip *strip);

/**
 * Paints an empty page surface of @p size at the painter's origin: the
 * background, the binding strip on the left and the page number. The window
 * and the page renderer both draw through this, so they show the same
 * picture; page objects go on top (PaintPageSurface).
 */
void paintPageSurface(QPainter &painter, const PageSurfaceScene &scene, const QSize &size);

/** The empty page surface as an image (RenderPageSurface). */
QImage renderPageSurface(const PageSurfaceScene &scene, const QSize &size);

/**
 * Paints the whole album view of @p containerSize at the painter's origin:
 * the album background colour, the page area placed by the lock, the black
 * frame, the page surface and the stacked page edges. Returns the layout used,
 * so that objects can be painted on the surface afterwards (PaintPageArea).
 */
PageAreaLayout paintPageArea(QPainter &painter, const PageAreaScene &scene, const QSize &containerSize);

/**
 * Paints the parts of a laid-out page area without the container around it:
 * the frame, the page surface and the page edges over the album background
 * colour (PaintPageAreaParts).
 */
void paintPageAreaParts(QPainter &painter, const PageAreaScene &scene, const PageAreaLayout &layout);

/** Paints the stacked page edges of a laid-out page area (PaintPageEdges). */
void paintPageEdges(QPainter &painter, const PageAreaScene &scene, const PageAreaLayout &layout);

/** The album view as an image (RenderPageArea). */
QImage renderPageArea(const PageAreaScene &scene, const QSize &containerSize);
