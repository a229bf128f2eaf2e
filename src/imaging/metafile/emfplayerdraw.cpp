// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing records of EmfPlayer: shapes, poly records, paths, regions and text.
#include "imaging/metafile/emfplayer.h"

#include "imaging/metafile/metafiletext.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// Reads x into a local first because the order in which the two reads inside one constructor call
// run is unspecified, and x must be read before y.
QPointF pointL(RecordReader &r)
{
    const qreal x = r.i32();
    return QPointF(x, r.i32());
}

using ArcKind = MetafilePainter::ArcKind;

} // namespace

QPolygonF EmfPlayer::readPoints(RecordReader &r, qint64 count, bool points16)
{
    // Caps the declared count at what the unread bytes can hold, at 4 bytes per 16-bit point or 8
    // per 32-bit point. For example, a count of 1000 with 20 bytes left at 32 bits yields 2
    // points, so a huge count never reserves more than the record holds.
    const qint64 available = r.remaining() / (points16 ? 4 : 8);
    count = std::clamp<qint64>(count, 0, available);
    QPolygonF poly;
    poly.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        if (points16) {
            // As in pointL, x goes into a local first so the reads run in x, y order.
            const qreal x = r.i16();
            poly.append(QPointF(x, r.i16()));
        } else {
            poly.append(pointL(r));
        }
    }
    return poly;
}

// Returns false for types outside its ranges and true for every type it handles, even when there
// is nothing to draw.
bool EmfPlayer::playPoly(quint32 type, RecordReader &r)
{
    // 32-bit records 2..6, their 16-bit twins 85..89, poly-poly records 7, 8, 90, 91
    const bool p16 = type >= 85 && type <= 91;
    // Subtracting 83 maps each 16-bit type onto its 32-bit base. For example, 86 becomes 3
    // (Polygon) and 90 becomes 7, so one switch serves both widths.
    const quint32 base = p16 ? type - 83 : type;
    if (base < 2 || base > 8)
        return false;
    if (base == 7 || base == 8) {
        polyPoly(r, p16, base == 8);
        return true;
    }
    // Skips the 16 bytes ahead of the point count.
    r.skip(16);
    const QPolygonF pts = readPoints(r, r.u32(), p16);
    // An empty or fully truncated point list draws nothing but still counts as handled.
    if (pts.isEmpty())
        return true;
    QPainterPath path;
    switch (base) {
    case 2:                                   // PolyBezier
        path.moveTo(pts.first());
        // The first point starts the curve and each later group of three makes one cubic. With 6
        // points, points 1 to 3 make one curve and points 4 and 5 are dropped.
        for (qsizetype i = 1; i + 2 < pts.size(); i += 3)
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        m_paint.drawShape(path, false, true);
        break;
    case 3:                                   // Polygon
        path.addPolygon(pts);
        path.closeSubpath();
        m_paint.drawShape(path);
        break;
    case 4:                                   // Polyline
        path.addPolygon(pts);
        m_paint.drawShape(path, false, true);
        break;
    // Types 5 and 6 draw from the current position rather than from the first point, as Beziers
    // and lines respectively.
    case 5: continueFromCurrent(pts, true); break;
    case 6: continueFromCurrent(pts, false); break;
    }
    return true;
}

void EmfPlayer::polyPoly(RecordReader &r, bool points16, bool closed)
{
    // Skips the bounds, reads the polygon count, and reads and discards the total point count that
    // follows it.
    r.skip(16);
    const quint32 polys = r.u32();
    r.u32();
    // The byte check for all per-polygon counts is done in 64 bits, so a polygon count near 2^32
    // cannot overflow or grow the list beyond the record.
    if (!r.has(qint64(polys) * 4))
        return;
    QList<quint32> counts;
    for (quint32 i = 0; i < polys; ++i)
        counts.append(r.u32());
    QPainterPath path;
    for (quint32 count : counts) {
        const QPolygonF pts = readPoints(r, count, points16);
        // Stops at the first polygon whose points are missing, so a truncated record still draws
        // the polygons read before it.
        if (pts.isEmpty()) break;
        path.addPolygon(pts);
        if (closed) path.closeSubpath();
    }
    // All polygons form one path and are drawn with a single call; each subpath is closed only for
    // the closed variants.
    m_paint.drawShape(path, closed, true);
}

