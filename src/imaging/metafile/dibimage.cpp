// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/dibimage.h"

#include "imaging/metafile/recordreader.h"

#include <QList>

#include <cstdlib>

namespace {

// Values of the header's compression field; the JPEG and PNG values mean the bits hold a whole
// compressed file rather than pixel rows.
enum Compression : quint32 { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3, BiJpeg = 4, BiPng = 5 };

// Fields gathered from a BITMAPINFO by readHeader and readPalette, then read by decode, decodeRle
// and pixelAt.
struct DibHeader
{
    // Both sizes are 64-bit so that w * absH and the stride products below cannot overflow for any
    // 32-bit header value.
    qint64 width = 0;
    qint64 height = 0;     // positive: rows stored bottom-up
    int bitCount = 0;
    quint32 compression = BiRgb;
    quint32 colorsUsed = 0;
    // Byte length of the header: 12 selects the core layout with three-byte palette entries, and
    // readHeader seeks to this offset past the fields it reads.
    qsizetype headerSize = 0;
    // Red, green and blue masks for BI_BITFIELDS pixels; when all are zero, pixelAt falls back to
    // its fixed layouts.
    quint32 masks[3] = {0, 0, 0};
    // After readPalette this holds exactly 2^bitCount entries for depths of 8 and below, so
    // pixelAt can index it with any pixel value; it stays empty above 8 bits.
    QList<QRgb> palette;
};

bool readHeader(RecordReader &r, DibHeader *h)
{
    // The size field decides the layout: 12 is the core header with 16-bit sizes, 40 to 124 is the
    // info header or a longer version of it, and anything else fails.
    h->headerSize = r.u32();
    if (h->headerSize == 12) {       // BITMAPCOREHEADER
        h->width = r.u16();
        h->height = r.i16();
        r.u16();
        h->bitCount = r.u16();
    } else if (h->headerSize >= 40 && h->headerSize <= 124) {
        h->width = r.i32();
        h->height = r.i32();
        r.u16();
        h->bitCount = r.u16();
        h->compression = r.u32();
        r.skip(12);                  // image size, resolution
        h->colorsUsed = r.u32();
        r.u32();                     // important colours
        // Headers of 52 bytes or more carry the three colour masks right after the
        // important-colours field.
        if (h->headerSize >= 52) {
            for (quint32 &m : h->masks) m = r.u32();
        }
        // Jumps past any later header fields that the decoder does not use, so the reader stands
        // at the masks or the colour table.
        r.seek(h->headerSize);
    } else {
        return false;
    }
    // A plain 40-byte header keeps its BI_BITFIELDS masks outside itself, as three words after it;
    // decodePacked relies on the reader's position including them.
    if (h->compression == BiBitfields && h->headerSize == 40) {
        for (quint32 &m : h->masks) m = r.u32();
    }
    return r.ok();
}

bool readPalette(RecordReader &r, DibHeader *h)
{
    // Above 8 bits, a colour table is present only when colorsUsed is non-zero.
    if (h->bitCount > 8 && h->colorsUsed == 0)
        return true;
    qint64 count = h->colorsUsed;
    // A count of zero, or one larger than the depth allows, means the full table: 4 bits with
    // colorsUsed 0 or 40 reads 16 entries.
    if (h->bitCount <= 8 && (count == 0 || count > (1 << h->bitCount)))
        count = qint64(1) << h->bitCount;
    if (count > 256)
        count = 256;
    const int entrySize = h->headerSize == 12 ? 3 : 4;
    if (h->bitCount > 8) {            // an optimisation palette: skip it when present
        r.skip(qMin<qint64>(count * entrySize, r.remaining()));
        return true;
    }
    // Stops early at the end of the data; the padding loop below fills the missing entries with
    // black, so a short table still decodes.
    for (qint64 i = 0; i < count && r.has(entrySize); ++i) {
        const quint8 b = r.u8(), g = r.u8(), rd = r.u8();
        if (entrySize == 4) r.u8();
        h->palette.append(qRgb(rd, g, b));
    }
    while (h->palette.size() < (1 << h->bitCount))
        h->palette.append(qRgb(0, 0, 0));
    return true;
}

// Position of the mask's lowest set bit and its number of set bits; for 0x03e0 these are 5 and 5.
int maskShift(quint32 mask) { int s = 0; while (mask && !(mask & 1)) { mask >>= 1; ++s; } return s; }
int maskBits(quint32 mask) { int n = 0; while (mask) { n += mask & 1; mask >>= 1; } return n; }

quint8 channel(quint32 px, quint32 mask)
{
    if (!mask) return 0;
    const int bits = maskBits(mask);
    const quint32 v = (px & mask) >> maskShift(mask);
    const quint32 max = bits >= 32 ? 0xffffffffu : ((1u << bits) - 1);
    // Scales the field to 0..255 with rounding: for a 5-bit field, 31 gives (31*255+15)/31 = 255
    // and 16 gives 132.
    return quint8((quint64(v) * 255 + max / 2) / max);
}

// Reads pixel x of one stored row; sub-byte depths take the most significant bits first, and any
// depth not listed gives 0.
QRgb pixelAt(const uchar *row, qint64 x, const DibHeader &h, DibImage::AlphaMode alpha)
{
    switch (h.bitCount) {
    case 1: return h.palette.at((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4: return h.palette.at((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xf);
    case 8: return h.palette.at(row[x]);
    case 16: {
        // 16-bit pixels are little-endian; without usable masks they are read as 5-5-5, and the
        // top bit is ignored.
        const quint32 px = row[2 * x] | (row[2 * x + 1] << 8);
        if (h.compression == BiBitfields && (h.masks[0] | h.masks[1] | h.masks[2]))
            return qRgb(channel(px, h.masks[0]), channel(px, h.masks[1]), channel(px, h.masks[2]));
        return qRgb(channel(px, 0x7c00), channel(px, 0x03e0), channel(px, 0x001f));
    }
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 32: {
        const uchar *p = row + 4 * x;
        const quint32 px = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
        if (h.compression == BiBitfields && (h.masks[0] | h.masks[1] | h.masks[2]))
            return qRgb(channel(px, h.masks[0]), channel(px, h.masks[1]), channel(px, h.masks[2]));
        if (alpha == DibImage::AlphaMode::Premultiplied) {
            const quint8 a = p[3];   // clamp so broken sources stay valid premultiplied pixels
            return qRgba(qMin(p[2], a), qMin(p[1], a), qMin(p[0], a), a);
        }
        return qRgb(p[2], p[1], p[0]);
    }
    }
    return 0;
}

// Decodes run-length data into a bottom-up canvas prefilled with palette entry 0, so pixels that
// the stream skips or never reaches keep that colour.
QImage decodeRle(const DibHeader &h, QByteArrayView bits, qint64 w, qint64 absH)
{
    QImage img(int(w), int(absH), QImage::Format_ARGB32);
    if (img.isNull()) return {};
    img.fill(h.palette.value(0));
    const bool rle4 = h.compression == BiRle4;
    qint64 x = 0, y = 0;
    // Pixels outside the picture are dropped but still advance x, and palette.value gives 0 for an
    // index past the table.
    auto put = [&](int index) {
        if (x < w && y < absH)
            img.setPixel(int(x), int(absH - 1 - y), h.palette.value(index));
        ++x;
    };
    RecordReader r(bits);
    while (r.has(2) && y < absH) {
        // A count n > 0 is a run of n pixels of v (alternating nibbles in RLE4); n == 0 is an
        // escape: end of line, end of bitmap, a delta move, or an absolute run of v pixels.
        const quint8 n = r.u8(), v = r.u8();
        if (n > 0) {
            for (int i = 0; i < n; ++i) put(rle4 ? ((i & 1) ? v & 0xf : v >> 4) : v);
        } else if (v == 0) { x = 0; ++y; }
        else if (v == 1) { break; }
        else if (v == 2) { x += r.u8(); y += r.u8(); }
        else {
            // Absolute runs take one byte per pixel, or one per two pixels in RLE4, padded to an
            // even byte count: 5 RLE4 pixels use 3 bytes plus one pad byte.
            const qint64 len = rle4 ? (v + 1) / 2 : v;
            QByteArrayView run = r.bytes(len);
            if (!r.ok()) break;
            for (int i = 0; i < v; ++i) {
                const quint8 b = quint8(run[rle4 ? i / 2 : i]);
                put(rle4 ? ((i & 1) ? b & 0xf : b >> 4) : b);
            }
            if (len & 1) r.skip(1);
        }
    }
    return img;
}

} // namespace

namespace DibImage {

// Any header, palette, size or data-length problem gives a null image; JPEG or PNG bits are handed
// whole to Qt's readers.
QImage decode(QByteArrayView info, QByteArrayView bits, AlphaMode alpha)
{
    RecordReader r(info);
    DibHeader h;
    if (!readHeader(r, &h) || !readPalette(r, &h))
        return {};
    if (h.compression == BiJpeg || h.compression == BiPng)
        return QImage::fromData(bits);
    const qint64 w = h.width;
    const qint64 absH = std::llabs(h.height);
    // Both dimensions must be positive once the height's sign is dropped, and their product may
    // not exceed MaxPixels.
    if (w <= 0 || absH <= 0 || w * absH > MaxPixels)
        return {};
    // For example, 100 bytes of run data allow at most 102400 pixels, and the depth must match the
    // scheme.
    if (h.compression == BiRle8 || h.compression == BiRle4) {
        // Run-length data can claim a huge picture in a few bytes: allow one
        // no larger than the data could plausibly describe.
        if (h.bitCount != (h.compression == BiRle8 ? 8 : 4) || w * absH > qint64(bits.size()) * 1024)
            return {};
        return decodeRle(h, bits, w, absH);
    }
    if (h.compression != BiRgb && h.compression != BiBitfields)
        return {};
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16
        && h.bitCount != 24 && h.bitCount != 32)
        return {};
    // Rows are padded to four bytes: 3 pixels at 24 bits take (72+31)/32*4 = 12 bytes.
    const qint64 stride = ((w * h.bitCount + 31) / 32) * 4;
    // Every row must lie inside bits before any pixel is read, since pixelAt does no bounds checks
    // of its own.
    if (stride * absH > bits.size())
        return {};
    QImage img(int(w), int(absH), alpha == AlphaMode::Premultiplied ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (qint64 y = 0; y < absH; ++y) {
        const uchar *row = reinterpret_cast<const uchar *>(bits.data()) + stride * y;
        // A positive height stores rows bottom-up, so stored row 0 becomes the last output row.
        const int outY = int(h.height > 0 ? absH - 1 - y : y);
        QRgb *out = reinterpret_cast<QRgb *>(img.scanLine(outY));
        for (qint64 x = 0; x < w; ++x)
            out[x] = pixelAt(row, x, h, alpha);
    }
    if (alpha == AlphaMode::Premultiplied) {
        // Many writers leave the alpha byte at zero: such a bitmap is meant to be opaque.
        bool anyAlpha = false;
        for (int y = 0; y < img.height() && !anyAlpha; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if (qAlpha(line[x])) { anyAlpha = true; break; }
            }
        }
        // A bitmap with no non-zero alpha is decoded again in Ignore mode, which gives an opaque
        // RGB32 image instead of an invisible one.
        if (!anyAlpha)
            return decode(info, bits, AlphaMode::Ignore);
        // The pixels were already written as premultiplied values, so only the format tag changes
        // and no pixel is converted.
        img.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return img;
}

// Parses the header and palette only to find where the bits start, then splits the block at that
// point and decodes the two halves.
QImage decodePacked(QByteArrayView packed, AlphaMode alpha)
{
    RecordReader r(packed);
    DibHeader h;
    if (!readHeader(r, &h) || !readPalette(r, &h))
        return {};
    return decode(packed.first(r.pos()), packed.sliced(r.pos()), alpha);
}

} // namespace DibImage
