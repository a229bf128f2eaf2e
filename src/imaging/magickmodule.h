// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QByteArray;
class QImage;
class QString;

/**
 * The entry of the fallback decoder's module ("mavo-magick"), loaded with the
 * first picture it decodes: decodes frame @p frameIndex of the file bytes
 * @p data with the library's decoder @p decoder, within @p allocationLimitMB
 * of memory. A picture whose header declares a size whose decoding (the
 * library's pixel cache and our copies) would need more than
 * @p decodeMemoryLimitMB is refused before any pixel is decoded. Fails with
 * @p error set. Safe to call from several threads.
 */
using MagickDecode = bool (*)(const QByteArray &decoder, const QByteArray &data, int frameIndex,
                              int allocationLimitMB, int decodeMemoryLimitMB, QImage &image, QString &error);

inline constexpr char MagickModuleName[] = "mavo-magick";
inline constexpr char MagickDecodeSymbol[] = "mavoMagickDecode";
