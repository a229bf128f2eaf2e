// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagescene.h"

#include "page/objects/pageobjectbuilder.h"
#include "page/objects/picture/pictureobject.h"
#include "page/objects/text/imagefacts.h"
#include "storage/albumdocument.h"

namespace {
// Enough for the decorated pictures of a few pages at screen size.
constexpr qint64 ProcessedImageBudget = 96LL * 1024 * 1024;
}

PageScene::PageScene(const ImageFileLoader &loader)
    : m_loader(loader)
    , m_imageCache(ProcessedImageBudget)
{
    // The provider is built on m_images, which lives as long as this scene.
    m_placeholders.setImageFactsProvider(makeImageFactsProvider(m_images));
}

void PageScene::setAlbum(const AlbumDocument *album, int screenHeight)
{
    // Workers use the image service and the cache, so they are stopped and awaited before the
    // cache is cleared and the album pointer changes.
    m_prefetcher.cancel();
    m_prefetcher.waitForDone();
    m_album = album;
    m_screenHeight = screenHeight;
    m_objects.clear();
    m_imageCache.clear();
    m_page = PageRecord{};
    m_pageIndex = 0;
    // With no album the page and objects are empty, but the strip, background and placeholders
    // keep their last state.
    if (!album)
        return;
    const AlbumRecord &r = album->record();
    m_strip.load(BindingSettings{r.leftBorder, r.borderWidth, r.noEdgeGraphics}, album->resolver(), m_loader,
                 screenHeight);
    m_defaults = AlbumBackgroundDefaults{r.coverBackground, r.pageBackground};
    // An empty page record with the cover flag set gives the album's default cover background
    // until a page is loaded.
    applyBackground(PageBackground{}, true);
    setAlbumPlaceholders(m_placeholders, r);
}

void PageScene::setEdgesHidden(bool hidden)
{
    if (!m_album)
        return;
    const AlbumRecord &r = m_album->record();
    // hidden is ORed with the album's own flag, so it can hide edges but never show edges the
    // album turns off. Only the strip is reloaded; the objects already built are not rebuilt.
    m_strip.load(BindingSettings{r.leftBorder, r.borderWidth, r.noEdgeGraphics || hidden}, m_album->resolver(),
                 m_loader, m_screenHeight);
}

void PageScene::applyBackground(const PageBackground &record, bool isCover)
{
    if (m_album)
        loadPageBackground(record, isCover, m_defaults, m_album->resolver(), m_loader, m_background);
}

void PageScene::reset()
{
    m_objects.clear();
    m_page = PageRecord{};
}

PageMetrics PageScene::metrics(const QSize &surfaceSize) const
{
    return pageSurfaceMetrics(surfaceSize, &m_strip);
}

PageReadResult PageScene::loadPage(const QString &path, int pageIndex, bool isBackCover, const QSize &surfaceSize)
{
    // Pending prefetch work is dropped here without waiting, unlike setAlbum.
    m_prefetcher.cancel();
    m_objects.clear();
    m_page = PageRecord{};
    m_pageIndex = pageIndex;
    if (!m_album)
        return {};
    PageReadContext context = m_album->pageReadContext(metrics(surfaceSize));
    // The back cover reads the file only for its background.
    context.readObjects = !isBackCover;
    PageReadResult result = PageReader(context).readFile(path);
    // A failed read still gives a usable page: page number shown, default background, placeholders
    // set, and objects built from the empty record.
    if (result.ok()) {
        m_page = result.page;
        m_showPageNumber = m_page.settings.showPageNumber;
        applyBackground(m_page.settings.background, pageIndex == 0 || isBackCover);
    } else {
        m_showPageNumber = true;
        applyBackground(PageBackground{}, pageIndex == 0 || isBackCover);
    }
    const PageList &pages = m_album->pages();
    // The chapter provider below captures pages by value, so it holds its own copy of the page
    // list rather than the album's.
    setPagePlaceholders(m_placeholders, PagePlaceholderValues{pageIndex, pages.lineCount() - 1,
                                                               pages.displayName(pageIndex, false, false)});
    // Looked up only for texts that show it: it walks back through the page list.
    m_placeholders.setProvider(Placeholder::ChapterName,
                               [pages, pageIndex] { return findChapterName(pages, pageIndex); });
    // Objects are built last because their texts expand the placeholders set above.
    buildObjects(surfaceSize);
    return result;
}

