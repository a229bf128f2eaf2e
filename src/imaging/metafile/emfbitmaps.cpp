// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/emfbitmaps.h"

#include "imaging/metafile/dibimage.h"
#include "imaging/metafile/metafilepainter.h"
#include "imaging/metafile/recordreader.h"

#include <QPainter>
#include <QRectF>

namespace {

// Offsets and sizes of a record's BITMAPINFO block and its pixel bits, in the order the records
// store them.
struct BitmapRef
{
    quint32 offInfo = 0, infoSize = 0, offBits = 0, bitsSize = 0;
};

BitmapRef readRef(RecordReader &r)
{
    BitmapRef ref;
    ref.offInfo = r.u32();
    ref.infoSize = r.u32();
    ref.offBits = r.u32();
    ref.bitsSize = r.u32();
    return ref;
}

// Offsets count from the start of the record; both blocks must lie inside it.
QImage decodeRef(const RecordReader &r, const BitmapRef &ref, DibImage::AlphaMode alpha)
{
    const quint64 size = quint64(r.size());
    // The sums are taken in 64 bits so that a large offset plus size cannot wrap below the record
    // size; a zero-length info block means there is no bitmap.
    if (ref.infoSize == 0 || quint64(ref.offInfo) + ref.infoSize > size
        || quint64(ref.offBits) + ref.bitsSize > size)
        return {};
    return DibImage::decode(r.data().sliced(ref.offInfo, ref.infoSize),
                            r.data().sliced(ref.offBits, ref.bitsSize), alpha);
}

QRectF rectXYWH(RecordReader &r)
{
    const qreal x = r.i32(), y = r.i32(), w = r.i32(), h = r.i32();
    return QRectF(x, y, w, h);
}

QPointF pointL(RecordReader &r)
{
    const qreal x = r.i32();
    return QPointF(x, r.i32());
}

// Handles types 76 to 78, reading the fields in record order; only StretchBlt carries its own
// source size, so the others copy at the destination size.
void bitBlt(quint32 type, RecordReader &r, MetafilePainter *paint)
{
    const QRectF dest = rectXYWH(r);
    quint32 rop = r.u32();
    if (type == 78)
        rop = 0x00CC0020;   // MaskBlt draws its source without the mask
    const QPointF srcAt = pointL(r);
    r.skip(24 + 4 + 4);   // source transform, background colour, usage
    const BitmapRef ref = readRef(r);
    QSizeF srcSize = dest.size();
    if (type == 77) {
        const qreal w = r.i32(), h = r.i32();
        srcSize = QSizeF(w, h);
    }
    if (!r.ok())
        return;
    // A record without a bitmap only paints the destination with its raster operation.
    if (ref.infoSize == 0) {
        paint->fillWithRop(dest, rop);
        return;
    }
    paint->drawImage(dest, decodeRef(r, ref, DibImage::AlphaMode::Ignore), QRectF(srcAt, srcSize), rop);
}

// Handles types 80 and 81, which share the leading destination, source, size and bitmap fields.
void stretchDiBits(quint32 type, RecordReader &r, MetafilePainter *paint)
{
    const QPointF destAt = pointL(r);
    const QPointF srcAt = pointL(r);
    const qreal sw = r.i32(), sh = r.i32();
    const BitmapRef ref = readRef(r);
    r.u32();   // usage
    if (type == 80) {   // SetDIBitsToDevice: one-to-one, no raster operation
        if (r.ok())
            paint->drawImage(QRectF(destAt, QSizeF(sw, sh)), decodeRef(r, ref, DibImage::AlphaMode::Ignore),
                             QRectF(srcAt, QSizeF(sw, sh)), 0x00CC0020);
        return;
    }
    const quint32 rop = r.u32();
    const qreal dw = r.i32(), dh = r.i32();
    if (!r.ok())
        return;
    const QImage img = decodeRef(r, ref, DibImage::AlphaMode::Ignore);
    // The source rectangle of a bottom-up bitmap counts from its bottom row.
    const qreal top = img.height() - srcAt.y() - sh;
    // For example, a 100-row bitmap with a source at y = 10 and a height of 20 is drawn from image
    // row 70.
    paint->drawImage(QRectF(destAt, QSizeF(dw, dh)), img, QRectF(srcAt.x(), top, sw, sh), rop);
}

// Handles types 114 and 116; the same word holds the blend function for the first and the key
// colour for the second.
void blend(quint32 type, RecordReader &r, MetafilePainter *paint)
{
    const QRectF dest = rectXYWH(r);
    const quint32 blendOrKey = r.u32();
    const QPointF srcAt = pointL(r);
    r.skip(24 + 4 + 4);
    const BitmapRef ref = readRef(r);
    const qreal sw = r.i32(), sh = r.i32();
    if (!r.ok())
        return;
    // Bit 24 asks for per-pixel alpha in 32-bit sources; otherwise the bitmap is decoded as
    // opaque.
    const bool alpha = type == 114 && (blendOrKey >> 24) & 1;   // AC_SRC_ALPHA
    QImage img = decodeRef(r, ref, alpha ? DibImage::AlphaMode::Premultiplied : DibImage::AlphaMode::Ignore);
    if (img.isNull())
        return;
    if (type == 116) {   // TransparentBlt: the key colour (COLORREF) is see-through
        img = img.convertToFormat(QImage::Format_ARGB32);
        // COLORREF keeps red in its low byte, so a key of 0x00FF0000 is pure blue.
        const QRgb key = qRgb(blendOrKey & 0xff, (blendOrKey >> 8) & 0xff, (blendOrKey >> 16) & 0xff);
        for (int y = 0; y < img.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xffffff) == (key & 0xffffff)) line[x] = 0;
        }
    } else if (const int constant = (blendOrKey >> 16) & 0xff; constant < 255) {
        // A constant alpha below 255 is applied by painting the bitmap at that opacity onto a
        // transparent canvas; 128 keeps about half.
        QImage faded(img.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(constant / 255.0);
        p.drawImage(0, 0, img);
        p.end();
        img = faded;
    }
    paint->drawImage(dest, img, QRectF(srcAt, QSizeF(sw, sh)), 0x00CC0020);
}

} // namespace

namespace EmfBitmaps {

bool play(quint32 type, RecordReader &r, MetafilePainter *paint)
{
    // Each branch skips the record's first 16 bytes before reading its fields; any other type
    // returns false and leaves the reader untouched.
    switch (type) {
    case 76: case 77: case 78:
        r.skip(16);
        bitBlt(type, r, paint);
        return true;
    case 80: case 81:
        r.skip(16);
        stretchDiBits(type, r, paint);
        return true;
    case 114: case 116:
        r.skip(16);
        blend(type, r, paint);
        return true;
    default:
        return false;
    }
}

// The bitmap offsets count from the record start, as in the drawing records; a bitmap that cannot
// be decoded leaves a solid brush with the default colour.
MetafileBrush patternBrush(RecordReader &r)
{
    MetafileBrush brush;
    brush.style = int(MetafileBrush::Style::DibPattern);
    r.u32();   // usage
    const BitmapRef ref = readRef(r);
    brush.pattern = decodeRef(r, ref, DibImage::AlphaMode::Ignore);
    if (brush.pattern.isNull())
        brush.style = int(MetafileBrush::Style::Solid);
    return brush;
}

} // namespace EmfBitmaps
