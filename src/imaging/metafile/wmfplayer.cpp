// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/wmfplayer.h"

#include "imaging/metafile/dibimage.h"
#include "imaging/metafile/metafiletext.h"

#include <QPainter>

namespace {

// A colour is four bytes: red, green and blue, then one byte that is read and dropped.
QColor colorRef(RecordReader &p)
{
    const int r = p.u8(), g = p.u8(), b = p.u8();
    p.u8();
    return QColor(r, g, b);
}

// WMF records store y before x, so y is read first and x second.
QPointF pointYX(RecordReader &p)
{
    const qreal y = p.i16();
    return QPointF(p.i16(), y);
}

QSizeF sizeYX(RecordReader &p)
{
    const qreal h = p.i16();
    return QSizeF(p.i16(), h);
}

// Reads up to \a count points, fewer when the record ends early.
QPolygonF points16(RecordReader &p, int count)
{
    QPolygonF poly;
    // Caps the count at the whole 4-byte points left in the record and turns a negative count into
    // zero. Example: a count of 100 with 10 bytes left reads 2 points.
    count = std::clamp<qsizetype>(count, 0, p.remaining() / 4);
    poly.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qreal x = p.i16();
        poly.append(QPointF(x, p.i16()));
    }
    return poly;
}

// Reads, in order: height, width and escapement, a 16-bit value that is skipped, weight, four
// single-byte fields, 4 more skipped bytes, then up to 32 face-name bytes cut at the first NUL.
// The face name is decoded by the charset just read.
MetafileFont readFont(RecordReader &p)
{
    MetafileFont f;
    f.height = p.i16();
    f.width = p.i16();
    f.escapement = p.i16();
    p.i16();
    f.weight = p.i16();
    f.italic = p.u8();
    f.underline = p.u8();
    f.strikeOut = p.u8();
    f.charset = p.u8();
    p.skip(4);
    QByteArrayView face = p.bytes(std::min<qsizetype>(32, p.remaining()));
    if (const qsizetype nul = face.indexOf('\0'); nul >= 0)
        face = face.first(nul);
    f.face = MetafileText::decode(face, f.charset);
    return f;
}

} // namespace

// m_paint takes a pointer to m_dc. It is safe because m_dc is declared first in the class and so
// is built first. The header's window is mapped onto target, and the object table gets one slot
// per object the header counts.
WmfPlayer::WmfPlayer(QPainter *painter, const QRectF &target, const WmfReader::Header &header)
    : m_paint(painter, &m_dc, target)
{
    m_dc.setWindowMapping(header.window, target);
    m_dc.setObjectTableSize(header.objectCount);
}

// Reads the four edges in stored order (bottom, right, top, left). The result is not normalised,
// so callers that need a positive size call normalized().
QRectF WmfPlayer::rectLtrb(RecordReader &p)
{
    const qreal b = p.i16(), r = p.i16(), t = p.i16(), l = p.i16();
    return QRectF(l, t, r - l, b - t);
}

// Handlers are tried in turn, and each returns false for a function it does not know. playBitmap's
// result is ignored, so unknown records are skipped and play always returns true.
bool WmfPlayer::play(quint16 function, RecordReader &p)
{
    if (playState(function, p) || playObject(function, p) || playShape(function, p))
        return true;
    playBitmap(function, p);
    return true;
}