void EmfPlayer::continueFromCurrent(const QPolygonF &pts, bool bezier)
{
    MetafileDcState &s = m_dc.state();
    std::optional<QPainterPath> &open = m_dc.path();
    QPainterPath local;
    QPainterPath &path = open ? *open : local;
    // Draws into the open path bracket when there is one, otherwise into a temporary path. A
    // moveTo is needed when the path is empty or its end differs from the current position, for
    // example after the current position was moved elsewhere.
    if (path.elementCount() == 0 || path.currentPosition() != s.current)
        path.moveTo(s.current);
    if (bezier) {
        // Points are taken in groups of three after the implicit start; 4 points give one curve
        // and the fourth point is ignored.
        for (qsizetype i = 0; i + 2 < pts.size(); i += 3)
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    } else {
        for (const QPointF &p : pts)
            path.lineTo(p);
    }
    // Keeps the current position at the end of what was drawn, so the next line or Bezier record
    // continues from there.
    s.current = path.currentPosition();
    // Inside a path bracket nothing is drawn here; the path waits for the fill or stroke records
    // in playPath.
    if (!open)
        m_paint.drawShape(local, false, true);
}

bool EmfPlayer::playShape(quint32 type, RecordReader &r)
{
    MetafileDcState &s = m_dc.state();
    QPainterPath path;
    switch (type) {
    // Type 54 is a single line segment to one point, so it reuses the line branch and also moves
    // the current position.
    case 54: continueFromCurrent(QPolygonF{pointL(r)}, false); break;
    // Normalising lets a box given with swapped corners still produce a positive width and height.
    case 43: path.addRect(r.rectl().normalized()); m_paint.drawShape(path); break;
    case 42: path.addEllipse(r.rectl().normalized()); m_paint.drawShape(path); break;
    case 44: {
        const QRectF box = r.rectl().normalized();
        const qreal w = r.i32(), h = r.i32();
        // The record gives the corner ellipse's width and height, while addRoundedRect takes
        // radii, so each is halved. The value is made absolute in case the size is negative.
        path.addRoundedRect(box, std::abs(w) / 2, std::abs(h) / 2);
        m_paint.drawShape(path);
        break;
    }
    case 45: case 46: case 47: case 55: {
        const QRectF box = r.rectl();
        const QPointF start = pointL(r), end = pointL(r);
        // Type 46 gives a chord, 47 a pie, and both 45 and 55 an open arc; the sweep direction
        // comes from clockwiseArcs.
        const ArcKind kind = type == 46 ? ArcKind::Chord : type == 47 ? ArcKind::Pie : ArcKind::Arc;
        QPainterPath arc = MetafilePainter::arcPath(box, start, end, kind, s.clockwiseArcs);
        if (type == 55) {   // ArcTo: a line from the current position to the arc's start
            path.moveTo(s.current);
            // connectPath adds a line from the current position to the arc's start instead of
            // starting a new subpath. The pen then stays at the arc's end.
            path.connectPath(arc);
            s.current = arc.currentPosition();
            m_paint.drawShape(path, false, true);
        } else {
            m_paint.drawShape(arc, kind != ArcKind::Arc, true);
        }
        break;
    }
    case 41: {   // AngleArc
        const QPointF c = pointL(r);
        const qreal radius = r.u32();
        const qreal start = r.f32(), sweep = r.f32();
        // The radius is unsigned so it is never negative; non-finite angles or a radius over 1e8
        // skip the record without drawing.
        if (!std::isfinite(start) || !std::isfinite(sweep) || radius > 1e8) break;
        const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // Starting at the current position makes arcTo draw the connecting line to the arc's start
        // point.
        path.moveTo(s.current);
        path.arcTo(box, start, sweep);
        s.current = path.currentPosition();
        m_paint.drawShape(path, false, true);
        break;
    }
    case 15: {
        const QPointF at = pointL(r);
        const int red = r.u8(), g = r.u8(), b = r.u8();
        // Type 15 fills one 1x1 unit rectangle at the point with the three colour bytes read after
        // it.
        m_paint.fillRect(QRectF(at, QSizeF(1, 1)), QColor(red, g, b));
        break;
    }
    case 118: gradientFill(r); break;
    case 84: extTextOut(r, true); break;
    case 83: extTextOut(r, false); break;
    default: return false;
    }
    return true;
}

