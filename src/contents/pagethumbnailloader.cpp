// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/pagethumbnailloader.h"

#include <limits>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QThread>

#include "printing/pagerenderer.h"
#include "printing/pagethumbnailcache.h"
#include "printing/pagethumbnails.h"
#include "storage/albumdocument.h"

namespace {

QImage readThumbnail(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(false);
    // A stray large picture under a thumbnail's name is shrunk while decoding.
    const QSize size = reader.size();
    // Pictures larger than twice the thumbnail size are scaled down during decoding to fit that
    // box, keeping their aspect ratio.
    const QSize box(PageThumbnails::Width * 2, PageThumbnails::Height * 2);
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

QImage drawThumbnail(const AlbumDocument &album, const QSize &surfaceSize, int page)
{
    PageRenderer renderer(album, surfaceSize);
    // A page that cannot be opened or rendered gives a null image, which deliver() records as
    // failed.
    if (!renderer.openPage(page))
        return {};
    const QImage surface = renderer.renderSurface();
    if (surface.isNull())
        return {};
    return surface.scaled(PageThumbnails::Width, PageThumbnails::Height, Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

/**
 * Written beside its place and renamed, so that a half-written file is never
 * taken for a thumbnail; true when the file was written.
 */
bool keepInCache(const QImage &image, const QString &fileName)
{
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).path()))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() puts the finished file in place; on a failed save the partly written data is
    // dropped.
    if (image.save(&file, "JPEG", PageThumbnails::JpegQuality))
        return file.commit();
    file.cancelWriting();
    return false;
}

} // namespace

// The job holds its own shared pointer to the album copy, so drawing on the pool thread can go on
// after clear() or setAlbum() drop the loader's pointer.
struct PageThumbnailLoader::Job {
    std::shared_ptr<const AlbumDocument> album;
    QString cacheFolder;
    QSize surfaceSize;
    int page = -1;

    /** The thumbnail; @p kept tells whether a new file went into the cache. */
    QImage run(bool *kept) const
    {
        *kept = false;
        const PageThumbnails thumbnails(*album, cacheFolder, surfaceSize);
        const QString existing = thumbnails.pageThumbnail(page, false);
        // An existing thumbnail file is used when it can be read; an unreadable one falls through
        // to drawing the page.
        if (!existing.isEmpty() && QFileInfo(existing).isFile()) {
            const QImage image = readThumbnail(existing);
            if (!image.isNull())
                return image;
        }
        const QImage drawn = drawThumbnail(*album, surfaceSize, page);
        if (!drawn.isNull())
            *kept = keepInCache(drawn, thumbnails.fallbackFileName(page));
        return drawn;
    }
};

PageThumbnailLoader::PageThumbnailLoader(QObject *parent)
    : QObject(parent)
    , m_cacheLimit(PageThumbnailCache::DefaultLimitBytes)
{
    // One page at a time: the page on display and its pictures come first.
    m_pool.setMaxThreadCount(1);
    // With a single thread, a pruning job can never run at the same time as a thumbnail job.
    m_pool.setThreadPriority(QThread::LowPriority);
}

PageThumbnailLoader::~PageThumbnailLoader()
{
    // Raising the generation makes the running job skip delivery; the wait is needed because the
    // job captures this.
    ++*m_generation;
    m_pool.clear();
    m_pool.waitForDone();
}

void PageThumbnailLoader::setAlbum(const AlbumDocument &album, const QString &cacheFolder, const QSize &surfaceSize)
{
    clear();
    m_album = std::make_shared<const AlbumDocument>(album);
    m_cacheFolder = cacheFolder;
    // An empty surface size falls back to 800 x 600.
    m_surfaceSize = surfaceSize.isEmpty() ? QSize(800, 600) : surfaceSize;
    schedulePrune();
}

void PageThumbnailLoader::schedulePrune()
{
    if (m_cacheFolder.isEmpty())
        return;
    *m_keptSincePrune = 0;
    // On the pool's one thread, so that it never meets a thumbnail being written here.
    m_pool.start([folder = m_cacheFolder, limit = m_cacheLimit] { PageThumbnailCache::prune(folder, limit); },
                 std::numeric_limits<int>::max());
}

void PageThumbnailLoader::clear()
{
    // Queued jobs are removed, and a job already running finds the generation changed, so none of
    // its results reach the cleared maps.
    ++*m_generation;
    m_pool.clear();
    m_album.reset();
    m_states.clear();
    m_images.clear();
}

void PageThumbnailLoader::request(int page)
{
    // Each page is started at most once per album; a failed page is not tried again until clear()
    // or setAlbum().
    if (!m_album || page < 0 || page >= m_album->pages().lineCount() || state(page) != State::Unknown)
        return;
    m_states.insert(page, State::Pending);
    const Job job{m_album, m_cacheFolder, m_surfaceSize, page};
    const quint64 generation = *m_generation;
    const std::shared_ptr<std::atomic<quint64>> current = m_generation;
    m_pool.start(
        [this, job, generation, current, kept = m_keptSincePrune, limit = m_cacheLimit] {
            // The generation is checked before the work and again after it, so a job started for
            // an album that was replaced meanwhile neither draws for nothing nor delivers.
            if (*current != generation)
                return;
            bool keptOne = false;
            const QImage image = job.run(&keptOne);
            // The counter is shared with schedulePrune, which resets it; every PruneEvery-th file
            // kept (64) prunes the cache on this same thread.
            if (keptOne && ++*kept % PruneEvery == 0)
                PageThumbnailCache::prune(job.cacheFolder, limit);
            if (*current != generation)
                return;
            // The result is handed to the loader's own thread, so m_states and m_images are only
            // touched there.
            QMetaObject::invokeMethod(
                this, [this, generation, page = job.page, image] { deliver(generation, page, image); },
                Qt::QueuedConnection);
        },
        ++m_priority);
}

void PageThumbnailLoader::deliver(quint64 generation, int page, const QImage &image)
{
    // Results of an earlier generation are dropped.
    if (generation != *m_generation)
        return;
    if (image.isNull()) {
        m_states.insert(page, State::Failed);
        Q_EMIT thumbnailFailed(page);
        return;
    }
    m_states.insert(page, State::Ready);
    m_images.insert(page, image);
    Q_EMIT thumbnailReady(page);
}

bool PageThumbnailLoader::waitForDone(int msecs)
{
    return m_pool.waitForDone(msecs);
}
