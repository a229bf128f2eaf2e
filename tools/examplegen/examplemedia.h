// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDir;

/**
 * Writes the sound, the video and the document of the example album's
 * "Sound and Video" page into @p dir, all made by code: a short tune as a
 * WAV file, a short animation as a Motion-JPEG AVI file, and a text file.
 */
bool writeExampleMedia(const QDir &dir);
