// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/pictureprocessing.h"

#include <QPainter>

#include "imaging/resampler.h"
#include "page/objects/picture/photocorners.h"
#include "page/objects/picture/picturedecoration.h"

// Takes the key colour from the bottom-left pixel and clears every pixel equal to it in all four
// channels, so a near match stays opaque. Cleared pixels become 0, which is transparent black. A
// null image comes back unchanged.
QImage withTransparentColour(const QImage &image)
{
    if (image.isNull())
        return image;
    // Converted to non-premultiplied ARGB32 first, so each pixel is one plain QRgb that can be
    // compared and written.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Replaces each pixel by its qGray weighting of red, green and blue, and keeps alpha. For example,
// opaque pure red (255, 0, 0) becomes grey 87.
QImage inGreyLevels(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    // Images without alpha go back to RGB32, so an opaque picture stays in an opaque format.
    return result.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
}

// Builds a canvas larger by width on every side, fills it with the colour and draws the image at
// (width, width). A 100 × 80 image with width 3 gives 106 × 86. A width of zero or less returns
// the image unchanged.
QImage framed(const QImage &image, int width, const QColor &colour)
{
    if (width <= 0 || image.isNull())
        return image;
    QImage result(image.width() + 2 * width, image.height() + 2 * width,
                  image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.fill(colour);
    QPainter painter(&result);
    // A see-through picture stays see-through inside its frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(width, width), image);
    return result;
}

QImage processPicture(const QImage &decoded, const QSize &area, const PictureDecoration &decoration,
                      const PhotoCorners *corners)
{
    QImage picture = decoded;
    if (decoration.transparent)
        picture = withTransparentColour(picture);
    if (decoration.blackAndWhite)
        picture = inGreyLevels(picture);
    // Transparency and grey levels come before resampling, so the key colour is matched against
    // decoded pixels. Frames come after it, so their widths are in final pixels and the inner
    // frame ends up inside the outer one.
    const QSize target = pictureTargetSize(picture.size(), area, decoration);
    if (!resampleBitmap(picture, target.width(), target.height(), ResampleQuality(decoration.quality)))
        return QImage();
    if (decoration.border) {
        picture = framed(picture, decoration.frame.innerWidth, decoration.frame.innerColor.toQColor());
        if (decoration.frame.twoColor)
            picture = framed(picture, decoration.frame.outerWidth, decoration.frame.outerColor.toQColor());
    }
    if (decoration.corners && corners)
        corners->paint(picture);
    return picture;
}
