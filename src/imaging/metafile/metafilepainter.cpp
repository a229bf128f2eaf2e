// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/metafilepainter.h"

#include "imaging/metafile/metafiledc.h"
#include "imaging/metafile/polygonclip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Raster-operation codes that drawImage and fillWithRop tell apart; drawImage draws any other code
// as a plain copy, and fillWithRop ignores it.
enum Rop : quint32 {
    SrcCopy = 0x00CC0020, SrcPaint = 0x00EE0086, SrcAnd = 0x008800C6, SrcInvert = 0x00660046,
    NotSrcCopy = 0x00330008, PatCopy = 0x00F00021, PatInvert = 0x005A0049, DstInvert = 0x00550009,
    Blackness = 0x00000042, Whiteness = 0x00FF0062, Nop = 0x00AA0029
};

// Writers put an icon's mask and colour into two bitmaps combined with AND and
// OR/XOR. On a transparent canvas the same picture results from treating the
// mask's white and the colour image's black as transparent.
QImage keyOut(const QImage &image, QRgb key)
{
    // Converting to ARGB32 gives every pixel an alpha byte, so writing 0 makes a matching pixel
    // fully transparent. The test masks off alpha and compares only RGB: with a white key, both
    // 0xffffffff and 0x80ffffff match.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0xffffff) == (key & 0xffffff))
                line[x] = 0;
        }
    }
    return out;
}

// Hatch indexes 0 to 4 map to their Qt patterns; 5 and any value out of range give the diagonal
// cross.
Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// Length of the part of the segment a-b inside r (Liang-Barsky).
qreal clippedLength(const QPointF &a, const QPointF &b, const QRectF &r)
{
    // The segment is a + t(b - a) with t in [0,1], and each rectangle edge narrows [t0,t1].
    // Example: a=(-10,5), b=(10,5), r=(0,0,10,10); the left edge raises t0 to 0.5, the other edges
    // leave t1 at 1, so the result is 20 * 0.5 = 10.
    const qreal dx = b.x() - a.x(), dy = b.y() - a.y();
    qreal t0 = 0, t1 = 1;
    const auto clip = [&t0, &t1](qreal p, qreal q) {
        // A segment parallel to this edge is kept only when it lies on the inner side, and t is
        // left unchanged.
        if (p == 0)
            return q >= 0;
        const qreal t = q / p;
        // An entering edge (p < 0) raises t0 and a leaving edge lowers t1. If the interval would
        // become empty, the segment misses r.
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!clip(-dx, a.x() - r.left()) || !clip(dx, r.right() - a.x()) || !clip(-dy, a.y() - r.top())
        || !clip(dy, r.bottom() - a.y()))
        return 0;
    const qreal length = std::hypot(dx, dy) * (t1 - t0);
    // Non-finite coordinates count as no length, so one bad point cannot turn the caller's running
    // sum into inf or NaN.
    return std::isfinite(length) ? length : 0;
}

// Walks the lines of a path in output coordinates (curves by their control
// polygon); calls visit(index, lengthInside) for every element after a moveTo.
template <typename Visit>
void walkInside(const QPainterPath &path, const QTransform &toOutput, const QRectF &output, Visit visit)
{
    QPointF previous;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point = toOutput.map(QPointF(e.x, e.y));
        // A moveTo only sets the start point and is not measured. The control points of a curve
        // are measured as straight lines. When visit returns false, the walk stops.
        if (!e.isMoveTo() && !visit(i, clippedLength(previous, point, output)))
            return;
        previous = point;
    }
}

} // namespace

qreal MetafilePainter::lengthInside(const QPainterPath &path, const QTransform &toOutput, const QRectF &output)
{
    qreal total = 0;
    walkInside(path, toOutput, output, [&total](int, qreal length) {
        total += length;
        return true;
    });
    return total;
}