bool EmfPlayer::playPath(quint32 type, RecordReader &r)
{
    std::optional<QPainterPath> &open = m_dc.path();
    switch (type) {
    // Opening a bracket replaces any path still open with an empty one.
    case 59: open = QPainterPath(); break;
    case 60:
        // Ending the bracket moves the path to the closed-path slot, where the fill and stroke
        // records below pick it up.
        if (open) m_dc.setClosedPath(*open);
        open.reset();
        break;
    case 61: if (open) open->closeSubpath(); break;
    // Type 68 discards both the open and the ended path.
    case 68: open.reset(); m_dc.setClosedPath({}); break;
    // Each fill or stroke record uses the ended path once and then clears it, so a second such
    // record draws an empty path.
    case 62: m_paint.fillPath(m_dc.closedPath()); m_dc.setClosedPath({}); break;
    case 64: m_paint.strokePath(m_dc.closedPath()); m_dc.setClosedPath({}); break;
    case 63: m_paint.drawShape(m_dc.closedPath()); m_dc.setClosedPath({}); break;
    // Types 65 and 66 are accepted with no effect, so playback continues.
    case 65: case 66: break;
    default: return false;
    }
    (void)r;
    return true;
}

void EmfPlayer::clipRegion(RecordReader &r)
{
    const quint32 size = r.u32();
    const int mode = int(r.u32());
    // Data shorter than 32 bytes holds no region header; with mode 5 this turns clipping off, and
    // any other mode leaves the clip as it is.
    if (size < 32) {
        if (mode == 5) m_dc.resetClip();   // RGN_COPY with no region: clipping off
        return;
    }
    // Skips 8 bytes, then reads the rectangle count and skips 20 more bytes to reach the rectangle
    // list.
    r.skip(8);
    const quint32 count = r.u32();
    r.skip(4 + 16);
    QPainterPath region;
    // The loop also stops when fewer than 16 bytes remain, so an inflated count cannot read past
    // the data.
    for (quint32 i = 0; i < count && r.has(16); ++i)
        region.addRect(r.rectl().normalized());
    // simplified merges the rectangles into one outline, keeping later clip arithmetic on fewer
    // elements.
    region = region.simplified();
    // The region goes through deviceTransform rather than transform, so the world and page
    // transforms do not apply to it.
    m_dc.combineClip(m_dc.deviceTransform().map(region), mode);
}

void EmfPlayer::extTextOut(RecordReader &r, bool wide)
{
    r.skip(16 + 4 + 8);   // bounds, graphics mode, scales
    MetafilePainter::TextRun run;
    run.origin = pointL(r);
    const quint32 chars = r.u32();
    // The string and advance offsets count from the record's start, because the reader covers the
    // whole record and seek is absolute.
    const quint32 offString = r.u32();
    run.options = r.u32();
    run.rect = r.rectl();
    const quint32 offDx = r.u32();
    if (!r.ok())
        return;
    const qint64 bytes = qint64(chars) * (wide ? 2 : 1);
    // The string must lie past the type and size fields and fit in the record, checked in 64 bits.
    // For example, 10 wide characters at offset 76 need a record of at least 96 bytes.
    if (offString < 8 || offString > r.size() || bytes > r.size() - qint64(offString))
        return;
    r.seek(offString);
    const QByteArrayView raw = r.bytes(bytes);
    if (wide) {
        // Wide text is assembled as little-endian UTF-16 code units, two bytes at a time.
        for (qint64 i = 0; i + 1 < raw.size(); i += 2)
            run.text.append(QChar(char16_t(quint8(raw[i]) | (quint8(raw[i + 1]) << 8))));
    } else {
        // 8-bit text is decoded using the charset and face of the selected font.
        run.text = MetafileText::decode(raw, m_dc.state().font.charset, m_dc.state().font.face);
    }
    if (run.options & 0x10)   // ETO_GLYPH_INDEX: font-specific glyph numbers we cannot map back
        run.text.clear();
    const int step = (run.options & 0x2000) ? 8 : 4;   // ETO_PDY: x and y advances
    // Advances are used only when the array fits and the text has exactly one character per
    // advance. Otherwise, for example with multibyte decoding or cleared glyph-index text, run.dx
    // stays empty.
    if (offDx >= 8 && offDx <= r.size() && qint64(chars) * step <= r.size() - qint64(offDx)
        && run.text.size() == qsizetype(chars)) {
        r.seek(offDx);
        for (quint32 i = 0; i < chars; ++i) {
            run.dx.append(r.i32());
            // With y advances present, each entry is 8 bytes; only its x advance is kept.
            if (step == 8) r.i32();
        }
    }
    m_paint.drawText(run);
}