bool WmfPlayer::playState(quint16 function, RecordReader &p)
{
    MetafileDcState &s = m_dc.state();
    switch (function) {
    case 0x0201: s.bkColor = colorRef(p); break;
    // Only the value 2 makes the background opaque.
    case 0x0102: s.bkOpaque = p.u16() == 2; break;
    case 0x0103: s.mapMode = p.u16(); break;
    case 0x0104: s.rop2 = p.u16(); break;
    // Only the value 2 selects winding fill.
    case 0x0106: s.windingFill = p.u16() == 2; break;
    case 0x0209: s.textColor = colorRef(p); break;
    case 0x012E: s.textAlign = p.u16(); break;
    case 0x020B: s.windowOrg = pointYX(p); break;
    // A zero extent, or a record too short to hold one, leaves the previous extent in place.
    case 0x020C: { const QSizeF e = sizeYX(p); if (!e.isNull() && p.ok()) s.windowExt = e; break; }
    case 0x020F: s.windowOrg += pointYX(p); break;
    // The four values are stored y denominator, y numerator, x denominator, x numerator. Example:
    // width 1000 with xn 1 and xd 2 becomes 500. A zero in any of the four ignores the whole
    // record.
    case 0x0410: {
        const qreal yd = p.i16(), yn = p.i16(), xd = p.i16(), xn = p.i16();
        if (xd != 0 && yd != 0 && xn != 0 && yn != 0)
            s.windowExt = QSizeF(s.windowExt.width() * xn / xd, s.windowExt.height() * yn / yd);
        break;
    }
    case 0x020D: case 0x020E: case 0x0211: case 0x0412:
        break;   // the viewport is the target rectangle
    case 0x001E: m_dc.save(); break;
    // The signed 16-bit value is passed as read; m_dc decides what it means.
    case 0x0127: m_dc.restore(p.i16()); break;
    case 0x0214: s.current = pointYX(p); break;
    // 0x0416 intersects the clip with the rectangle, and 0x0415 removes the rectangle from it.
    case 0x0416: case 0x0415: {
        QPainterPath r;
        r.addRect(rectLtrb(p).normalized());
        if (function == 0x0416) m_dc.intersectClip(r); else m_dc.excludeClip(r);
        break;
    }
    case 0x012C: m_dc.resetClip(); break;   // regions are not kept: drop the clip
    // These records are recognised but have no effect, so they are not passed to the later
    // handlers.
    case 0x0107: case 0x0105: case 0x0108: case 0x020A: case 0x0231: case 0x0626:
    case 0x0035: case 0x0037: case 0x0436: case 0x0139: case 0x0220: case 0x0149:
        break;
    default: return false;
    }
    return true;
}

bool WmfPlayer::playObject(quint16 function, RecordReader &p)
{
    switch (function) {
    // The low byte of the style word is the line style and the high byte holds the cap and join
    // bits. The width comes from the first of two 16-bit values; the second is skipped.
    case 0x02FA: {
        MetafilePen pen;
        const int style = p.u16();
        pen.style = style & 0xff;
        pen.capJoin = style & 0xff00;
        pen.width = p.i16();
        p.i16();
        pen.color = colorRef(p);
        m_dc.addObject(pen);
        break;
    }
    case 0x02FC: {
        MetafileBrush brush;
        brush.style = p.u16();
        brush.color = colorRef(p);
        brush.hatch = p.u16();
        m_dc.addObject(brush);
        break;
    }
    case 0x0142: {
        MetafileBrush brush;
        brush.style = int(MetafileBrush::Style::DibPattern);
        p.u16();
        p.u16();
        // Skips two 16-bit values, then decodes everything after them as a packed DIB.
        brush.pattern = DibImage::decodePacked(p.data().sliced(p.pos()));
        m_dc.addObject(brush);
        break;
    }
    case 0x02FB: m_dc.addObject(readFont(p)); break;
    case 0x00F7: case 0x01F9: case 0x06FF:
        m_dc.addObject(MetafileOtherObject{});   // palettes, old bitmaps, regions still take a slot
        break;
    // Select and delete refer to an object table index.
    case 0x012D: m_dc.selectObject(p.u16()); break;
    case 0x01F0: m_dc.deleteObject(p.u16()); break;
    case 0x0234: break;
    default: return false;
    }
    return true;
}

