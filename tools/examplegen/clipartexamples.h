// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDir;

/**
 * The binary files of the "Shapes and Clip Art" page: a seagull flapping
 * its wings as an animated GIF ("seagull.gif") and a sun behind a cloud as
 * a Windows metafile ("sun.wmf"). False when one could not be written (WriteClipArtExamples).
 */
bool writeClipArtExamples(const QDir &dir);
