// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QIODevice;

/**
 * Writers for the older picture formats that Qt's image plugins can read
 * but not write: GIF (reduced to 256 colours), PCX (24-bit, run-length
 * coded) and the OS/2 form of the Windows bitmap (24-bit). Each fails for a
 * null picture or one larger than the format can describe (65535 pixels a side).
 */
namespace LegacyImageWriter {

bool writeGif(const QImage &image, QIODevice &device);
bool writePcx(const QImage &image, QIODevice &device);
bool writeOs2Bitmap(const QImage &image, QIODevice &device);

} // namespace LegacyImageWriter
