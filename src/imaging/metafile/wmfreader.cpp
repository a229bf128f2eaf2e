// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/wmfreader.h"

#include "imaging/metafile/wmfplayer.h"
#include "imaging/metafile/recordreader.h"

#include <QCoreApplication>

namespace {

// The first 32-bit value of a placeable file, followed by the byte sizes of the placeable prefix
// and of the header that comes after it.
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableSize = 22;
constexpr int MetaHeaderSize = 18;

// Takes the reader by value, so the caller's position is unchanged. It requires type 1 or 2, a
// header length of 9 words, and version 0x0300 or 0x0100.
bool plausibleMetaHeader(RecordReader r)
{
    const quint16 type = r.u16(), headerWords = r.u16(), version = r.u16();
    return r.ok() && (type == 1 || type == 2) && headerWords == 9
           && (version == 0x0300 || version == 0x0100);
}

// Non-placeable files carry no picture size: take the window the file sets,
// else the extent of the coordinates it draws with.
QRectF scanWindow(QByteArrayView data, qsizetype first)
{
    // Only the first window origin and the first extent are taken.
    std::optional<QPointF> org;
    std::optional<QSizeF> ext;
    QRectF drawn;
    // Each point is united as a tiny rectangle, because a zero-size rectangle would not grow
    // drawn; the first point replaces the empty start value.
    auto grow = [&drawn](qreal x, qreal y) { drawn = drawn.united(QRectF(x, y, 1e-9, 1e-9)); };
    WmfRecords::forEach(data, first, [&](quint16 function, RecordReader &p) {
        if (function == 0x020B && !org) { const qreal y = p.i16(); org = QPointF(p.i16(), y); }
        else if (function == 0x020C && !ext) { const qreal h = p.i16(); ext = QSizeF(p.i16(), h); }
        else if (function == 0x0324 || function == 0x0325) {
            const int n = p.i16();
            for (int i = 0; i < n && p.has(4); ++i) { const qreal x = p.i16(); grow(x, p.i16()); }
        } else if (function == 0x041B || function == 0x0418) {
            const qreal b = p.i16(), r = p.i16(), t = p.i16(), l = p.i16();
            grow(l, t); grow(r, b);
        }
        // The scan stops once both the origin and the extent have been found.
        return !(org && ext);
    });
    // An extent is used with the origin defaulting to (0,0). A zero extent falls back to the drawn
    // area. Example: a polygon through (10,20) and (110,70) gives about (10,20) 100×50.
    if (ext && ext->width() != 0 && ext->height() != 0)
        return QRectF(org.value_or(QPointF()), *ext);
    return drawn.normalized();
}

} // namespace

namespace WmfReader {

bool looksLikeWmf(QByteArrayView data)
{
    RecordReader r(data);
    // Only the 4-byte key is checked for a placeable file.
    if (r.u32() == PlaceableKey)
        return true;
    return plausibleMetaHeader(RecordReader(data));
}

std::optional<Header> readHeader(QByteArrayView data, QString *error)
{
    auto fail = [error](const char *text) -> std::optional<Header> {
        if (error) *error = QCoreApplication::translate("Metafile", text);
        return std::nullopt;
    };
    Header h;
    RecordReader r(data);
    if (r.u32() == PlaceableKey) {
        // Skips one 16-bit value, then reads the bounding box edges and the units per inch.
        // Seeking to PlaceableSize steps over the bytes that are not read.
        r.u16();
        const qreal left = r.i16(), top = r.i16(), right = r.i16(), bottom = r.i16();
        h.unitsPerInch = r.u16();
        h.placeable = true;
        h.window = QRectF(left, top, right - left, bottom - top);
        if (!r.ok())
            return fail("The metafile header is truncated.");
        r.seek(PlaceableSize);
    } else {
        r.seek(0);
    }
    const qsizetype metaHeader = r.pos();
    // The header is checked on a slice that starts at its own offset.
    if (!r.has(MetaHeaderSize) || !plausibleMetaHeader(RecordReader(data.sliced(metaHeader))))
        return fail("The data is not a Windows metafile.");
    // The object count is the 16-bit value at offset 10 of the 18-byte header.
    r.skip(10);
    h.objectCount = r.u16();
    h.firstRecord = metaHeader + MetaHeaderSize;
    // A placeable file whose bounding box is empty is scanned as well.
    if (!h.placeable || h.window.width() == 0 || h.window.height() == 0)
        h.window = scanWindow(data, h.firstRecord);
    if (h.window.width() == 0 || h.window.height() == 0)
        return fail("The metafile has no picture area.");
    return h;
}

void play(QByteArrayView data, const Header &header, QPainter *painter, const QRectF &target)
{
    WmfPlayer player(painter, target, header);
    // WmfPlayer::play always returns true, so playback ends only at the end record or at a record
    // that does not fit.
    WmfRecords::forEach(data, header.firstRecord, [&player](quint16 function, RecordReader &params) {
        return player.play(function, params);
    });
}

} // namespace WmfReader
