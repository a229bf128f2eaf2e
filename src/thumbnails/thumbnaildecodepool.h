// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "thumbnails/thumbnaildecoder.h"

/**
 * The background decoder of the thumbnail grids: a few worker threads (one
 * per core) that produce thumbnails and report each result on the thread
 * that owns the pool, through finished(). A decode can be aborted; its
 * result then still arrives, marked cancelled, so that the owner always
 * knows when a worker is free again. The pool never queues work of its own:
 * it runs at most capacity() decodes and the owner keeps the order of the rest.
 */
class ThumbnailDecodePool : public QObject
{
    Q_OBJECT
public:
    /** A pool of @p threads workers; 0 or less takes one per core. */
    explicit ThumbnailDecodePool(int threads = 0, QObject *parent = nullptr);
    ~ThumbnailDecodePool() override;

    int capacity() const;
    int runningCount() const { return int(m_running.size()); }
    bool hasFreeWorker() const { return runningCount() < capacity(); }

    /** Starts a decode under @p ticket; false when every worker is busy or the ticket is in use. */
    bool start(int ticket, const ThumbnailJob &job);
    /** Asks a running decode to stop; its result comes back cancelled. */
    void abort(int ticket);
    void abortAll();
    /** Waits until every worker is done (their results are still delivered later). */
    void waitForDone();

Q_SIGNALS:
    void finished(int ticket, const ThumbnailResult &result);

private:
    void deliver(int ticket, ThumbnailResult result);

    QThreadPool m_threads;
    QHash<int, std::shared_ptr<std::atomic_bool>> m_running;
};
