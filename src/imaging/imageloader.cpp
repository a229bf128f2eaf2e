// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imageloader.h"

#include "imaging/fallbackdecoder.h"
#include "imaging/fitrect.h"
#include "imaging/imagemasks.h"
#include "imaging/jpegheader.h"
#include "imaging/metafile/metafile.h"
#include "imaging/rawdecoder.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

bool wantsReducedSize(const ImageLoadRequest &request)
{
    return request.reducedDecoding && request.requestedSize.width() > 1 && request.requestedSize.height() > 1;
}

QImage normalised(const QImage &image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

ImageLoadResult failure(const QString &text)
{
    ImageLoadResult result;
    result.errorString = text;
    return result;
}

// A picture of one pixel is what decoders hand back for empty or broken files.
ImageLoadResult finished(const QImage &image, int reduction, const QSize &fullSize)
{
    if (image.width() <= 1 || image.height() <= 1)
        return failure(QStringLiteral("Invalid loaded image"));
    ImageLoadResult result;
    result.image = normalised(image);
    result.reduction = reduction;
    result.fullSize = fullSize.isValid() ? fullSize : image.size() * reduction;
    if (result.image.isNull())
        return failure(QStringLiteral("Out of memory"));
    return result;
}

qint64 megabytes(int mb)
{
    return qint64(mb) * 1024 * 1024;
}

// The memory a Qt image plugin needs to decode a picture of this stored size
// at 1/reduction: the output picture, and for a progressive JPEG the
// coefficients of the whole picture that the decoder keeps however small the
// output is. Judged from the header only.
qint64 qtDecodeBytes(const QString &fileName, QImageReader &reader, const QSize &stored, int reduction)
{
    if (reader.format() == "jpeg") {
        if (const std::optional<JpegHeader> header = JpegHeader::readFile(fileName))
            return header->decodeBytes(reduction);
    }
    const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    const qint64 bytesPerPixel = qMax(4, depth / 8);
    const qint64 d = qMax(1, reduction);
    return ((stored.width() + d - 1) / d) * ((stored.height() + d - 1) / d) * bytesPerPixel;
}

// Some handlers (GIF) cannot jump; reading the frames before the wanted one
// gets there too.
bool skipToFrame(QImageReader &reader, int frameIndex)
{
    if (reader.jumpToImage(frameIndex))
        return true;
    const int count = reader.imageCount();
    if (count > 0 && frameIndex >= count)
        return false;
    for (int i = 0; i < frameIndex; ++i) {
        if (reader.read().isNull())
            return false;
    }
    return reader.canRead();
}

} // namespace

QString ImageLoader::pictureTooLargeText()
{
    return QStringLiteral("Picture too large");
}

int ImageLoader::jpegReduction(const QSize &storedSize, const QSize &neededSize)
{
    if (!storedSize.isValid() || !neededSize.isValid())
        return 1;
    for (int d : {8, 4, 2}) {
        if (storedSize.width() / d >= neededSize.width() && storedSize.height() / d >= neededSize.height())
            return d;
    }
    return 1;
}

ImageLoadResult ImageLoader::load(const ImageLoadRequest &request) const
{
    if (!QFileInfo(request.fileName).isFile())
        return failure(QStringLiteral("Error loading ") + request.fileName);
    const bool atSize = wantsReducedSize(request);
    if (isRawFile(request.fileName))
        return loadRaw(request, atSize);
    if (isMetafileName(request.fileName))
        return loadMetafile(request, atSize);
    return loadWithQt(request, atSize && isJpegFile(request.fileName));
}