bool WmfPlayer::playShape(quint16 function, RecordReader &p)
{
    MetafileDcState &s = m_dc.state();
    QPainterPath path;
    switch (function) {
    // Draws from the current position to the new point, which then becomes the current position.
    case 0x0213: {
        const QPointF to = pointYX(p);
        path.moveTo(s.current);
        path.lineTo(to);
        s.current = to;
        m_paint.drawShape(path, false, true);
        break;
    }
    // The 16-bit count is read before points16 runs, and the points follow it. This path is left
    // open.
    case 0x0325: path.addPolygon(points16(p, p.i16())); m_paint.drawShape(path, false, true); break;
    case 0x0324: {
        QPolygonF poly = points16(p, p.i16());
        path.addPolygon(poly);
        path.closeSubpath();
        m_paint.drawShape(path);
        break;
    }
    case 0x0538: polyPolygon(p); break;
    case 0x041B: path.addRect(rectLtrb(p).normalized()); m_paint.drawShape(path); break;
    case 0x0418: path.addEllipse(rectLtrb(p).normalized()); m_paint.drawShape(path); break;
    // Corner height and width come before the rectangle. Half of each absolute value is used as
    // the corner radius.
    case 0x061C: {
        const qreal h = p.i16(), w = p.i16();
        path.addRoundedRect(rectLtrb(p).normalized(), std::abs(w) / 2, std::abs(h) / 2);
        m_paint.drawShape(path);
        break;
    }
    case 0x0817: case 0x081A: case 0x0830: {
        // Arc, pie and chord records store the end point, then the start point, then the bounding
        // box. Only the arc passes false as drawShape's second argument.
        const QPointF end = pointYX(p), start = pointYX(p);
        const QRectF box = rectLtrb(p);
        const auto kind = function == 0x0817 ? MetafilePainter::ArcKind::Arc
                          : function == 0x081A ? MetafilePainter::ArcKind::Pie : MetafilePainter::ArcKind::Chord;
        m_paint.drawShape(MetafilePainter::arcPath(box, start, end, kind, false), function != 0x0817, true);
        break;
    }
    case 0x041F: {
        const QColor c = colorRef(p);
        const QPointF at = pointYX(p);
        // A pixel is filled as a 1×1 rectangle in logical units.
        m_paint.fillRect(QRectF(at, QSizeF(1, 1)), c);
        break;
    }
    case 0x0521: textOut(p); break;
    case 0x0A32: extTextOut(p); break;
    default: return false;
    }
    return true;
}

// All the vertex counts come first, then all the points. Counts are collected only while 2 bytes
// remain. Each polygon becomes a closed subpath of one path, so they are filled together.
void WmfPlayer::polyPolygon(RecordReader &p)
{
    const int polygons = p.u16();
    QList<int> counts;
    for (int i = 0; i < polygons && p.has(2); ++i)
        counts.append(p.u16());
    QPainterPath path;
    for (int count : counts) {
        path.addPolygon(points16(p, count));
        path.closeSubpath();
    }
    m_paint.drawShape(path);
}

void WmfPlayer::textOut(RecordReader &p)
{
    const int length = p.i16();
    // An empty string, a negative length or a length beyond the record draws nothing.
    if (length <= 0 || !p.has(length))
        return;
    MetafilePainter::TextRun run;
    run.text = MetafileText::decode(p.bytes(length), m_dc.state().font.charset, m_dc.state().font.face);
    // The text is padded to an even byte count, so an odd length skips one byte before the origin.
    if (length & 1) p.u8();
    run.origin = pointYX(p);
    if (p.ok())
        m_paint.drawText(run);
}

