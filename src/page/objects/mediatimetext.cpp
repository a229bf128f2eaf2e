// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/mediatimetext.h"

#include <QFileInfo>

namespace {

QString twoDigits(qint64 value)
{
    // Pads with zeros to at least two digits, so 5 gives "05"; a value of 100 or more keeps all
    // its digits.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatMediaTime(qint64 milliseconds, bool midi, MediaTimeForm form)
{
    const qint64 ms = qMax<qint64>(0, milliseconds);
    const qint64 seconds = (ms / 1000) % 60;
    // The sequencer counts milliseconds only, so its minutes run on past an hour.
    const qint64 hours = midi ? 0 : ms / 3600000;
    // For example, 3 723 000 ms is 1 h 2 min 3 s, which gives "1h:02m:03s" or "1:02:03"; as MIDI
    // it has no hours, so it gives "62m:03s".
    const qint64 minutes = midi ? ms / 60000 : (ms / 60000) % 60;
    const bool longForm = form == MediaTimeForm::Long;

    QString text;
    // Without hours the minutes are not padded: 125 000 ms gives "2m:05s" or "2:05".
    if (hours != 0)
        text = QString::number(hours) + (longForm ? QStringLiteral("h:") : QStringLiteral(":")) + twoDigits(minutes);
    else
        text = QString::number(minutes);
    if (longForm)
        text += QStringLiteral("m:") + twoDigits(seconds) + QLatin1Char('s');
    else
        text += QLatin1Char(':') + twoDigits(seconds);
    return text;
}

QString mediaTimeText(qint64 positionMs, qint64 lengthMs, bool midi, MediaTimeForm form)
{
    return formatMediaTime(positionMs, midi, form) + QStringLiteral(" / ") + formatMediaTime(lengthMs, midi, form);
}

bool isMidiFileName(const QString &fileName)
{
    // The folder is cut off first, so a dot in a folder name cannot be taken for the suffix,
    // whichever separator the path uses.
    const QString suffix = QFileInfo(mediaDisplayName(fileName)).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("midi") || suffix == QLatin1String("rmi");
}

QString mediaDisplayName(const QString &fileName)
{
    // When there is no separator both searches give -1, so cut + 1 is 0 and the whole name is
    // kept.
    const qsizetype cut = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return fileName.mid(cut + 1);
}

int mediaCaptionPointSize(int nameLength)
{
    return nameLength < 60 ? 14 : 11;
}

QString mediaCaptionText(const QString &displayName, const QString &longTimeText)
{
    return displayName + QLatin1Char('\n') + QLatin1Char('(') + longTimeText + QLatin1Char(')');
}
