// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pagerenderer.h"

#include <QPainter>

#include <cmath>

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "page/objects/picture/pictureobject.h"
#include "storage/albumdocument.h"

namespace {

/** Paints the objects; pictures enlarged on the device are drawn anew at the device's scale. */
void paintObjects(QPainter &painter, const PageObjectList &objects, int pixelReplication)
{
    // The device transform includes every scale set by the callers, such as paintArea's fit to its
    // target.
    const QTransform device = painter.deviceTransform();
    // uniform holds when the transform is at most a scale with x and y factors equal within 1e-6;
    // rotated, sheared or unevenly stretched painting never takes the redraw path.
    const bool uniform = device.type() <= QTransform::TxScale && std::abs(device.m11() - device.m22()) < 1e-6;
    // Device pixels per page unit divided by the replication factor, which is taken as at least 1;
    // for example, m11 4.0 with pixelReplication 2 gives 2.0, so a 100 by 50 picture is redrawn at
    // 200 by 100.
    const double scale = device.m11() / std::max(pixelReplication, 1);
    for (const auto &object : objects) {
        const QRect geometry = object->geometry();
        if (geometry.isEmpty() || !object->shownOnPage())
            continue;
        painter.save();
        // Intersecting keeps each object inside its own rectangle and inside the surface clip its
        // caller set.
        painter.setClipRect(geometry, Qt::IntersectClip);
        const QSize redrawn(int(std::lround(geometry.width() * scale)), int(std::lround(geometry.height() * scale)));
        // Only pictures, and only when enlarged: paint is asked for the larger redrawn size at the
        // origin, and the inverse scale shrinks it back onto the geometry, so its detail reaches
        // the device's resolution.
        if (uniform && scale > 1.0 && dynamic_cast<const PictureObject *>(object.get())) {
            painter.translate(geometry.topLeft());
            painter.scale(double(geometry.width()) / redrawn.width(), double(geometry.height()) / redrawn.height());
            object->paint(painter, QRect(QPoint(0, 0), redrawn));
        } else {
            object->paint(painter, geometry);
        }
        painter.restore();
    }
}

} // namespace

// The image index provider is given the album before the scene's settings point at it; the scene
// then gets the album and the surface height.
PageRenderer::PageRenderer(const AlbumDocument &album, const QSize &surfaceSize)
    : m_album(album)
    , m_surfaceSize(surfaceSize)
{
    m_imageIndexProvider.setAlbum(&album);
    PageObjectContext settings = m_scene.objectSettings();
    settings.imageIndex = &m_imageIndexProvider;
    m_scene.setObjectSettings(settings);
    m_scene.setAlbum(&album, surfaceSize.height());
}

void PageRenderer::setPrinting(bool printing)
{
    PageObjectContext settings = m_scene.objectSettings();
    settings.printing = printing;
    // Printing raises displayQuality to 2; turning printing off keeps whatever quality the
    // settings already had.
    if (printing)
        settings.displayQuality = 2;
    m_scene.setObjectSettings(settings);
}

void PageRenderer::setEdgesHidden(bool hidden)
{
    m_scene.setEdgesHidden(hidden);
}

bool PageRenderer::openPage(int page, QString *error)
{
    const PageList &pages = m_album.pages();
    // The back cover's index equals the line count; its file name is looked up as index 0, while
    // the scene is told it is the back cover.
    const bool backCover = page == pages.lineCount() && m_album.record().hasBackCover;
    const QString file = pages.albumPageFileName(backCover ? 0 : page, true, m_album.record().projectFolder);
    const PageReadResult read = m_scene.loadPage(file, page, backCover, m_surfaceSize);
    // error is optional; the scene's error string is copied only when a pointer was given.
    if (!read.ok() && error)
        *error = read.errorString;
    return read.ok();
}

