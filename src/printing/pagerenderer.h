// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include "page/pagelayout.h"
#include "page/pagescene.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/imageindex.h"

class AlbumDocument;
class MessageService;
class QPainter;

/**
 * Draws album pages as the window shows them, for printers, PDF files,
 * page images and thumbnails: its own page scene, loaded with a page of the
 * album, painted with QPainter onto any device at any size. Text and shapes
 * go to the device as drawing commands, so they stay sharp (and vector in a
 * PDF); pictures are drawn anew at the device's scale. The page on display
 * in the window is never touched.
 */
class PageRenderer
{
public:
    /** A renderer for pages of @p album on a page surface of @p surfaceSize. */
    PageRenderer(const AlbumDocument &album, const QSize &surfaceSize);

    /** Objects built for a printer or a file get the best picture quality. */
    void setPrinting(bool printing);
    /** Leaves out the binding strip and the page edges; takes effect with the next openPage(). */
    void setEdgesHidden(bool hidden);
    /** Leaves out the page backgrounds (white paper shows). */
    void setBackgroundHidden(bool hidden) { m_backgroundHidden = hidden; }

    /**
     * Loads page @p page (the back cover is the line count). False, with the
     * reason in @p error, when the page file cannot be read; the page then
     * shows its background only.
     */
    bool openPage(int page, QString *error = nullptr);
    int pageIndex() const { return m_scene.pageIndex(); }
    const PageScene &scene() const { return m_scene; }

    QSize surfaceSize() const { return m_surfaceSize; }
    /** The page area around the surface: black frame and page edges, at the origin. */
    PageAreaLayout areaLayout() const;
    /** The main page area's full size (surface, frame and edges). */
    QSize areaSize() const { return areaLayout().pageArea.size(); }

    /**
     * Paints the page area into @p target (painter coordinates), scaled in
     * both directions as the rectangle says. A picture that comes out larger
     * than on the screen, at the same scale both ways, is drawn anew at
     * 1/@p pixelReplication of the device's resolution instead of being
     * enlarged (PrintPagePanel).
     */
    void paintArea(QPainter &painter, const QRectF &target, int pixelReplication = 1) const;
    /** Paints the page surface alone into @p target, as paintArea does. */
    void paintSurface(QPainter &painter, const QRectF &target, int pixelReplication = 1) const;

    /** The page area as a picture of @p size (its full size when empty) (RenderPageToBitmap). */
    QImage renderArea(const QSize &size = {}) const;
    /** The page surface as a picture of @p size (its full size when empty) (RenderPageToBitmap). */
    QImage renderSurface(const QSize &size = {}) const;

    /**
     * Writes the page area at @p size (its full size when empty) to
     * @p fileName, in the format its extension names, JPEG at @p jpegQuality.
     * A failure is shown as "HTML Save Error: " and the reason, and gives
     * false (CreateImagePage).
     */
    bool createImagePage(const QString &fileName, const QSize &size, int jpegQuality, MessageService &messages) const;

private:
    void paintSurfaceContent(QPainter &painter, int pixelReplication) const;
    PageSurfaceScene surfaceScene() const;

    const AlbumDocument &m_album;
    QSize m_surfaceSize;
    // Image indexes on printed pages show their thumbnails: the renderer
    // gathers the album's pictures and decodes them itself, off the window's
    // caches, so it may run on any thread.
    ImageIndex m_imageIndex;
    AlbumImageIndexProvider m_imageIndexProvider{m_imageIndex, AlbumImageIndexProvider::Pictures::DecodeAtOnce};
    PageScene m_scene;
    bool m_backgroundHidden = false;
};
