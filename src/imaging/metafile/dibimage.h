// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

/**
 * Decodes device-independent bitmaps as stored in metafile records: a
 * BITMAPINFO (core or info header plus colour table) and the pixel bits.
 */
namespace DibImage {

/** Largest pixel count decoded from one record; larger bitmaps are refused. */
constexpr qint64 MaxPixels = qint64(8192) * 8192;

enum class AlphaMode {
    Ignore,          ///< 32-bit pixels are opaque (their fourth byte is padding).
    Premultiplied    ///< 32-bit pixels carry premultiplied alpha (AlphaBlend sources).
};

/** Decodes header+colour table \a info and pixel data \a bits; a null image on any fault. */
QImage decode(QByteArrayView info, QByteArrayView bits, AlphaMode alpha = AlphaMode::Ignore);

/** Decodes a packed DIB: header, colour table and bits in one block. */
QImage decodePacked(QByteArrayView packed, AlphaMode alpha = AlphaMode::Ignore);

} // namespace DibImage
