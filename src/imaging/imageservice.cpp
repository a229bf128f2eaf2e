// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imageservice.h"

#include "base/messageservice.h"
#include "imaging/exifreader.h"
#include "imaging/fitrect.h"
#include "imaging/imagemasks.h"
#include "imaging/imagerotation.h"
#include "imaging/imagesaver.h"

#include <QImage>

namespace {

// Returns false so a caller can fail in one statement. A null error pointer just drops the text.
bool reportFailure(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

ImageLoadResult ImageService::load(ImageLoadRequest request) const
{
    // The request is taken by value, so this service's allocation limit always overrides whatever
    // the caller set.
    request.allocationLimitMB = m_allocationLimitMB;
    return ImageLoader().load(request);
}

bool ImageService::loadImage(QImage &image, const QString &fileName, int height, int width, QString *error) const
{
    const bool atSize = height > 1 && width > 1;
    // A reduced decode is used only for raw and JPEG files with both sides above 1. Everything
    // else goes through the full loader at frame 0, so height 200 with width 0 loads at full size.
    if (!atSize || !(isRawFile(fileName) || isJpegFile(fileName)))
        return loadImageFull(image, fileName, 0, error);
    ImageLoadRequest request;
    request.fileName = fileName;
    request.requestedSize = QSize(width, height);
    request.rawBestDisplay = m_autoSetBestRawDisplay;
    const ImageLoadResult result = load(request);
    if (!result.ok())
        return reportFailure(error, result.errorString);
    image = result.image;
    return true;
}

bool ImageService::loadImageFull(QImage &image, const QString &fileName, int imageIndex, QString *error) const
{
    return loadFull(image, fileName, imageIndex, m_autoSetBestRawDisplay, error);
}

bool ImageService::loadImageFullPlain(QImage &image, const QString &fileName, int imageIndex, QString *error) const
{
    return loadFull(image, fileName, imageIndex, false, error);
}

bool ImageService::loadFull(QImage &image, const QString &fileName, int imageIndex, bool rawSettings,
                            QString *error) const
{
    ImageLoadRequest request;
    request.fileName = fileName;
    request.frameIndex = imageIndex;
    // Full loads switch reduced decoding off explicitly, while the sized path in loadImage leaves
    // the request's default.
    request.reducedDecoding = false;
    request.rawBestDisplay = rawSettings;
    const ImageLoadResult result = load(request);
    if (!result.ok())
        return reportFailure(error, result.errorString);
    image = result.image;
    return true;
}

ImageLoadResult ImageService::loadImageToView(const QString &fileName, bool fastPath, int height, int width) const
{
    ImageLoadRequest request;
    request.fileName = fileName;
    request.rawBestDisplay = m_autoSetBestRawDisplay;
    // The message is chosen before loading but is used only if loading fails. It then replaces the
    // loader's own error text.
    QString failureText = QStringLiteral("Error 2 loading ") + fileName;
    if (fastPath && height > 1 && width > 1) {
        request.requestedSize = QSize(width, height);
        if (isRawFile(fileName))
            failureText = QStringLiteral("Error Raw loading ") + fileName;
        else if (isJpegFile(fileName))
            failureText = QStringLiteral("Error 1 loading ") + fileName;
    } else {
        // Without the fast path or a usable size, no requested size is set and reduced decoding is
        // off, so the picture loads whole.
        request.reducedDecoding = false;
    }
    ImageLoadResult result = load(request);
    if (!result.ok())
        result.errorString = failureText;
    return result;
}

QString ImageService::getImageCaption(const QString &fileName, QStringList *keywords) const
{
    return ExifReader::imageCaption(fileName, keywords);
}

QDateTime ImageService::getImageDate(const QString &fileName, bool fallBackToFileDate) const
{
    return ExifReader::imageDate(fileName, fallBackToFileDate);
}

QString ImageService::getCameraDetails(const QString &fileName) const
{
    return ExifReader::cameraDetails(fileName);
}

bool ImageService::saveBitmap(const QImage &image, const QString &fileName, bool reduceTo256Colours,
                              int jpegQuality, QString *error) const
{
    ImageSaver saver;
    // The braced options follow the field order: reduceTo256Colours, jpegQuality, forceJpeg.
    if (!saver.save(image, fileName, {reduceTo256Colours, jpegQuality, false}))
        return reportFailure(error, saver.errorString());
    return true;
}

bool ImageService::saveBitmapAsJpeg(const QImage &image, const QString &fileName, bool reduceTo256Colours,
                                    int jpegQuality, QString *error) const
{
    ImageSaver saver;
    if (!saver.save(image, fileName, {reduceTo256Colours, jpegQuality, true}))
        return reportFailure(error, saver.errorString());
    return true;
}

bool ImageService::saveResizedBitmap(const QImage &image, const QString &fileName, int jpegQuality,
                                     ResampleQuality quality, int maxHeight, int maxWidth, QString *error) const
{
    QImage resized = image;
    // The fitted size is used as it is, so a picture smaller than the box is enlarged just as a
    // larger one is shrunk.
    const QSize fitted = fitSize(image.width(), image.height(), maxWidth, maxHeight);
    if (!::resampleBitmap(resized, fitted.width(), fitted.height(), quality))
        return reportFailure(error, QStringLiteral("Error saving to ") + fileName);
    return saveBitmap(resized, fileName, false, jpegQuality, error);
}

bool ImageService::convertImageFile(const QString &source, const QString &target, bool allowEnlarge,
                                    int maxHeight, int maxWidth, MessageService *messages, int jpegQuality,
                                    QString *error) const
{
    // Only the names are compared. An identical name counts as success without loading or saving
    // anything.
    if (source == target)
        return true;
    QString failure;
    QImage image;
    // The loader's error text is not kept here; a load failure is reported with the fixed text
    // below.
    if (!loadImageFull(image, source, 0)) {
        failure = QStringLiteral("Non-JPEG file load error");
    } else {
        // Resampling happens only with a box of positive sides and when enlarging is allowed or a
        // side exceeds the box. A picture already inside the box is saved unchanged.
        if (maxHeight > 0 && maxWidth > 0
            && (allowEnlarge || image.width() > maxWidth || image.height() > maxHeight))
            shrinkBitmapToFit(image, maxWidth, maxHeight, ResampleQuality::High, allowEnlarge);
        if (!saveBitmap(image, target, false, jpegQuality))
            failure = QStringLiteral("Error saving to ") + target;
    }
    if (failure.isEmpty())
        return true;
    // The warning names the source file, while the error text gives the cause.
    if (messages)
        messages->warning(QStringLiteral("An error was encountered while converting the image, %1!").arg(source));
    return reportFailure(error, failure);
}

bool ImageService::resampleBitmap(QImage &image, int newWidth, int newHeight, ResampleQuality quality) const
{
    return ::resampleBitmap(image, newWidth, newHeight, quality);
}

bool ImageService::shrinkBitmapToFit(QImage &image, int maxWidth, int maxHeight, ResampleQuality quality,
                                     bool allowEnlarge) const
{
    const QSize fitted = fitSize(image.width(), image.height(), maxWidth, maxHeight);
    // A picture strictly smaller on both sides is left untouched. A picture equal to the box on
    // one side is still resampled to the fitted size.
    if (!allowEnlarge && image.width() < maxWidth && image.height() < maxHeight)
        return true;
    return ::resampleBitmap(image, fitted.width(), fitted.height(), quality);
}

bool ImageService::rotateBitmap(QImage &image, double clockwiseDegrees, bool smooth) const
{
    return ::rotateBitmap(image, clockwiseDegrees, smooth);
}
