// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/**
 * Reads the few metadata fields the viewer shows: the IPTC caption and
 * keywords, the EXIF date and the camera details. Every failure (unreadable or
 * malformed header, missing field) gives an empty value. Safe to call from
 * several threads at once.
 */
class ExifReader
{
public:
    /**
     * The IPTC caption (record 2, dataset 120) of a TIFF or JPEG file, carriage
     * returns replaced by blanks. When keywords is given it is cleared and
     * receives every IPTC keyword (2:25), likewise cleaned.
     */
    static QString imageCaption(const QString &fileName, QStringList *keywords = nullptr);

    /**
     * The EXIF date and time of a JPEG file ("YYYY:MM:DD HH:MM:SS", read by
     * position); an invalid date-time when absent or not decodable. With
     * fallBackToFileDate the file's modification time replaces a missing date.
     */
    static QDateTime imageDate(const QString &fileName, bool fallBackToFileDate);

    /** "Make Model, 1/250 Second" from the EXIF camera fields; empty when absent. */
    static QString cameraDetails(const QString &fileName);

    /**
     * Writes the EXIF data of @p source into @p target (a converted copy of
     * it), so that the camera, date and exposure stay with the picture. True
     * when the target now carries them or the source has none; false when
     * this build has no EXIF library or the target's format cannot hold them.
     */
    static bool copyExif(const QString &source, const QString &target);

    /** Decodes an EXIF date-time text by position; invalid when it is not a date. */
    static QDateTime parseExifDateTime(const QString &text);

    /** The camera part of the details from the raw make and model texts. */
    static QString cameraName(const QString &make, const QString &model);

    /** The exposure part of the details for an exposure time in seconds. */
    static QString exposureText(double seconds);
};
