// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

/** One thumbnail to produce. */
struct ThumbnailJob {
    QString fileName;
    /** The picture box the result is fitted into. */
    QSize box;
    /** Read and write the shared freedesktop thumbnails. */
    bool sharedCache = true;
    /** Root of the shared thumbnails; empty for the user's. */
    QString sharedCacheRoot;
    /** Lanczos-3 for thumbnails below 2500 pixels, else linear; off: fast scaling. */
    bool highQuality = true;
    int allocationLimitMB = 512;
};

/** How a thumbnail was obtained. */
enum class ThumbnailOrigin {
    None = 0,
    SharedCache = 1,
    ExifThumbnail = 2,
    Decoded = 3,
};

/** A produced thumbnail or the reason there is none. */
struct ThumbnailResult {
    /** Fitted into the job's box; null on failure or when cancelled. */
    QImage image;
    ThumbnailOrigin origin = ThumbnailOrigin::None;
    QString errorString;
    bool cancelled = false;

    bool ok() const { return !image.isNull(); }
};

/**
 * Produces one thumbnail by the fastest way that gives a good picture: the
 * shared freedesktop thumbnail, the camera's EXIF thumbnail when it is at
 * least as large as needed and has the picture's proportions, or a decode at
 * reduced size (JPEG DCT scaling, a camera-raw file's embedded preview).
 * Pictures keep their stored orientation. Stateless: runs on any thread.
 */
class ThumbnailDecoder
{
public:
    static ThumbnailResult produce(const ThumbnailJob &job, const std::atomic_bool *cancelled = nullptr);
    /** Fits a loaded picture into a box (small pictures are enlarged) with the thumbnail filters. */
    static QImage fitToBox(const QImage &picture, const QSize &box, bool highQuality);
};
