// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagesaver.h"

#include "imaging/imagemasks.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QByteArray ImageSaver::formatFor(const QString &fileName)
{
    // A name that isJpegFile accepts is saved as JPEG before its suffix is looked at.
    if (isJpegFile(fileName, true))
        return QByteArrayLiteral("jpeg");
    QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    // Qt's writer knows these formats only as "tiff" and "bmp", so the common aliases are mapped
    // to those names.
    if (suffix == "tif")
        suffix = "tiff";
    else if (suffix == "dib")
        suffix = "bmp";
    // An empty result makes save fail before any file is opened.
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

bool ImageSaver::save(const QImage &image, const QString &fileName, const ImageSaveOptions &options)
{
    m_error.clear();
    const QString failedText = QStringLiteral("Error saving to ") + fileName;
    const QByteArray format = options.forceJpeg ? QByteArrayLiteral("jpeg") : formatFor(fileName);
    if (image.isNull() || format.isEmpty()) {
        m_error = failedText;
        return false;
    }
    QImage picture = image;
    if (options.reduceTo256Colours)
        picture = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    // JPEG has no alpha channel, so a picture with one is flattened to 32-bit RGB first.
    if (format == "jpeg" && picture.hasAlphaChannel())
        picture = picture.convertToFormat(QImage::Format_RGB32);

    // QSaveFile writes to a temporary file. The target is replaced only by commit, and
    // cancelWriting discards the temporary file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = failedText;
        return false;
    }
    QImageWriter writer(&file, format);
    if (options.jpegQuality > 0 && format == "jpeg")
        writer.setQuality(qMin(options.jpegQuality, 100));
    if (!writer.write(picture)) {
        file.cancelWriting();
        // Only JPEG failures carry the writer's numeric error code in the message.
        m_error = format == "jpeg"
            ? QStringLiteral("Error #%1 saving to %2").arg(int(writer.error())).arg(fileName)
            : failedText;
        return false;
    }
    if (file.size() < 1) {
        file.cancelWriting();
        m_error = QStringLiteral("Null file created when saving to ") + fileName;
        return false;
    }
    if (!file.commit()) {
        m_error = failedText;
        return false;
    }
    // The size is checked again after commit, on the file that now stands under the target name.
    if (QFileInfo(fileName).size() < 1) {
        m_error = QStringLiteral("Null file created when saving to ") + fileName;
        return false;
    }
    return true;
}
