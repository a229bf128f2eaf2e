// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagescenerenderer.h"

#include <QPainter>

#include "base/pagegeometry.h"
#include "page/backgroundpainter.h"
#include "page/bindingstrip.h"
#include "page/pageedges.h"
#include "page/placeholders.h"

PageMetrics pageSurfaceMetrics(const QSize &surfaceSize, const BindingStrip *strip)
{
    PageMetrics m;
    m.totalWidth = surfaceSize.width();
    m.height = surfaceSize.height();
    // Without a strip, the left border is taken as 1 pixel wide.
    m.leftBorderWidth = strip ? strip->width() : 1;
    return m;
}

void paintPageSurface(QPainter &painter, const PageSurfaceScene &scene, const QSize &size)
{
    if (size.isEmpty())
        return;
    painter.save();
    // The clip keeps the background, strip and page number inside the surface, and save/restore
    // removes it afterwards.
    painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    if (scene.background)
        scene.background->paint(painter, size);
    // The layers go in order: background first, strip at the origin over it, page number on top.
    if (scene.bindingStrip && !scene.bindingStrip->image().isNull())
        painter.drawImage(0, 0, scene.bindingStrip->image());
    // Without an expander the label text is expanded with an empty one.
    const PlaceholderExpander noPlaceholders;
    const PageNumberLabel label =
        layOutPageNumber(scene.pageNumber, scene.pageContext, pageSurfaceMetrics(size, scene.bindingStrip),
                         scene.placeholders ? *scene.placeholders : noPlaceholders);
    paintPageNumber(painter, label);
    painter.restore();
}

QImage renderPageSurface(const PageSurfaceScene &scene, const QSize &size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    // Filling with white first means a scene without a background still gives a defined image.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPageSurface(painter, scene, size);
    return image;
}

PageAreaLayout paintPageArea(QPainter &painter, const PageAreaScene &scene, const QSize &containerSize)
{
    const BindingStrip *strip = scene.surface.bindingStrip;
    // Without a strip the edge width is 0, so the layout's edge rectangles are empty and draw
    // nothing.
    const int edgeWidth = strip ? strip->edgeWidth() : 0;
    const PageAreaLayout layout = layOutPageArea(containerSize, scene.lock, edgeWidth);
    // The container covers the whole client area and is filled first; every other part is painted
    // over it.
    painter.fillRect(layout.container, scene.albumBackground);
    paintPageAreaParts(painter, scene, layout);
    return layout;
}

void paintPageAreaParts(QPainter &painter, const PageAreaScene &scene, const PageAreaLayout &layout)
{
    // The frame is filled black, and the surface painted inside it leaves a FrameWidth border
    // showing.
    painter.fillRect(layout.frame, Qt::black);
    if (!layout.surface.isEmpty()) {
        painter.save();
        // Translating lets the surface paint in its own coordinates, starting at (0, 0).
        painter.translate(layout.surface.topLeft());
        paintPageSurface(painter, scene.surface, layout.surface.size());
        painter.restore();
    }
    paintPageEdges(painter, scene, layout);
}

void paintPageEdges(QPainter &painter, const PageAreaScene &scene, const PageAreaLayout &layout)
{
    PageEdgeStyle style;
    style.background = scene.albumBackground;
    // For example, 10 pages with page 3 on display give 6 remaining pages of staircase.
    style.remainingPages = PageEdges::remainingPages(scene.pageCount, scene.surface.pageContext.currentPage);
    // The bottom edge turns its lines up where the right edge begins, so it needs this width.
    style.rightEdgeWidth = layout.rightEdge.width();
    const QRect &b = layout.bottomEdge, &r = layout.rightEdge;
    drawBottomBorder(painter, b.x(), b.y(), b.width(), b.height(), style);
    drawRightBorder(painter, r.x(), r.y(), r.width(), r.height(), style);
}

QImage renderPageArea(const PageAreaScene &scene, const QSize &containerSize)
{
    if (containerSize.isEmpty())
        return QImage();
    // No fill is needed here: paintPageArea fills the container rectangle, which is the whole
    // image.
    QImage image(containerSize, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPageArea(painter, scene, containerSize);
    return image;
}
