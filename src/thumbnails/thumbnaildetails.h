// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

/**
 * The detail lines of a thumbnail cell: the file's size and its last
 * change, date in the short date format, a blank and the time with seconds.
 */
struct ThumbnailDetails {
    QString sizeText;
    QString dateTimeText;

    /** The details of @p file as it is now; empty texts for a file that cannot be read. */
    static ThumbnailDetails of(const QString &file);
    /** A size the way the detail line shows it: "N bytes" below 1 KB, else KB, MB, GB with one decimal. */
    static QString sizeTextOf(qint64 bytes);
    /** A date and time the way the detail line shows it. */
    static QString dateTimeTextOf(const QDateTime &dateTime);
    /** The widest date and time the detail line can show, for measuring the caption column. */
    static QString sampleDateTimeText();
};
