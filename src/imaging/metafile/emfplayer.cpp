// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/emfplayer.h"

#include "imaging/metafile/emfbitmaps.h"

#include <QPainter>

#include <cmath>

namespace {

// Reads a four-byte colour in red, green, blue order and drops the fourth byte.
QColor colorRef(RecordReader &r)
{
    const int red = r.u8(), g = r.u8(), b = r.u8();
    r.u8();
    return QColor(red, g, b);
}

QPointF pointL(RecordReader &r)
{
    const qreal x = r.i32();
    return QPointF(x, r.i32());
}

// Reads six floats in QTransform's m11, m12, m21, m22, dx, dy order; non-finite values become 0,
// so a broken record cannot spread NaN into later transforms.
QTransform xform(RecordReader &r)
{
    qreal m[6];
    for (qreal &v : m) {
        v = r.f32();
        if (!std::isfinite(v)) v = 0;
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

MetafilePen readPen(RecordReader &r)
{
    MetafilePen pen;
    const quint32 style = r.u32();
    pen.style = int(style & 0xff);
    // The low byte is the line style, and the next byte holds the end-cap and join bits, kept in
    // place.
    pen.capJoin = int(style & 0xff00);
    // Only the x part of the width point is used.
    pen.width = r.i32();
    r.i32();
    pen.color = colorRef(r);
    return pen;
}

MetafilePen readExtPen(RecordReader &r)
{
    r.skip(16);   // pattern bitmap offsets: patterned pens draw in their colour
    MetafilePen pen;
    const quint32 style = r.u32();
    pen.style = int(style & 0xff);
    pen.capJoin = int(style & 0xff00);
    const quint32 width = r.u32();
    pen.width = (style & 0x10000) ? qreal(width) : 0;   // cosmetic pens are one pixel wide
    const quint32 brushStyle = r.u32();
    pen.color = colorRef(r);
    // Brush style 1 draws nothing, so the pen is made null.
    if (brushStyle == 1)
        pen.style = int(MetafilePen::Style::Null);
    return pen;
}

// Reads the logical font's fields in order, skipping the fourth integer and four single-byte
// fields, then takes up to 32 UTF-16 face characters, stopping at a NUL or at the end of the
// record.
MetafileFont readLogFont(RecordReader &r)
{
    MetafileFont f;
    f.height = r.i32();
    f.width = r.i32();
    f.escapement = r.i32();
    r.i32();
    f.weight = r.i32();
    f.italic = r.u8();
    f.underline = r.u8();
    f.strikeOut = r.u8();
    f.charset = r.u8();
    r.skip(4);
    for (int i = 0; i < 32 && r.has(2); ++i) {
        const char16_t c = r.u16();
        if (c == 0) break;
        f.face.append(QChar(c));
    }
    return f;
}

} // namespace

namespace EmfRecords {

EmfPlus emfPlusKind(QByteArrayView data, qsizetype first)
{
    // The header's dual flag is not reliable: a file is EMF+ only when it
    // has EMF+ comments but no GDI record that draws anything.
    auto draws = [](quint32 t) {
        return (t >= 2 && t <= 8) || t == 15 || (t >= 41 && t <= 47) || t == 54 || t == 55
               || (t >= 62 && t <= 64) || (t >= 71 && t <= 74) || (t >= 76 && t <= 81) || t == 83
               || t == 84 || (t >= 85 && t <= 92) || t == 96 || t == 97 || t == 114 || t == 116 || t == 118;
    };
    bool plus = false, gdi = false;
    // Scans the records from first onward; the callback returns false once both flags are set,
    // because the answer can no longer change.
    forEach(data, first, [&](quint32 type, RecordReader &r) {
        // Only the first matching comment sets plus; the comment's first word is skipped before
        // its identifier is compared.
        if (type == 70 && !plus) {
            r.u32();
            plus = r.u32() == 0x2B464D45;   // "EMF+"
        }
        gdi = gdi || draws(type);
        return !(plus && gdi);
    });
    if (!plus)
        return EmfPlus::None;
    return gdi ? EmfPlus::Dual : EmfPlus::Only;
}

} // namespace EmfRecords

// Maps the header's picture frame onto target by moving its corner to the origin, scaling, then
// moving it to the target corner: a frame at (100,100) of 200x100 drawn into (0,0,400,200) sends
// (300,200) to (400,200).
EmfPlayer::EmfPlayer(QPainter *painter, const QRectF &target, const EmfReader::Header &header)
    : m_paint(painter, &m_dc, target)
{
    const QRectF &pic = header.picture;
    QTransform toOutput = QTransform::fromTranslate(-pic.left(), -pic.top());
    toOutput *= QTransform::fromScale(target.width() / pic.width(), target.height() / pic.height());
    toOutput *= QTransform::fromTranslate(target.left(), target.top());
    QSizeF pxPerMm;
    // The pixels-per-millimetre scale stays empty when the header gives no physical device size.
    if (header.deviceMm.width() > 0 && header.deviceMm.height() > 0)
        pxPerMm = QSizeF(header.devicePixels.width() / header.deviceMm.width(),
                         header.devicePixels.height() / header.deviceMm.height());
    m_dc.setDeviceMapping(toOutput, pxPerMm);
    m_dc.setOutputArea(target);
    m_dc.setObjectTableSize(header.handleCount);
}

// Each handler returns false for types it does not know; whatever none of them claims goes to the
// bitmap player, and every record counts as played.
bool EmfPlayer::play(quint32 type, RecordReader &r)
{
    if (playState(type, r) || playTransform(type, r) || playObject(type, r) || playPath(type, r)
        || playPoly(type, r) || playShape(type, r))
        return true;
    EmfBitmaps::play(type, r, &m_paint);
    return true;
}

bool EmfPlayer::playState(quint32 type, RecordReader &r)
{
    MetafileDcState &s = m_dc.state();
    switch (type) {
    case 17: s.mapMode = int(r.u32()); break;
    // Each of these three records sets its flag only for the value 2.
    case 18: s.bkOpaque = r.u32() == 2; break;
    case 19: s.windingFill = r.u32() == 2; break;
    case 20: s.rop2 = int(r.u32()); break;
    case 22: s.textAlign = r.u32(); break;
    case 24: s.textColor = colorRef(r); break;
    case 25: s.bkColor = colorRef(r); break;
    case 57: s.clockwiseArcs = r.u32() == 2; break;
    case 27: {
        s.current = pointL(r);
        // A move while a path is open also starts a new subpath at that point.
        if (auto &open = m_dc.path()) open->moveTo(s.current);
        break;
    }
    case 33: m_dc.save(); break;
    case 34: m_dc.restore(r.i32()); break;
    case 29: case 30: {
        QPainterPath p;
        // Normalising accepts rectangles given with swapped corners; type 30 intersects the clip
        // and type 29 excludes the rectangle from it.
        p.addRect(r.rectl().normalized());
        if (type == 30) m_dc.intersectClip(p); else m_dc.excludeClip(p);
        break;
    }
    case 75: clipRegion(r); break;
    // The closed path becomes the clip under the record's mode and is then cleared, so it can be
    // used only once.
    case 67: m_dc.setClip(m_dc.closedPath(), int(r.u32())); m_dc.setClosedPath({}); break;
    // Records accepted without effect, so that they are not passed on to the bitmap player.
    case 21: case 16: case 13: case 23: case 26: case 28: case 48: case 49: case 50: case 51:
    case 52: case 58: case 70: case 98: case 115: case 1:
        break;
    default: return false;
    }
    return true;
}

bool EmfPlayer::playTransform(quint32 type, RecordReader &r)
{
    MetafileDcState &s = m_dc.state();
    switch (type) {
    case 9: case 11: {
        const qreal w = r.i32(), h = r.i32();
        // A zero extent is ignored and the old extent is kept.
        if (w == 0 || h == 0) break;
        (type == 9 ? s.windowExt : s.viewportExt) = QSizeF(w, h);
        break;
    }
    case 10: s.windowOrg = pointL(r); break;
    case 12: s.viewportOrg = pointL(r); break;
    case 31: case 32: {
        // Scales the current extent by xn/xd and yn/yd: 1000x500 with 1/2 and 3/1 becomes
        // 500x1500; any zero term leaves it unchanged.
        const qreal xn = r.i32(), xd = r.i32(), yn = r.i32(), yd = r.i32();
        if (xn == 0 || xd == 0 || yn == 0 || yd == 0) break;
        QSizeF &ext = type == 32 ? s.windowExt : s.viewportExt;
        ext = QSizeF(ext.width() * xn / xd, ext.height() * yn / yd);
        break;
    }
    case 35: s.world = xform(r); break;
    case 36: {
        const QTransform x = xform(r);
        // Mode 1 resets the world transform, 2 applies x before it, 3 applies x after it and 4
        // replaces it; any other mode changes nothing.
        switch (r.u32()) {
        case 1: s.world = QTransform(); break;
        case 2: s.world = x * s.world; break;
        case 3: s.world = s.world * x; break;
        case 4: s.world = x; break;
        }
        break;
    }
    default: return false;
    }
    return true;
}

bool EmfPlayer::playObject(quint32 type, RecordReader &r)
{
    switch (type) {
    case 37: m_dc.selectObject(r.u32()); break;
    case 40: m_dc.deleteObject(r.u32()); break;
    // Each creating record gives its object-table index first, then the object's fields.
    case 38: { const quint32 index = r.u32(); m_dc.setObject(index, readPen(r)); break; }
    case 95: { const quint32 index = r.u32(); m_dc.setObject(index, readExtPen(r)); break; }
    case 39: {
        const quint32 index = r.u32();
        MetafileBrush brush;
        brush.style = int(r.u32());
        brush.color = colorRef(r);
        brush.hatch = int(r.u32());
        m_dc.setObject(index, brush);
        break;
    }
    // Both pattern-brush records share the bitmap layout read by EmfBitmaps.
    case 93: case 94: { const quint32 index = r.u32(); m_dc.setObject(index, EmfBitmaps::patternBrush(r)); break; }
    case 82: { const quint32 index = r.u32(); m_dc.setObject(index, readLogFont(r)); break; }
    default: return false;
    }
    return true;
}