QPainterPath MetafilePainter::boundedForOutput(const QPainterPath &path, const QTransform &toOutput,
                                               const QRectF &output)
{
    // Example: a 1000 x 800 output gives a budget of 64 * 1800 = 115200 units of line inside it.
    const qreal budget = MaxCrossings * (output.width() + output.height());
    qreal total = 0;
    int end = path.elementCount();
    // end becomes the index of the element whose segment first takes the running total past the
    // budget.
    walkInside(path, toOutput, output, [&](int index, qreal length) {
        total += length;
        if (total <= budget)
            return true;
        end = index;
        return false;
    });
    // No element went past the budget, so the path is returned unchanged.
    if (end == path.elementCount())
        return path;
    // A curve's points come in threes: a curve that passes the budget is left out whole.
    while (end > 0 && path.elementAt(end).type == QPainterPath::CurveToDataElement)
        --end;
    // The copy keeps the fill rule and rebuilds only the elements before end.
    QPainterPath bounded;
    bounded.setFillRule(path.fillRule());
    for (int i = 0; i < end; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: bounded.moveTo(e); break;
        case QPainterPath::LineToElement: bounded.lineTo(e); break;
        case QPainterPath::CurveToElement:
            // This keeps the loop from reading data points at or past end; such a curve is dropped
            // together with everything after it.
            if (i + 2 >= end)
                return bounded;
            bounded.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
            break;
        // Data points are consumed with their curve by the i += 2 step above.
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return bounded;
}

QPainterPath MetafilePainter::arcPath(const QRectF &box, const QPointF &start, const QPointF &end,
                                      ArcKind kind, bool clockwise)
{
    const QRectF r = box.normalized();
    const QPointF c = r.center();
    // y is flipped (c.y - p.y) because Qt arc angles count counter-clockwise from 3 o'clock in a
    // y-down space, so these angles match arcTo.
    const qreal a0 = std::atan2(c.y() - start.y(), start.x() - c.x()) * 180 / M_PI;
    const qreal a1 = std::atan2(c.y() - end.y(), end.x() - c.x()) * 180 / M_PI;
    qreal sweep = a1 - a0;
    // The sweep is forced to be negative when clockwise and positive otherwise. Example: start at
    // 0°, end at 90°, clockwise: 90 becomes -270. Equal angles give a full 360° turn
    // counter-clockwise.
    if (clockwise) {
        while (sweep >= 0) sweep -= 360;
    } else {
        while (sweep <= 0) sweep += 360;
    }
    QPainterPath path;
    // A pie starts at the centre, so closing it draws both radii. Arcs and chords start on the
    // ellipse, and a chord closes straight back to that start point.
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
    }
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    return path;
}

// m_base is captured once, and every later draw resets the painter to it first. The base clip is
// the target rectangle, narrowed by any clip the painter already had.
MetafilePainter::MetafilePainter(QPainter *painter, MetafileDc *dc, const QRectF &target)
    : m_painter(painter), m_dc(dc), m_base(painter->transform())
{
    m_baseClip.addRect(target);
    if (painter->hasClipping())
        m_baseClip = m_baseClip.intersected(painter->clipPath());
}

void MetafilePainter::applyClip()
{
    // Both clip paths are in the caller's coordinates, so m_base must be in force while they are
    // set. Only after that is the logical-to-output mapping put on top.
    m_painter->setTransform(m_base);
    m_painter->setClipPath(m_baseClip);
    if (m_dc->state().hasClip)
        m_painter->setClipPath(m_dc->state().clip, Qt::IntersectClip);
    m_painter->setTransform(m_dc->transform() * m_base);
}

QPen MetafilePainter::currentPen() const
{
    const MetafilePen &p = m_dc->state().pen;
    // Both a null pen and rop2 value 11 draw no outline.
    if (p.style == int(MetafilePen::Style::Null) || m_dc->state().rop2 == 11)
        return Qt::NoPen;
    QPen pen(p.color);
    // Only the x scale is used. A zero width, or one under one output pixel, becomes a cosmetic
    // 1-pixel pen: width 0.5 at scale 1.5 gives 0.75, so it is drawn 1 pixel wide.
    const qreal outputWidth = p.width * m_dc->scale().width();
    if (p.width <= 0 || outputWidth < 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    } else {
        // The width stays in logical units, because the painter's transform already includes the
        // logical-to-output mapping.
        pen.setWidthF(p.width);
    }
    static const Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
    // InsideFrame (6) and any style outside 0..6 draw as solid.
    pen.setStyle(p.style >= 0 && p.style <= 6 ? Styles[p.style] : Qt::SolidLine);
    const int cap = p.capJoin & 0xf00, join = p.capJoin & 0xf000;
    // Cap bits 0x100 and 0x200 give square and flat caps, and join bits 0x1000 and 0x2000 give
    // bevel and miter joins. Any other value, 0 included, gives round.
    pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    return pen;
}

