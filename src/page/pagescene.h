// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <functional>

#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "page/backgroundloader.h"
#include "page/backgroundpainter.h"
#include "page/bindingstrip.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/pagescenerenderer.h"
#include "page/pictureprefetcher.h"
#include "page/placeholders.h"
#include "storage/pagereader.h"

class AlbumDocument;

/**
 * What the page surface shows for the open album and page: the binding
 * strip and page edges of the album, the page's background and page number
 * and the page's objects. The window and the headless page renderer
 * both build their picture from this.
 */
class PageScene
{
public:
    explicit PageScene(const ImageFileLoader &loader = loadImageFile);

    /**
     * What the page's objects are built with besides the album and the page:
     * display quality, printing, the application folder, warnings. The
     * metrics, album, image service and placeholders are filled in by the scene.
     */
    void setObjectSettings(const PageObjectContext &settings) { m_objectSettings = settings; }
    const PageObjectContext &objectSettings() const { return m_objectSettings; }

    /** Takes over an album's binding strip, default backgrounds and page number settings. */
    void setAlbum(const AlbumDocument *album, int screenHeight);
    /**
     * Hides the binding strip and page edges (as NoEdgeGraphics does) or
     * brings back the album's own; pages loaded afterwards are placed for it.
     */
    void setEdgesHidden(bool hidden);
    /** Clears the page: no objects, the album's default background. */
    void reset();
    /**
     * Reads a page file for a surface of @p surfaceSize and applies its
     * background and page number. The back cover shows the cover file's
     * background without its objects.
     */
    PageReadResult loadPage(const QString &path, int pageIndex, bool isBackCover, const QSize &surfaceSize);
    /** Hears (object, object count) while loadPage() builds the page's objects. */
    void setLoadProgress(std::function<void(int, int)> progress) { m_loadProgress = std::move(progress); }

    /**
     * Draws the pictures of page @p pageIndex in the background for a surface
     * of @p surfaceSize, so that opening it next finds them ready. Loading any
     * page or another album drops what has not begun. Pages outside the album
     * and the back cover (no objects) have nothing to prepare.
     */
    void prefetchPage(int pageIndex, const QSize &surfaceSize);
    void cancelPrefetch() { m_prefetcher.cancel(); }
    /** Waits for the pictures being prepared (tests, benchmarks). */
    void waitForPrefetch() { m_prefetcher.waitForDone(); }
    const ProcessedImageCache &imageCache() const { return m_imageCache; }

    const PageRecord &page() const { return m_page; }
    /** The objects of the loaded page, in creation order. */
    const PageObjectList &objects() const { return m_objects; }
    const ImageService &imageService() const { return m_images; }
    int pageIndex() const { return m_pageIndex; }
    PageMetrics metrics(const QSize &surfaceSize) const;
    PageSurfaceScene surfaceScene() const;
    PageAreaScene areaScene() const;
    const BindingStrip &bindingStrip() const { return m_strip; }

private:
    void applyBackground(const PageBackground &record, bool isCover);
    void buildObjects(const QSize &surfaceSize);
    PageObjectContext objectContext(const QSize &surfaceSize, const QList<ObjectRecord> &records);

    ImageFileLoader m_loader;
    const AlbumDocument *m_album = nullptr;
    BindingStrip m_strip;
    PageBackgroundPainter m_background;
    PlaceholderExpander m_placeholders;
    AlbumBackgroundDefaults m_defaults;
    PageRecord m_page;
    PageObjectContext m_objectSettings;
    ImageService m_images;
    ProcessedImageCache m_imageCache;
    PageObjectList m_objects;
    int m_pageIndex = 0;
    int m_screenHeight = 0;
    bool m_showPageNumber = true;
    std::function<void(int, int)> m_loadProgress;
    // Last: its workers draw with the image service and the cache above, so it goes first.
    PicturePrefetcher m_prefetcher{&m_images, &m_imageCache};
};