PageAreaLayout PageRenderer::areaLayout() const
{
    // The edge width comes from the scene's binding strip; the area is the surface plus two frame
    // widths plus one edge width in each direction.
    const int edge = m_scene.bindingStrip().edgeWidth();
    const int frame = 2 * PageAreaMetrics::FrameWidth;
    return layOutPageAreaParts(QRect(0, 0, m_surfaceSize.width() + frame + edge,
                                     m_surfaceSize.height() + frame + edge),
                               edge);
}

PageSurfaceScene PageRenderer::surfaceScene() const
{
    PageSurfaceScene scene = m_scene.surfaceScene();
    // Clearing the background touches only this local copy of the surface scene, so the loaded
    // page keeps its own.
    if (m_backgroundHidden)
        scene.background = nullptr;
    return scene;
}

void PageRenderer::paintSurfaceContent(QPainter &painter, int pixelReplication) const
{
    painter.save();
    // The clip and the white fill keep content within the surface and leave white paper where the
    // background is hidden.
    painter.setClipRect(QRect(QPoint(0, 0), m_surfaceSize), Qt::IntersectClip);
    painter.fillRect(QRect(QPoint(0, 0), m_surfaceSize), Qt::white);
    paintPageSurface(painter, surfaceScene(), m_surfaceSize);
    paintObjects(painter, m_scene.objects(), pixelReplication);
    painter.restore();
}

void PageRenderer::paintArea(QPainter &painter, const QRectF &target, int pixelReplication) const
{
    const PageAreaLayout layout = areaLayout();
    // An empty layout or target paints nothing, which also keeps the scale below from dividing by
    // zero.
    if (layout.pageArea.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Maps the page area's units onto the target separately in x and y; for example, a 1000-wide
    // area in a 2000-wide target gives 2.0, which paintObjects then reads from the device
    // transform.
    painter.scale(target.width() / layout.pageArea.width(), target.height() / layout.pageArea.height());
    painter.setClipRect(layout.pageArea, Qt::IntersectClip);
    const PageAreaScene area = m_scene.areaScene();
    // The corner beside the edges shows the album's colour, as in the window.
    painter.fillRect(layout.pageArea, area.albumBackground);
    // The frame is filled black and the edges painted over the layout, then the origin moves to
    // the surface corner so the surface content paints in its own coordinates.
    painter.fillRect(layout.frame, Qt::black);
    paintPageEdges(painter, area, layout);
    painter.translate(layout.surface.topLeft());
    paintSurfaceContent(painter, pixelReplication);
    painter.restore();
}

void PageRenderer::paintSurface(QPainter &painter, const QRectF &target, int pixelReplication) const
{
    if (m_surfaceSize.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_surfaceSize.width(), target.height() / m_surfaceSize.height());
    paintSurfaceContent(painter, pixelReplication);
    painter.restore();
}

QImage PageRenderer::renderArea(const QSize &size) const
{
    // An empty size means the full area size; if that is empty too, a null image is returned.
    const QSize s = size.isEmpty() ? areaSize() : size;
    if (s.isEmpty())
        return QImage();
    // The format has no alpha, and the white fill makes any part left unpainted come out white.
    QImage image(s, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintArea(painter, QRectF(QPointF(0, 0), QSizeF(s)));
    return image;
}

QImage PageRenderer::renderSurface(const QSize &size) const
{
    // Same rule as renderArea, with the surface size as the default.
    const QSize s = size.isEmpty() ? m_surfaceSize : size;
    if (s.isEmpty())
        return QImage();
    QImage image(s, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSurface(painter, QRectF(QPointF(0, 0), QSizeF(s)));
    return image;
}

bool PageRenderer::createImagePage(const QString &fileName, const QSize &size, int jpegQuality,
                                   MessageService &messages) const
{
    // A null image from an empty size fails with the default error text, the same message path as
    // a failed save.
    const QImage image = renderArea(size);
    QString error = QStringLiteral("Output current page failed");
    if (!image.isNull() && ImageService().saveBitmap(image, fileName, false, jpegQuality, &error))
        return true;
    messages.warning(QStringLiteral("HTML Save Error: ") + error);
    return false;
}