void WmfPlayer::extTextOut(RecordReader &p)
{
    MetafilePainter::TextRun run;
    run.origin = pointYX(p);
    const int length = p.i16();
    run.options = p.u16();
    // When option bits 2 or 4 are set, a rectangle follows, stored left, top, right, bottom. This
    // order differs from rectLtrb.
    if (run.options & 6) {
        const qreal l = p.i16(), t = p.i16(), r = p.i16(), b = p.i16();
        run.rect = QRectF(l, t, r - l, b - t);
    }
    if (length < 0 || !p.ok() || !p.has(length))
        return;
    const QByteArrayView bytes = p.bytes(length);
    if (length & 1) p.u8();
    run.text = MetafileText::decode(bytes, m_dc.state().font.charset, m_dc.state().font.face);
    // Advances are used only when the record holds two bytes for each text byte.
    if (p.has(qint64(length) * 2)) {
        // One advance per byte: double-byte characters take the sum of both.
        QList<qreal> perByte;
        for (int i = 0; i < length; ++i) perByte.append(p.i16());
        // When decoding kept one character per byte, the advances are used as they are. Otherwise
        // their sum is spread evenly. Example: 4 bytes that decode to 2 characters, with advances
        // 5, 5, 6, 6, give 11 each.
        if (run.text.size() == length) {
            run.dx = perByte;
        } else {
            qreal total = 0;
            for (qreal v : perByte) total += v;
            const qreal each = run.text.isEmpty() ? 0 : total / run.text.size();
            run.dx = QList<qreal>(run.text.size(), each);
        }
    }
    m_paint.drawText(run);
}

bool WmfPlayer::playBitmap(quint16 function, RecordReader &p)
{
    // The record carries no bitmap when its parameter count in 16-bit words equals the high byte
    // of the function. Example: 0x0940 with 18 parameter bytes is 9 words, which matches 0x09.
    const bool withBitmap = p.size() / 2 != (function >> 8);
    switch (function) {
    case 0x0F43: {   // StretchDIB
        const quint32 rop = p.u32();
        // After the raster operation, one 16-bit value is skipped. Source size, source point,
        // destination size and destination point follow, and the packed DIB takes the rest of the
        // record.
        p.u16();
        const QSizeF srcSize = sizeYX(p);
        const QPointF srcAt = pointYX(p);
        const QSizeF destSize = sizeYX(p);
        const QPointF destAt = pointYX(p);
        const QImage img = DibImage::decodePacked(p.data().sliced(std::min(p.pos(), p.size())));
        m_paint.drawImage(QRectF(destAt, destSize), img, QRectF(srcAt, srcSize), rop);
        return true;
    }
    case 0x0B41: case 0x0940: {   // DIBStretchBlt, DIBBitBlt
        const bool stretch = function == 0x0B41;
        const quint32 rop = p.u32();
        const QSizeF srcSize = stretch ? sizeYX(p) : QSizeF();
        const QPointF srcAt = pointYX(p);
        // Without a bitmap, one extra 16-bit value sits before the destination size and is
        // skipped.
        if (!withBitmap) p.i16();
        const QSizeF destSize = sizeYX(p);
        const QPointF destAt = pointYX(p);
        if (!withBitmap) {
            // With no bitmap, the destination is only filled using the raster operation.
            m_paint.fillWithRop(QRectF(destAt, destSize), rop);
            return true;
        }
        const QImage img = DibImage::decodePacked(p.data().sliced(std::min(p.pos(), p.size())));
        // The non-stretching form has no source size, so the destination size is used and the copy
        // is one to one.
        m_paint.drawImage(QRectF(destAt, destSize), img, QRectF(srcAt, stretch ? srcSize : destSize), rop);
        return true;
    }
    case 0x0D33: {   // SetDIBitsToDevice: one-to-one, no raster operation
        // Skips three 16-bit values. The source and destination then share one size.
        p.skip(6);
        const QPointF srcAt = pointYX(p);
        const QSizeF size = sizeYX(p);
        const QPointF destAt = pointYX(p);
        const QImage img = DibImage::decodePacked(p.data().sliced(std::min(p.pos(), p.size())));
        m_paint.drawImage(QRectF(destAt, size), img, QRectF(srcAt, size), 0x00CC0020);
        return true;
    }
    case 0x061D: {   // PatBlt
        const quint32 rop = p.u32();
        const QSizeF size = sizeYX(p);
        // The size is read before the point because it is stored first.
        m_paint.fillWithRop(QRectF(pointYX(p), size), rop);
        return true;
    }
    default: return false;
    }
}