void EmfPlayer::gradientFill(RecordReader &r)
{
    r.skip(16);
    const quint32 vertices = r.u32(), shapes = r.u32(), mode = r.u32();
    // Every vertex takes 16 bytes: x, y and four 16-bit values. All of them must fit before any
    // are read.
    if (!r.has(qint64(vertices) * 16))
        return;
    QList<std::pair<QPointF, QColor>> v;
    for (quint32 i = 0; i < vertices; ++i) {
        const QPointF at = pointL(r);
        // Declarators in one declaration are initialised in order, so the channels are read as
        // red, green, blue. Each 16-bit channel keeps its high byte, so 0xFF00 becomes 255.
        const int red = r.u16() >> 8, green = r.u16() >> 8, blue = r.u16() >> 8;
        // The fourth 16-bit value of the vertex is read and ignored.
        r.u16();
        v.append({at, QColor(red, green, blue)});
    }
    // Mode 2 reads three indexes per triangle; any other mode reads two per rectangle.
    const int indexes = mode == 2 ? 3 : 2;
    // Triangles are filled by temporarily replacing the state brush, so the brush is saved here
    // and put back after the loop.
    const MetafileBrush saved = m_dc.state().brush;
    for (quint32 i = 0; i < shapes && r.has(4 * indexes); ++i) {
        quint32 idx[3] = {0, 0, 0};
        for (int k = 0; k < indexes; ++k) idx[k] = r.u32();
        // Any index past the vertex list skips that shape. idx[2] stays 0 for rectangles, so its
        // check passes whenever the list is non-empty.
        if (idx[0] >= quint32(v.size()) || idx[1] >= quint32(v.size()) || idx[2] >= quint32(v.size()))
            continue;
        QPainterPath shape;
        QColor fill;
        if (mode == 2) {   // triangles: their mean colour is close enough for clip art
            shape.addPolygon(QPolygonF{v[idx[0]].first, v[idx[1]].first, v[idx[2]].first});
            shape.closeSubpath();
            const QColor a = v[idx[0]].second, b = v[idx[1]].second, c = v[idx[2]].second;
            // Integer mean per channel: red (255,0,0), green (0,255,0) and blue (0,0,255) give
            // (85,85,85).
            fill = QColor((a.red() + b.red() + c.red()) / 3, (a.green() + b.green() + c.green()) / 3,
                          (a.blue() + b.blue() + c.blue()) / 3);
            m_dc.state().brush = MetafileBrush{int(MetafileBrush::Style::Solid), 0, fill, {}};
            m_paint.fillPath(shape);
            continue;
        }
        const QRectF box = QRectF(v[idx[0]].first, v[idx[1]].first).normalized();
        shape.addRect(box);
        // Mode 0 runs the gradient across the box from left to right; other rectangle modes run it
        // from top to bottom.
        QLinearGradient g(box.topLeft(), mode == 0 ? box.topRight() : box.bottomLeft());
        g.setColorAt(0, v[idx[0]].second);
        g.setColorAt(1, v[idx[1]].second);
        m_paint.fillPath(shape, QBrush(g));
    }
    m_dc.state().brush = saved;
}
