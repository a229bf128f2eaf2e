// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pictureprefetcher.h"

#include <QThread>

PicturePrefetcher::PicturePrefetcher(const ImageService *images, ProcessedImageCache *cache)
    : m_images(images), m_cache(cache)
{
    // One worker at low priority: the page on display and the reader's input come first.
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

PicturePrefetcher::~PicturePrefetcher()
{
    // The queue is dropped first so that waitForDone only waits for the picture already being
    // drawn, not for every queued one.
    cancel();
    waitForDone();
}

qint64 PicturePrefetcher::estimatedBytes(const PictureJob &job)
{
    // Four bytes per pixel. Each side counts at least 1, so an empty control still counts 4 bytes;
    // 100 × 50 gives 20000.
    return qint64(std::max(job.control.width(), 1)) * std::max(job.control.height(), 1) * 4;
}

int PicturePrefetcher::prefetch(std::vector<PictureJob> jobs, qint64 byteLimit)
{
    // cancel() raises the generation before it is read here, so only the tasks queued by this call
    // match it.
    cancel();
    const int generation = *m_generation;
    qint64 bytes = 0;
    int queued = 0;
    for (PictureJob &job : jobs) {
        bytes += estimatedBytes(job);
        // The sum is cumulative and the loop stops at the first job that would exceed the limit;
        // later jobs are not queued even if they are smaller. With a limit of 50000 and three jobs
        // of 20000, two are queued.
        if (bytes > byteLimit)
            break;
        // Each task holds its own share of the generation counter and compares it when it starts.
        // If cancel() has run since it was queued, the task does nothing; a task already inside
        // renderPicture is not stopped.
        m_pool.start([job = std::move(job), generation, current = m_generation, images = m_images,
                      cache = m_cache] {
            if (*current == generation)
                renderPicture(job, images, cache);
        });
        ++queued;
    }
    return queued;
}

void PicturePrefetcher::cancel()
{
    // The counter rises before the queue is cleared, so a task that starts between the two steps
    // already sees the mismatch and skips.
    ++*m_generation;
    m_pool.clear();
}

void PicturePrefetcher::waitForDone()
{
    m_pool.waitForDone();
}
