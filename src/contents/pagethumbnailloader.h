// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

class AlbumDocument;

/**
 * Page thumbnails for lists of pages, never made on the thread that asks.
 * A page whose thumbnail file exists (in the project folder, or in the
 * viewer's cache) has it read in the background; a page without one is
 * drawn in the background from the page itself and the picture kept in the
 * viewer's cache folder only: a reader looking at the contents must not have
 * files appear in the album's folder. The newest request is served first, so
 * the rows the reader scrolled to come before those scrolled past. A page
 * that cannot be drawn is reported as failed; its list shows a placeholder.
 * The cache's thumbnail folder is kept within a size limit: pruned in the
 * background when an album is set and after every so many thumbnails kept.
 */
class PageThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    enum class State { Unknown = 0, Pending = 1, Ready = 2, Failed = 3 };

    explicit PageThumbnailLoader(QObject *parent = nullptr);
    /** Drops the requests not yet begun and waits for the one being made. */
    ~PageThumbnailLoader() override;

    /**
     * Thumbnails of @p album (copied: the album may close while one is being
     * drawn), drawn from a page surface of @p surfaceSize; @p cacheFolder
     * (with a trailing separator) takes the thumbnails made here. Forgets
     * the thumbnails of the album before.
     */
    void setAlbum(const AlbumDocument &album, const QString &cacheFolder, const QSize &surfaceSize);
    /** Forgets the album and its thumbnails. */
    void clear();
    /** The most the cache's thumbnail folder may take (PageThumbnailCache::DefaultLimitBytes unless set). */
    void setCacheLimit(qint64 bytes) { m_cacheLimit = bytes; }
    qint64 cacheLimit() const { return m_cacheLimit; }
    /** Thumbnails kept in the cache between two prunings. */
    static constexpr int PruneEvery = 64;

    State state(int page) const { return m_states.value(page, State::Unknown); }
    /** The thumbnail of @p page, null until it is ready. */
    QImage thumbnail(int page) const { return m_images.value(page); }
    /** Starts reading or drawing the thumbnail of @p page unless that has begun or ended already. */
    void request(int page);
    /** Waits until the requests made so far are done (tests, benchmarks); false on timeout. */
    bool waitForDone(int msecs);

Q_SIGNALS:
    void thumbnailReady(int page);
    void thumbnailFailed(int page);

private:
    struct Job;
    void schedulePrune();
    void deliver(quint64 generation, int page, const QImage &image);

    std::shared_ptr<const AlbumDocument> m_album;
    QString m_cacheFolder;
    QSize m_surfaceSize;
    QHash<int, State> m_states;
    QHash<int, QImage> m_images;
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    int m_priority = 0;
    qint64 m_cacheLimit;
    std::shared_ptr<std::atomic<int>> m_keptSincePrune = std::make_shared<std::atomic<int>>(0);
    QThreadPool m_pool;
};
