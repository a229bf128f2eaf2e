// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/pictureerrorimage.h"

#include <QFileInfo>
#include <QPainter>

#include "imaging/imageservice.h"
#include "page/objects/captionpainter.h"

namespace {

// Both the drawn picture and the text box are laid out from these sizes.
constexpr int ErrorWidth = 200, ErrorHeight = 150;

} // namespace

QImage drawnPictureErrorImage()
{
    QImage image(ErrorWidth, ErrorHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    CaptionStyle style;
    style.font = makeFontRecord(QStringLiteral("Arial"), 14, VclColor(0x0000FF), 0, VclColor(0x404040), 1, true,
                                false, false);
    const QString text = QStringLiteral("Image not found!");
    // Wide enough that the text stays on one line whatever the font's width.
    const int width = 4 * ErrorWidth;
    const int height = measureCaptionHeight(style, text, width);
    QPainter painter(&image);
    drawCaption(painter, QRect((ErrorWidth - width) / 2, (ErrorHeight - height) / 2, width, height), style, text);
    return image;
}

QImage pictureErrorImage(const QString &errorBitmapFile, const ImageService *images)
{
    // The drawn picture is used when there is no image service, no file name, no such file, or
    // when loading fails or gives a null image.
    if (images && !errorBitmapFile.isEmpty() && QFileInfo(errorBitmapFile).isFile()) {
        QImage image;
        if (images->loadImageFull(image, errorBitmapFile) && !image.isNull())
            return image;
    }
    return drawnPictureErrorImage();
}
