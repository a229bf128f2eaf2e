// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnaildetails.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// The locale's short time with seconds: "h:mm AP" becomes "h:mm:ss AP".
QString timeFormatWithSeconds()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return format;
}

} // namespace

ThumbnailDetails ThumbnailDetails::of(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return ThumbnailDetails{sizeTextOf(info.size()), dateTimeTextOf(info.lastModified())};
}

QString ThumbnailDetails::sizeTextOf(qint64 bytes)
{
    // Steps of 1024 called KB, MB and GB, as the file managers of the album's home platform show them.
    if (bytes < 1024)
        return QString::number(qMax<qint64>(0, bytes)) + QStringLiteral(" bytes");
    const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QLocale().toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString ThumbnailDetails::dateTimeTextOf(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QLocale locale;
    return locale.toString(dateTime.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(dateTime.time(), timeFormatWithSeconds());
}

QString ThumbnailDetails::sampleDateTimeText()
{
    // Two-digit day, month, hour, minute and second, and the longest month name for formats that spell it.
    return dateTimeTextOf(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)));
}
