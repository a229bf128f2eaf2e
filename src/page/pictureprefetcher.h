// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <QThreadPool>

#include "page/objects/picture/picturerenderer.h"

class ImageService;
class ProcessedImageCache;

/**
 * Draws the pictures of a page the reader is likely to open next, in the
 * background and into the processed-picture cache, so that opening that page
 * finds them finished. A new request or cancel() drops what has not begun;
 * a picture being drawn finishes into the cache. At most a byte limit's worth
 * of pictures is drawn per request, so the page on display keeps its share of
 * the cache.
 */
class PicturePrefetcher
{
public:
    PicturePrefetcher(const ImageService *images, ProcessedImageCache *cache);
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher &) = delete;
    PicturePrefetcher &operator=(const PicturePrefetcher &) = delete;

    /** Starts drawing @p jobs in order, as far as their pictures fit in @p byteLimit; returns how many were queued. */
    int prefetch(std::vector<PictureJob> jobs, qint64 byteLimit);
    /** Drops the pictures not yet begun. */
    void cancel();
    /** Waits until the pictures begun are drawn. */
    void waitForDone();

    /** The memory a drawn picture of @p job takes, as the cache counts it. */
    static qint64 estimatedBytes(const PictureJob &job);

private:
    const ImageService *m_images;
    ProcessedImageCache *m_cache;
    std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
    QThreadPool m_pool;
};
