// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/**
 * The small JPEG picture a camera stores in the EXIF block of a JPEG file
 * (the second image directory). Only the bytes are read; nothing is decoded.
 */
class ExifThumbnail
{
public:
    /** The embedded thumbnail's JPEG data; empty when the file has none or its header is damaged. */
    static QByteArray read(const QString &fileName);
    /** The same from the file's first bytes (at least the whole EXIF block). */
    static QByteArray fromHeader(const QByteArray &header);
};
