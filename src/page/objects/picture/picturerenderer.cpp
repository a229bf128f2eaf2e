// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/picturerenderer.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "page/objects/picture/pictureerrorimage.h"
#include "page/objects/picture/picturelayer.h"
#include "page/objects/picture/pictureprocessing.h"

namespace {

// Below these sizes autoSizedPicture does not size anything and returns the area as it is.
constexpr int MinimumAutoSizeImage = 2;
constexpr int MinimumAutoSizeArea = 10;

// Result of decode. On failure the image is null and errorString is set. fullSize is the image's
// size before any reduced decoding.
struct Decoded {
    QImage image;
    QSize fullSize;
    QString errorString;
};

// An empty file name or a missing image service fails without loading anything and sets only
// errorString.
Decoded decode(const PictureJob &job, const ImageService *images)
{
    Decoded decoded;
    if (job.fileName.isEmpty() || !images) {
        decoded.errorString = QStringLiteral("No image file");
        return decoded;
    }
    ImageLoadRequest request;
    request.fileName = job.fileName;
    // Never decoded smaller than the control, so the picture stays sharp at its size.
    request.requestedSize = job.control.expandedTo(QSize(2, 2));
    request.rawBestDisplay = images->autoSetBestRawDisplay();
    const ImageLoadResult result = images->load(request);
    if (!result.ok()) {
        decoded.errorString = result.errorString;
        return decoded;
    }
    // Images without an alpha channel are normalised to RGB32. Images with alpha are kept in their
    // own format.
    decoded.image = result.image.hasAlphaChannel() ? result.image
                                                    : result.image.convertToFormat(QImage::Format_RGB32);
    // When the loader gives no full size, it is rebuilt from the decoded size and the reduction
    // factor. For example, 500 × 375 decoded at reduction 4 gives 2000 × 1500.
    decoded.fullSize = result.fullSize.isValid() ? result.fullSize : result.image.size() * result.reduction;
    return decoded;
}

int captionHeight(const PictureCaption &caption, int width)
{
    return measureCaptionHeight(caption.style, caption.drawnText, width);
}

// Lays the captions out within control and processes the image to the size of the image area that
// layout leaves. composePictureLayer then adds rotation and shadow, and the layer is drawn centred
// in that area with the captions over it.
QImage drawPicture(const PictureJob &job, const QImage &decoded, const QSize &control)
{
    PictureCaptionInput input;
    input.control = control;
    input.upperHeight = captionHeight(job.upper, control.width());
    input.upperOverImage = job.upper.overImage;
    input.lowerHeight = captionHeight(job.lower, control.width());
    input.lowerOverImage = job.lower.overImage;
    input.spacing = job.spacing;
    input.shadowMargin = job.decoration.shadowMargin();
    const PictureCaptionBoxes boxes = layOutPictureCaptions(input);

    const PhotoCorners *corners = job.corners ? &*job.corners : nullptr;
    const QImage processed = processPicture(decoded, boxes.imageArea.size(), job.decoration, corners);
    const QImage layer = composePictureLayer(processed, job.decoration);

    QImage picture(control, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect area = boxes.imageArea;
    // Example: an area at (10, 20) of 200 × 150 and a layer of 180 × 150 put the layer at (20,
    // 20). A layer larger than the area gets a negative offset and overhangs it equally on both
    // sides.
    painter.drawImage(QPoint(area.left() + (area.width() - layer.width()) / 2,
                             area.top() + (area.height() - layer.height()) / 2),
                      layer);
    // Captions are drawn after the image, so a caption placed over the image stays visible.
    drawCaption(painter, boxes.upper, job.upper.style, job.upper.drawnText);
    drawCaption(painter, boxes.lower, job.lower.style, job.lower.drawnText);
    return picture;
}

// The key is built from the file and the control size, and the job's signature is appended to its
// path after a newline.
ProcessedImageKey cacheKey(const PictureJob &job)
{
    ProcessedImageKey key = ProcessedImageKey::forFile(job.fileName, job.control);
    // The same file at the same size may be decorated differently by another picture.
    key.filePath += QStringLiteral("\n") + job.signature();
    return key;
}

} // namespace

// Each caption becomes one '|'-joined line, and all parts are joined by newlines. Absent corners
// leave an empty part. The font size is stored already multiplied by the caption's scale.
QString PictureJob::signature() const
{
    // Joined rather than built with arg(), so a "%1" in a caption or file name stays as it is.
    const auto captionText = [](const PictureCaption &caption) {
        const FontRecord &f = caption.style.font;
        return QStringList{caption.drawnText, f.fontName, QString::number(f.fontSize * caption.style.scale),
                           QString::number(f.fontColor.value()), QString::number(f.styleBits()),
                           QString::number(caption.style.depth()), QString::number(f.shadowColor.value()),
                           QString::number(int(caption.overImage)), QString::number(int(caption.style.antiAliased))}
            .join(u'|');
    };
    return QStringList{QStringLiteral("picture"), decoration.signature(), QString::number(int(autoSize)),
                       QString::number(spacing),
                       corners ? corners->source() + u'@' + QString::number(corners->size()) : QString(),
                       errorBitmapFile, captionText(upper), captionText(lower)}
        .join(u'\n');
}

// Example: a full image whose turned box is 400 × 300, a margin of 20 and captions of 15 and 0
// give 420 × 335. An area of 300 × 500 then cuts that to 300 × 335. The margin is added once to
// each dimension, and the caption heights only to the height.
QSize autoSizedPicture(const QSize &fullImage, const QSize &area, const PictureDecoration &decoration,
                       int upperHeight, int lowerHeight)
{
    if (fullImage.width() < MinimumAutoSizeImage || fullImage.height() < MinimumAutoSizeImage
        || area.width() < MinimumAutoSizeArea || area.height() < MinimumAutoSizeArea)
        return area;
    const QSizeF turned = rotatedBoundingSize(QSizeF(fullImage), decoration.angle);
    const int width = decoration.margin() + int(std::lround(turned.width()));
    const int height = upperHeight + int(std::lround(turned.height())) + decoration.margin() + lowerHeight;
    return QSize(std::min(width, area.width()), std::min(height, area.height()));
}

PictureRendering renderPicture(const PictureJob &job, const ImageService *images, ProcessedImageCache *cache)
{
    PictureRendering rendering;
    // requested is at least 1 × 1, so the canvas drawn later is never empty.
    const QSize requested = job.control.expandedTo(QSize(1, 1));
    const bool cacheable = cache && !job.fileName.isEmpty();
    const ProcessedImageKey key = cacheable ? cacheKey(job) : ProcessedImageKey{};
    if (cacheable) {
        // A cache hit returns at once as loaded, with an empty error string and without decoding.
        if (std::optional<QImage> hit = cache->find(key)) {
            rendering.image = *hit;
            rendering.loaded = true;
            return rendering;
        }
    }
    Decoded decoded = decode(job, images);
    rendering.loaded = !decoded.image.isNull();
    rendering.errorString = decoded.errorString;
    QSize control = requested;
    // Caption heights for auto-sizing are measured at the requested width, not at the possibly
    // narrower width the picture ends up with.
    if (rendering.loaded && job.autoSize) {
        control = autoSizedPicture(decoded.fullSize, requested, job.decoration,
                                   captionHeight(job.upper, requested.width()),
                                   captionHeight(job.lower, requested.width()));
    }
    if (!rendering.loaded)
        decoded.image = pictureErrorImage(job.errorBitmapFile, images);
    rendering.image = drawPicture(job, decoded.image, control);
    // The error picture is not kept, so a file that appears later is shown.
    if (cacheable && rendering.loaded)
        cache->insert(key, rendering.image);
    return rendering;
}
