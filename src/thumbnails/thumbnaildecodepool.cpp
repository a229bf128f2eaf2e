// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnaildecodepool.h"

#include <QPointer>
#include <QThread>

ThumbnailDecodePool::ThumbnailDecodePool(int threads, QObject *parent)
    : QObject(parent)
{
    // A count of zero or less takes the core count, and never less than one worker.
    m_threads.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount()));
    // Decoding a picture needs more than the default stack on some decoders.
    m_threads.setStackSize(8 * 1024 * 1024);
}

ThumbnailDecodePool::~ThumbnailDecodePool()
{
    // Raising every flag first lets running decodes stop early, so the wait is short. Their queued
    // deliveries find the pool gone and are dropped.
    abortAll();
    m_threads.waitForDone();
}

int ThumbnailDecodePool::capacity() const
{
    return m_threads.maxThreadCount();
}

bool ThumbnailDecodePool::start(int ticket, const ThumbnailJob &job)
{
    // A ticket already in use is refused, so each ticket maps to exactly one cancel flag.
    if (!hasFreeWorker() || m_running.contains(ticket))
        return false;
    // The flag is shared by the pool and the worker, so it stays valid even after deliver has
    // erased the map entry.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_running.insert(ticket, cancelled);
    QPointer<ThumbnailDecodePool> self(this);
    m_threads.start([self, ticket, job, cancelled]() {
        ThumbnailResult result = ThumbnailDecoder::produce(job, cancelled.get());
        // A decode that ran to the end after abort still loses its image, so an aborted ticket
        // never yields a picture.
        if (cancelled->load()) {
            result = ThumbnailResult();
            result.cancelled = true;
        }
        // Delivered on the owner's thread; dropped when the pool is gone.
        if (self) {
            // The queued call runs deliver on the pool's own thread, so m_running is read and
            // changed only on that thread.
            QMetaObject::invokeMethod(
                self.data(), [self, ticket, result]() {
                    if (self)
                        self->deliver(ticket, result);
                },
                Qt::QueuedConnection);
        }
    });
    return true;
}

void ThumbnailDecodePool::abort(int ticket)
{
    if (const auto it = m_running.constFind(ticket); it != m_running.constEnd())
        it.value()->store(true);
}

void ThumbnailDecodePool::abortAll()
{
    for (const auto &flag : std::as_const(m_running))
        flag->store(true);
}

void ThumbnailDecodePool::waitForDone()
{
    m_threads.waitForDone();
}

void ThumbnailDecodePool::deliver(int ticket, ThumbnailResult result)
{
    const auto it = m_running.find(ticket);
    if (it == m_running.end())
        return;
    // The flag is checked again because abort may come after the worker has finished but before
    // this delivery runs.
    if (it.value()->load())
        result.cancelled = true;
    // The entry is erased before the signal, so a handler can at once start a new decode with the
    // same ticket and see the worker as free.
    m_running.erase(it);
    Q_EMIT finished(ticket, result);
}