QBrush MetafilePainter::currentBrush() const
{
    const MetafileBrush &b = m_dc->state().brush;
    if (m_dc->state().rop2 == 11)
        return Qt::NoBrush;
    // Pattern brushes without a stored image fall back to the solid colour. Null and unknown
    // styles give no brush.
    switch (b.style) {
    case int(MetafileBrush::Style::Solid): return QBrush(b.color);
    case int(MetafileBrush::Style::Hatched): return QBrush(b.color, hatchStyle(b.hatch));
    case int(MetafileBrush::Style::Pattern):
    case int(MetafileBrush::Style::DibPattern):
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(b.color);
    default: return Qt::NoBrush;
    }
}

void MetafilePainter::drawShape(const QPainterPath &shape, bool fill, bool stroke)
{
    // While a path bracket is open, the shape is only collected in logical coordinates, and
    // nothing is drawn.
    if (std::optional<QPainterPath> &open = m_dc->path()) {
        open->addPath(shape);
        return;
    }
    QPainterPath path = boundedForOutput(shape, m_dc->transform(), m_baseClip.boundingRect());
    applyClip();
    QPen pen = currentPen();
    QBrush brush = currentBrush();
    // Once fitToOutput has mapped the path to output coordinates, the painter drops the mapping
    // and the brush takes it over, so hatch and pattern origins stay where they were.
    if (fitToOutput(&path, &pen, fill)) {
        brush.setTransform(m_dc->transform());
        m_painter->setTransform(m_base);
    }
    path.setFillRule(m_dc->state().windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill) {
        const MetafileBrush &b = m_dc->state().brush;
        // A hatched brush in opaque background mode first paints the background colour under the
        // hatch lines.
        if (b.style == int(MetafileBrush::Style::Hatched) && m_dc->state().bkOpaque)
            m_painter->fillPath(path, m_dc->state().bkColor);
        m_painter->fillPath(path, brush);
    }
    if (stroke)
        m_painter->strokePath(path, pen);
}

// Only shapes whose mapped control box reaches 32768 in either direction are cut. The area is the
// base clip's box widened by the pen's output width plus 2, which keeps cut edges and their joins
// out of sight. Example: a 3-unit pen at x scale 2 widens the area by 8 on each side.
bool MetafilePainter::fitToOutput(QPainterPath *path, QPen *pen, bool closed) const
{
    // The raster engine fills the whole of a shape even where it is clipped
    // away, which takes seconds for shapes millions of pixels wide.
    constexpr qreal Limit = 32768;
    const QTransform t = m_dc->transform();
    const QRectF bounds = t.mapRect(path->controlPointRect());
    if (bounds.width() < Limit && bounds.height() < Limit)
        return false;
    qreal width = pen->isCosmetic() ? pen->widthF() : pen->widthF() * m_dc->scale().width();
    if (pen->style() == Qt::NoPen) width = 0;
    width = std::min<qreal>(width, Limit);
    const QRectF area = m_baseClip.boundingRect().adjusted(-width - 2, -width - 2, width + 2, width + 2);
    QPainterPath clipped;
    // toSubpathPolygons flattens curves and applies t, so the cut pieces are already in output
    // coordinates.
    const QList<QPolygonF> polygons = path->toSubpathPolygons(t);
    for (const QPolygonF &poly : polygons) {
        // Open shapes are cut as polylines, so no closing edge is added along the cut.
        if (!closed) {
            PolygonClip::polyline(poly, area, &clipped);
            continue;
        }
        const QPolygonF part = PolygonClip::polygon(poly, area);
        if (!part.isEmpty()) clipped.addPolygon(part);
    }
    *path = clipped;
    // A geometric pen gets its output width, capped at Limit, because the painter will no longer
    // scale it. A cosmetic pen is already in pixels.
    if (!pen->isCosmetic())
        pen->setWidthF(width);
    return true;
}

