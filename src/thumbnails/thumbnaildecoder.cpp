// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnaildecoder.h"

#include <QBuffer>
#include <QImageReader>

#include "imaging/fitrect.h"
#include "imaging/imageloader.h"
#include "imaging/imagemasks.h"
#include "imaging/resampler.h"
#include "thumbnails/exifthumbnail.h"
#include "thumbnails/freedesktopthumbnails.h"

namespace {

bool isCancelled(const std::atomic_bool *cancelled)
{
    // A null flag means the decode can never be cancelled. A relaxed load is enough, since the
    // flag is only polled between steps.
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

ThumbnailResult cancelledResult()
{
    ThumbnailResult result;
    result.cancelled = true;
    result.errorString = QStringLiteral("Cancelled");
    return result;
}

// The EXIF thumbnail when it covers @p needed and has the picture's proportions
// (cameras pad thumbnails of other shapes with black bars).
QImage usableExifThumbnail(const QString &fileName, const QSize &needed)
{
    const QByteArray data = ExifThumbnail::read(fileName);
    if (data.isEmpty())
        return QImage();
    // Only the headers are read here to get the sizes. Auto-transform is off, so both sizes are in
    // stored orientation and their ratios can be compared.
    QImageReader main(fileName, "jpeg");
    main.setAutoTransform(false);
    const QSize full = main.size();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize thumb = reader.size();
    // An unreadable size on either picture, or a thumbnail under 2 pixels on a side, means there
    // is no usable EXIF thumbnail.
    if (!full.isValid() || !thumb.isValid() || thumb.width() < 2 || thumb.height() < 2)
        return QImage();
    const double fullRatio = double(full.width()) / full.height();
    const double thumbRatio = double(thumb.width()) / thumb.height();
    // The ratios may differ by at most 2% of the full ratio. For a 4000x3000 picture (1.333), a
    // 160x120 thumbnail is accepted and a 160x90 one (1.778) is refused.
    if (qAbs(fullRatio - thumbRatio) > 0.02 * fullRatio)
        return QImage();
    const QSize fitted = fitSize(full.width(), full.height(), needed.width(), needed.height());
    // The thumbnail must be at least as wide and as tall as the full picture's fitSize result for
    // the needed box; otherwise it would have to be enlarged.
    if (thumb.width() < fitted.width() || thumb.height() < fitted.height())
        return QImage();
    return reader.read();
}

} // namespace

QImage ThumbnailDecoder::fitToBox(const QImage &picture, const QSize &box, bool highQuality)
{
    // A null picture or a box under one pixel gives a null image, which produce reports as a load
    // error.
    if (picture.isNull() || box.width() < 1 || box.height() < 1)
        return QImage();
    QImage image = picture;
    // One-bit pictures are made 32-bit first, so the resampler works on colour pixels.
    if (image.depth() == 1)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QSize target = fitSize(image.width(), image.height(), box.width(), box.height());
    if (target == image.size() || target.isEmpty())
        return image;
    ResampleQuality quality = ResampleQuality::Low;
    // With high quality, pictures under 2500 pixels on both sides get High and larger ones Medium;
    // for example 3000x2000 gets Medium. With it off, Low is used.
    if (highQuality)
        quality = image.width() < 2500 && image.height() < 2500 ? ResampleQuality::High : ResampleQuality::Medium;
    // A failed resample returns null rather than a picture of the wrong size.
    if (!resampleBitmap(image, target.width(), target.height(), quality))
        return QImage();
    return image;
}

ThumbnailResult ThumbnailDecoder::produce(const ThumbnailJob &job, const std::atomic_bool *cancelled)
{
    ThumbnailResult result;
    // Sources are tried in order: shared cache, EXIF thumbnail, full load. Cancellation is checked
    // between the slow steps.
    if (isCancelled(cancelled))
        return cancelledResult();
    const FreedesktopThumbnails shared(job.sharedCacheRoot);
    const bool useShared = job.sharedCache && shared.mayCache(job.fileName);
    const int sharedSize = FreedesktopThumbnails::sizeFor(job.box);
    if (useShared) {
        const QImage cached = shared.read(job.fileName, sharedSize);
        if (!cached.isNull()) {
            result.image = fitToBox(cached, job.box, job.highQuality);
            result.origin = ThumbnailOrigin::SharedCache;
            return result;
        }
        // A failure recorded earlier in the shared cache ends the job at once, without trying to
        // decode the file again.
        if (shared.hasFailed(job.fileName)) {
            result.errorString = QStringLiteral("Image Load Error");
            return result;
        }
    }
    // What is decoded must serve the shared thumbnail too.
    const QSize needed = useShared ? job.box.expandedTo(QSize(sharedSize, sharedSize)) : job.box;
    QImage picture;
    if (isJpegFile(job.fileName, true)) {
        picture = usableExifThumbnail(job.fileName, needed);
        if (!picture.isNull())
            result.origin = ThumbnailOrigin::ExifThumbnail;
    }
    if (isCancelled(cancelled))
        return cancelledResult();
    if (picture.isNull()) {
        ImageLoadRequest request;
        request.fileName = job.fileName;
        request.requestedSize = needed;
        request.scaleRule = DecodeScaleRule::CoverFittedRequest;
        request.rawPreviewWhenLargeEnough = true;
        request.allocationLimitMB = job.allocationLimitMB;
        const ImageLoadResult loaded = ImageLoader().load(request);
        // Pictures smaller than 2 pixels count as failures. The failure is recorded only when not
        // cancelled, so a cancelled job leaves no failure mark in the shared cache.
        if (!loaded.ok() || loaded.image.width() < 2 || loaded.image.height() < 2) {
            if (useShared && !isCancelled(cancelled))
                shared.markFailed(job.fileName);
            result.errorString = loaded.errorString.isEmpty() ? QStringLiteral("Image Load Error") : loaded.errorString;
            return result;
        }
        picture = loaded.image;
        result.origin = ThumbnailOrigin::Decoded;
    }
    if (isCancelled(cancelled))
        return cancelledResult();
    if (useShared) {
        QImage sharedPicture = picture;
        // Only a picture larger than the shared size on some side is reduced; the resample result
        // is not checked, and the picture is written either way.
        if (picture.width() > sharedSize || picture.height() > sharedSize) {
            const QSize size = fitSize(picture.width(), picture.height(), sharedSize, sharedSize);
            resampleBitmap(sharedPicture, size.width(), size.height(), ResampleQuality::Medium);
        }
        shared.write(job.fileName, sharedSize, sharedPicture);
        // Reduced once when the box is no larger: fitted from the shared picture, as a later run will be.
        if (job.box.width() <= sharedSize && job.box.height() <= sharedSize)
            picture = sharedPicture;
    }
    result.image = fitToBox(picture, job.box, job.highQuality);
    // A failed final fit turns even a cached or decoded picture into an error with no origin.
    if (result.image.isNull()) {
        result.errorString = QStringLiteral("Image Load Error");
        result.origin = ThumbnailOrigin::None;
    }
    return result;
}
