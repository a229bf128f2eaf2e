// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

#include "thumbnails/cellcache.h"
#include "thumbnails/diskthumbnailcache.h"
#include "thumbnails/thumbnaildecoder.h"

class ThumbnailDecodePool;

/**
 * Where a thumbnail grid gets its pictures: the recently decoded pictures,
 * the disk cache and the background loader, with the grid's cell cache
 * beside them. Owned by one grid and used on the user-interface thread only;
 * just the decoding runs on the worker pool. Requests for visible cells are
 * served first, every request can be cancelled, and an item that failed in
 * the background is loaded at once from then on.
 */
class ThumbnailSource : public QObject
{
    Q_OBJECT
public:
    /** The loader state that switches background loading off until the next refill. */
    static QString noThreadingMarker() { return QStringLiteral("Temp_No_Threading"); }
    /** Formats the background loader leaves alone: they always decode at once. */
    static QString foregroundOnlyMasks();

    enum class PictureState {
        Ready = 0,
        /** Requested in the background: show a placeholder for now. */
        Pending = 1,
        Failed = 2,
    };
    struct Picture {
        QImage image;
        PictureState state = PictureState::Failed;
        QString errorString;
    };

    /** A source with @p threads decoding workers (0: one per core). */
    explicit ThumbnailSource(QObject *parent = nullptr, int threads = 0);
    ~ThumbnailSource() override;

    // Settings
    void setThreadedThumbnailing(bool on) { m_threaded = on; }
    void setPreCacheThumbnails(bool on) { m_preCache = on; }
    void setHighQuality(bool on) { m_highQuality = on; }
    /** The files that get pictures; an empty list takes every file. */
    void setSupportedFormats(const QString &masks) { m_supportedFormats = masks; }
    /** Large single pictures: neither cache file is read or written. */
    void setImageMode(bool on) { m_imageMode = on; }
    bool imageMode() const { return m_imageMode; }
    /** Read and write the shared freedesktop thumbnails; @p root empty for the user's. */
    void setSharedCache(bool on, const QString &root = {});
    void setDiskCacheDirectory(const QString &folder) { m_disk.setDirectory(folder); }
    void setDiskCacheMaxCount(int count) { m_disk.setMaxCount(count); }
    /** The thumbnail box (ThumbnailWidth x ThumbnailHeight). */
    void setThumbnailBox(const QSize &box) { m_disk.setBoxSize(box.width(), box.height()); }
    /** Tells whether an item's cell lies within the visible rows. */
    void setVisibilityTest(std::function<bool(int)> isVisible) { m_isVisible = std::move(isVisible); }

    CellCache &cellCache() { return m_cells; }
    DiskThumbnailCache &diskCache() { return m_disk; }

    /**
     * The picture of item @p index for a picture box: a recent decode, the
     * disk cache, else a background request (Pending) or a load at once.
     */
    Picture picture(int index, const QString &fileName, const QSize &pictureBox);
    /** Queues a background decode; false when it could not be queued (RequestBackgroundLoad). */
    bool requestBackgroundLoad(int index, const QString &fileName, const QSize &pictureBox);
    /** Drops the queued request of one item and aborts its decode. */
    void cancel(int index);
    /** Empties the queue and aborts the running decodes (CancelBackgroundLoads). */
    void cancelBackgroundLoads();
    /** For a refill: cancels everything and enables background loading again. */
    void resetLoading();
    /** Switches background loading off until the next refill. */
    void switchThreadingOff();
    /**
     * Drops cached pictures of a file (every file when empty): scope 1 the
     * disk cache, 0 the cell cache, 2 both (InvalidateFile).
     */
    void invalidateFile(int scope, const QString &fileName, bool forgetLast, int columnWidth, int rowHeight);

    /** The failed indices ("3,7,") or the no-threading marker. */
    QString loaderState() const { return m_loaderState; }
    bool isFailed(int index) const;
    bool isThreadingOff() const { return m_loaderState == noThreadingMarker(); }
    QList<int> queuedIndices() const;
    QList<int> runningIndices() const;
    bool isIdle() const { return m_queue.isEmpty() && m_running.isEmpty(); }
    /** How many pictures came from where since creation, by origin. */
    int producedCount(ThumbnailOrigin origin) const { return m_produced.value(int(origin)); }

Q_SIGNALS:
    /** A background picture is ready, or failed: redraw that item's cell. */
    void cellReady(int index);
    /** Background loading was switched off: repaint the grid. */
    void repaintWanted();
    /** The queue is empty and nothing is being decoded. */
    void idle();

private:
    struct Request {
        int index = -1;
        QString fileName;
        QSize box;
    };

    Picture loadCellPicture(int index, const QString &fileName, const QSize &pictureBox);
    ThumbnailJob jobFor(const QString &fileName, const QSize &box) const;
    void postCommence();
    void commence();
    void finished(int ticket, const ThumbnailResult &result);
    void addFailed(int index);
    void remember(const QString &fileName, const QImage &picture);
    bool isVisible(int index) const { return !m_isVisible || m_isVisible(index); }

    ThumbnailDecodePool *m_pool;
    CellCache m_cells;
    DiskThumbnailCache m_disk;
    QList<QPair<QString, QImage>> m_recent;
    QList<Request> m_queue;
    QHash<int, Request> m_running; // by ticket
    QHash<int, int> m_produced;
    QString m_loaderState;
    std::function<bool(int)> m_isVisible;
    QString m_supportedFormats;
    QString m_sharedRoot;
    int m_nextTicket = 0;
    bool m_commencePosted = false;
    bool m_threaded = true;
    bool m_preCache = true;
    bool m_highQuality = true;
    bool m_imageMode = false;
    bool m_shared = true;
};