void MetafilePainter::fillPath(const QPainterPath &shape)
{
    fillPath(shape, currentBrush());
}

void MetafilePainter::fillPath(const QPainterPath &shape, const QBrush &brush)
{
    QPainterPath path = boundedForOutput(shape, m_dc->transform(), m_baseClip.boundingRect());
    applyClip();
    // With no pen, fitToOutput widens the cutting area by only 2.
    QPen pen(Qt::NoPen);
    QBrush fill = brush;
    if (fitToOutput(&path, &pen, true)) {
        fill.setTransform(brush.transform() * m_dc->transform());   // patterns stay where they were
        m_painter->setTransform(m_base);
    }
    path.setFillRule(m_dc->state().windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter->fillPath(path, fill);
}

void MetafilePainter::strokePath(const QPainterPath &shape)
{
    applyClip();
    QPainterPath path = boundedForOutput(shape, m_dc->transform(), m_baseClip.boundingRect());
    QPen pen = currentPen();
    // Strokes are cut as open polylines.
    if (fitToOutput(&path, &pen, false))
        m_painter->setTransform(m_base);
    m_painter->strokePath(path, pen);
}

void MetafilePainter::fillRect(const QRectF &rect, const QColor &color)
{
    QPainterPath path;
    // Normalising lets rectangles with negative sizes still cover their area.
    path.addRect(rect.normalized());
    fillPath(path, QBrush(color));
}

QFont MetafilePainter::currentFont(qreal emPixels) const
{
    const MetafileFont &f = m_dc->state().font;
    QFont font(f.face.isEmpty() ? QStringLiteral("Sans Serif") : f.face);
    font.setPixelSize(std::max(1, qRound(emPixels)));
    // A weight of 0 becomes 400, and the result is clamped into 1..1000. The pixel size is rounded
    // and kept at least 1.
    font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

void MetafilePainter::drawText(const TextRun &run)
{
    const MetafileDcState &s = m_dc->state();
    // The opaque rectangle is filled even when the text is empty.
    if (run.options & 2)   // ETO_OPAQUE
        fillRect(run.rect, s.bkColor);
    if (run.text.isEmpty())
        return;
    const QTransform t = m_dc->transform();
    const QSizeF scale = m_dc->scale();
    // em is the font height in output pixels, using the y scale. A height of 0 falls back to 16
    // pixels, and runs under half a pixel or over 16384 pixels are skipped.
    qreal em = std::abs(s.font.height) * scale.height();
    if (s.font.height == 0)
        em = 16;
    if (!std::isfinite(em) || em < 0.5 || em > 16384)
        return;
    if (s.font.height > 0) {   // a cell height: take off the internal leading
        // A probe at 100 pixels measures ascent + descent, and em is scaled down to match.
        // Example: a cell of 20 px with ascent + descent 115 gives em = 20 * 100 / 115 ≈ 17.4.
        const QFontMetricsF probe(currentFont(100));
        em = em * 100 / std::max<qreal>(1, probe.ascent() + probe.descent());
    }
    const QFont font = currentFont(em);
    // fine is the part of em that the integer pixel size lost, applied later as a painter scale.
    // Example: em 17.4 becomes pixel size 17 with fine ≈ 1.023.
    const qreal fine = em / font.pixelSize();
    const QFontMetricsF fm(font);

    QList<qreal> advances;
    // dx is used only when there is exactly one advance per character. The advances are turned
    // into output pixels and divided by fine, because drawing happens in the scaled frame.
    const bool useDx = run.dx.size() == run.text.size();
    qreal total = 0;
    for (qsizetype i = 0; i < run.text.size(); ++i) {
        const qreal a = useDx ? run.dx[i] * scale.width() / fine : fm.horizontalAdvance(run.text.at(i));
        advances.append(a);
        total += a;
    }
    if (!useDx)
        total = fm.horizontalAdvance(run.text);

    // With bit 1 set, the run starts at the current position instead of the record's origin, and
    // that position is advanced at the end. Bits 6 together centre the text and bit 2 alone
    // right-aligns it. Bits 24 together put the baseline at the origin, bit 8 alone the bottom,
    // and otherwise the top.
    const QPointF origin = t.map((s.textAlign & 1) ? s.current : run.origin);
    qreal x = 0, y = 0;
    if ((s.textAlign & 6) == 6) x = -total / 2;
    else if (s.textAlign & 2) x = -total;
    if ((s.textAlign & 24) == 24) y = 0;
    else if (s.textAlign & 8) y = -fm.descent();
    else y = fm.ascent();

    applyClip();
    // Option 4 narrows the clip to the run's rectangle. That rectangle is read in logical
    // coordinates because applyClip left the logical mapping in force.
    if (run.options & 4) {
        QPainterPath box;
        box.addRect(run.rect.normalized());
        m_painter->setClipPath(box, Qt::IntersectClip);
    }
    QTransform local;
    // The logical mapping is left out of the text's own frame because em is already in output
    // pixels. The frame is moved to the mapped origin, turned by the negated escapement plus the
    // world rotation, and scaled by fine.
    local.translate(origin.x(), origin.y());
    // A world transform (advanced graphics mode) turns the text with it.
    const qreal worldAngle = std::atan2(s.world.m12(), s.world.m11()) * 180 / M_PI;
    local.rotate(-s.font.escapement / 10.0 + worldAngle);
    local.scale(fine, fine);
    m_painter->setTransform(local * m_base);
    // The background box is painted only in opaque mode, and only when option 2 has not already
    // filled the run's rectangle.
    if (s.bkOpaque && !(run.options & 2))
        m_painter->fillRect(QRectF(x, y - fm.ascent(), total, fm.height()), s.bkColor);
    m_painter->setFont(font);
    m_painter->setPen(s.textColor);
    if (useDx) {
        qreal pos = x;
        // With dx, each character is drawn alone, stepping by its own advance.
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            m_painter->drawText(QPointF(pos, y), QString(run.text.at(i)));
            pos += advances[i];
        }
    } else {
        m_painter->drawText(QPointF(x, y), run.text);
    }
    if (s.textAlign & 1)
        m_dc->state().current = t.inverted().map(origin + QPointF(total * fine, 0));
}

void MetafilePainter::drawImage(const QRectF &dest, const QImage &image, const QRectF &src, quint32 rop)
{
    if (image.isNull())
        return;
    // Nop and DstInvert draw nothing. The operations that take no source go to fillWithRop.
    switch (rop) {
    case Nop: case DstInvert: return;
    case PatCopy: case PatInvert: case Blackness: case Whiteness: fillWithRop(dest, rop); return;
    default: break;
    }
    QImage img = image;
    if (rop == SrcAnd)
        img = keyOut(img, qRgb(255, 255, 255));
    else if (rop == SrcPaint || rop == SrcInvert)
        img = keyOut(img, qRgb(0, 0, 0));
    else if (rop == NotSrcCopy)
        img.invertPixels();
    // An invalid source rectangle means the whole image.
    QRectF s = src.isValid() ? src : QRectF(img.rect());
    QRectF d = dest;
    // A negative width or height mirrors the picture on that axis. The source part is copied out
    // and flipped, then drawn into the normalised rectangle.
    if (d.width() < 0 || d.height() < 0) {
        img = img.copy(s.toAlignedRect()).mirrored(d.width() < 0, d.height() < 0);
        s = QRectF(img.rect());
        d = d.normalized();
    }
    // The image is drawn with the logical transform that applyClip leaves set.
    applyClip();
    m_painter->drawImage(d, img, s);
}

void MetafilePainter::fillWithRop(const QRectF &dest, quint32 rop)
{
    switch (rop) {
    case Blackness: fillRect(dest, Qt::black); break;
    case Whiteness: fillRect(dest, Qt::white); break;
    // These three codes fill with the current brush through fillPath. Any other code draws
    // nothing.
    case PatCopy: case PatInvert: case SrcCopy: {
        QPainterPath p;
        p.addRect(dest.normalized());
        fillPath(p);
        break;
    }
    default: break;
    }
}
