// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** The two spellings of a play time: "1h:02m:03s" (long) and "1:02:03" (short). */
enum class MediaTimeForm { Long, Short };

/**
 * Writes one time. Sound and video files are timed in hours, minutes and
 * seconds; MIDI files in milliseconds, which never carry hours (minutes may
 * then exceed 59). Negative times count as 0.
 */
QString formatMediaTime(qint64 milliseconds, bool midi, MediaTimeForm form);

/** "position / length", for example "0m:05s / 3m:20s" or "0:05 / 3:20". */
QString mediaTimeText(qint64 positionMs, qint64 lengthMs, bool midi, MediaTimeForm form);

/** True for the extensions the MIDI sequencer plays: ".mid", ".midi" and ".rmi", in any letter case. */
bool isMidiFileName(const QString &fileName);

/** The file name without its folder; both '/' and '\\' separate folders, as album paths may use either. */
QString mediaDisplayName(const QString &fileName);

/** Point size of the caption: 14 for names shorter than 60 characters, else 11 so long names still fit. */
int mediaCaptionPointSize(int nameLength);

/** The caption of a file without picture: the display name, a line break and "(" + long time text + ")". */
QString mediaCaptionText(const QString &displayName, const QString &longTimeText);
