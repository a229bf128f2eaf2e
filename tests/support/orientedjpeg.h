// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG files carrying an EXIF orientation tag, made without any EXIF library.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

/** A picture whose left half is red and right half blue: where it lands shows any turn. */
inline QImage halvesPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

/** @p image as JPEG with an EXIF APP1 segment whose orientation (tag 0x0112) is @p orientation. */
inline QByteArray orientedJpeg(const QImage &image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // Little-endian TIFF header, one IFD with the single orientation entry.
    QByteArray exif("Exif\0\0", 6);
    exif.append("II*\0\x08\0\0\0", 8);
    exif.append("\x01\0", 2);
    exif.append("\x12\x01\x03\0\x01\0\0\0", 8);
    exif.append(char(orientation));
    exif.append("\0\0\0", 3);
    exif.append("\0\0\0\0", 4);
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(exif);
    return jpeg.left(2) + segment + jpeg.mid(2);
}
