// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/pictureerrorimage.h"

#include <QFileInfo>
#include <QPainter>

#include "imaging/iefunctions.h"
#include "page/objects/captionpainter.h"

namespace {

constexpr int kErrorWidth = 200, kErrorHeight = 150;

} // namespace

QImage DrawnPictureErrorImage()
{
    QImage image(kErrorWidth, kErrorHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    CaptionStyle style;
    style.font = MakeFontRecord(QStringLiteral("Arial"), 14, VclColor(0x0000FF), 0, VclColor(0x404040), 1, true,
                                false, false);
    const QString text = QStringLiteral("Image not found!");
    // Wide enough that the text stays on one line whatever the font's width.
    const int width = 4 * kErrorWidth;
    const int height = MeasureCaptionHeight(style, text, width);
    QPainter painter(&image);
    PaintCaption(painter, QRect((kErrorWidth - width) / 2, (kErrorHeight - height) / 2, width, height), style, text);
    return image;
}

QImage PictureErrorImage(const QString &errorBitmapFile, const TIEFunctions *images)
{
    if (images && !errorBitmapFile.isEmpty() && QFileInfo(errorBitmapFile).isFile()) {
        QImage image;
        if (images->LoadImageFull(image, errorBitmapFile) && !image.isNull())
            return image;
    }
    return DrawnPictureErrorImage();
}