ImageLoadResult ImageLoader::loadRaw(const ImageLoadRequest &request, bool atSize) const
{
    RawDecodeOptions options;
    options.requestedSize = atSize ? request.requestedSize : QSize();
    options.bestDisplaySettings = request.rawBestDisplay;
    options.previewWhenLargeEnough = request.rawPreviewWhenLargeEnough;
    options.allocationLimitMB = request.allocationLimitMB;
    options.decodeMemoryLimitMB = request.decodeMemoryLimitMB;
    RawDecoder decoder;
    QImage image;
    if (!decoder.decode(request.fileName, options, image)) {
        // DNG is TIFF underneath; Qt may still read its preview.
        ImageLoadResult viaQt = loadWithQt(request, false);
        if (viaQt.ok())
            return viaQt;
        return failure(decoder.errorString());
    }
    const QSize full = decoder.fullSize();
    const int reduction = image.width() > 0 ? qMax(1, roundHalfEven(double(full.width()) / image.width())) : 1;
    return finished(image, reduction, full);
}

// Windows metafiles are drawn by our own reader, never by a fallback library:
// at their natural size, or scaled up to cover a larger request.
ImageLoadResult ImageLoader::loadMetafile(const ImageLoadRequest &request, bool atSize) const
{
    QString error;
    const std::optional<Metafile> metafile = Metafile::loadFile(request.fileName, &error);
    if (!metafile)
        return failure(error.isEmpty() ? QStringLiteral("Error loading ") + request.fileName : error);
    const QSize natural = metafile->size();
    QSize size = natural;
    if (atSize && !natural.isEmpty()) {
        const QSize wanted = request.requestedSize;
        const double scale = qMax(double(wanted.width()) / natural.width(), double(wanted.height()) / natural.height());
        if (scale > 1)
            size = QSize(qRound(natural.width() * scale), qRound(natural.height() * scale));
    }
    const qint64 bytes = qint64(qMin(size.width(), Metafile::MaxImageSide)) * qMin(size.height(), Metafile::MaxImageSide) * 4;
    if (bytes > megabytes(request.allocationLimitMB) || bytes > megabytes(request.decodeMemoryLimitMB))
        return failure(pictureTooLargeText());
    return finished(metafile->toImage(size), 1, natural);
}

ImageLoadResult ImageLoader::loadWithQt(const ImageLoadRequest &request, bool reducedJpeg) const
{
    QImageReader reader(request.fileName);
    reader.setAllocationLimit(request.allocationLimitMB);
    // Pictures keep the orientation they are stored in: albums put turned
    // photos upright with their display angle or by turning the file, so
    // following the EXIF orientation as well would turn them wrong.
    reader.setAutoTransform(false);
    if (request.frameIndex > 0 && !skipToFrame(reader, request.frameIndex))
        return failure(QStringLiteral("Error loading ") + request.fileName);

    const QSize stored = reader.size();
    const QSize uprightFull = stored;
    int reduction = 1;
    if (reducedJpeg && stored.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        QSize needed = request.requestedSize;
        if (request.scaleRule == DecodeScaleRule::CoverFittedRequest)
            needed = fitSize(uprightFull.width(), uprightFull.height(), needed.width(), needed.height());
        reduction = jpegReduction(stored, needed);
        // The decoder picks 1/d itself from this size; asking for the rounded-down
        // size makes it choose exactly the reduction computed here.
        if (reduction > 1)
            reader.setScaledSize(QSize(stored.width() / reduction, stored.height() / reduction));
    }
    if (stored.isValid() && qtDecodeBytes(request.fileName, reader, stored, reduction) > megabytes(request.decodeMemoryLimitMB))
        return failure(pictureTooLargeText());
    const QImage image = reader.read();
    if (image.isNull())
        return loadWithFallback(request, reader.errorString());
    return finished(image, reduction, uprightFull);
}

ImageLoadResult ImageLoader::loadWithFallback(const ImageLoadRequest &request, const QString &qtError) const
{
    if (!FallbackDecoder::handles(request.fileName))
        return failure(qtError.isEmpty() ? QStringLiteral("Unknown Extension") : qtError);
    FallbackDecoder decoder;
    QImage image;
    if (!decoder.decode(request.fileName, request.frameIndex, request.allocationLimitMB, image,
                        request.decodeMemoryLimitMB))
        return failure(decoder.errorString());
    return finished(image, 1, image.size());
}