PageObjectContext PageScene::objectContext(const QSize &surfaceSize, const QList<ObjectRecord> &records)
{
    // This starts from the caller's settings and then overwrites the fields the scene owns. It
    // dereferences m_album, so callers must check it first, as loadPage and prefetchPage do. The
    // program warning stays on only when both the settings and the album ask for it.
    PageObjectContext context = m_objectSettings;
    context.metrics = metrics(surfaceSize);
    context.album = &m_album->record();
    context.images = &m_images;
    context.imageCache = &m_imageCache;
    context.placeholders = &m_placeholders;
    context.pages = &m_album->pages();
    context.pageIndex = m_pageIndex;
    context.referenceCandidates = referenceCandidates(records);
    context.antiAliasedFonts = m_album->record().antiAliasedFonts;
    context.runProgramWarning = m_objectSettings.runProgramWarning && m_album->record().virusWarning;
    return context;
}

void PageScene::prefetchPage(int pageIndex, const QSize &surfaceSize)
{
    m_prefetcher.cancel();
    // Any earlier prefetch has already been cancelled, so an early return leaves nothing queued.
    if (!m_album || surfaceSize.isEmpty())
        return;
    const PageList &pages = m_album->pages();
    // The back cover (index = line count) shows no objects.
    if (pageIndex < 0 || pageIndex >= pages.lineCount())
        return;
    // An empty file name means the page has no file to read.
    const QString file = pages.albumPageFileName(pageIndex, true, m_album->record().projectFolder);
    if (file.isEmpty())
        return;
    // The page file is read here, in the calling thread; only the picture jobs go to the
    // prefetcher.
    const PageReadResult read = PageReader(m_album->pageReadContext(metrics(surfaceSize))).readFile(file);
    if (!read.ok())
        return;
    const PageObjectContext context = objectContext(surfaceSize, read.page.objects);
    // Half the cache at most, so the pictures of the page on display stay in it.
    m_prefetcher.prefetch(PictureObject::pictureJobs(read.page.objects, context), m_imageCache.byteBudget() / 2);
}

void PageScene::buildObjects(const QSize &surfaceSize)
{
    // The context must exist before preparePictures, which decodes with its image service and
    // cache.
    PageObjectContext context = objectContext(surfaceSize, m_page.objects);
    // Pictures are decoded side by side first; building then finds them finished.
    PictureObject::preparePictures(m_page.objects, context);
    buildPageObjects(m_objects, m_page.objects, context, m_loadProgress);
}

PageSurfaceScene PageScene::surfaceScene() const
{
    PageSurfaceScene scene;
    // These point into this PageScene, so the scene must outlive the returned value.
    scene.background = &m_background;
    scene.bindingStrip = &m_strip;
    scene.placeholders = &m_placeholders;
    if (m_album) {
        // Without an album, the page number keeps default settings and context.
        scene.pageNumber = m_album->record().pageNumber;
        scene.pageContext = PageNumberContext{m_pageIndex, m_album->pages().lineCount(), m_showPageNumber};
    }
    return scene;
}

PageAreaScene PageScene::areaScene() const
{
    PageAreaScene scene;
    scene.surface = surfaceScene();
    if (m_album) {
        const AlbumRecord &r = m_album->record();
        scene.albumBackground = r.bgColor.toQColor();
        scene.lock = AlbumSizeLock{r.lockedSize.width(), r.lockedSize.height()};
        // The count includes the back cover when the album has one; it feeds the page-edge
        // staircase.
        scene.pageCount = m_album->pages().albumPageCount(true, r.hasBackCover);
    }
    return scene;
}
