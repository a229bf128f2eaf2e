// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDir;
class QString;

/**
 * Writes the sound, the video and the document of the example album's
 * "Sound and Video" page into @p dir, all made by code: a short tune as a
 * WAV file, a short animation as a Motion-JPEG AVI file, and a text file.
 */
bool writeExampleMedia(const QDir &dir);

/** Writes the viewer's page-flip sound, a short paper rustle, as a WAV file at @p path. */
bool writePageFlipSound(const QString &path);
