// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/metafiledc.h"

#include <cmath>

namespace {

// Values run from 1 to 8 in this order.
enum MapMode { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };

qreal safeRatio(qreal num, qreal den)
{
    // A zero denominator or a non-finite quotient yields 1, so a degenerate extent leaves the axis
    // unscaled instead of producing inf or NaN.
    if (den == 0 || !std::isfinite(num / den))
        return 1;
    return num / den;
}

// Millimetres per logical unit of the fixed-scale map modes.
qreal mmPerUnit(int mapMode)
{
    switch (mapMode) {
    case MmLoMetric: return 0.1;
    case MmHiMetric: return 0.01;
    case MmLoEnglish: return 0.254;
    case MmHiEnglish: return 0.0254;
    case MmTwips: return 25.4 / 1440;
    }
    // Modes without a fixed scale, and unknown modes, return 0, which sends pageTransform to its
    // other branches.
    return 0;
}

MetafileBrush solidBrush(int grey)
{
    // Only the colour is set; the other fields keep MetafileBrush defaults.
    MetafileBrush b;
    b.color = QColor(grey, grey, grey);
    return b;
}

} // namespace

// In window mapping the window rectangle is stretched onto target. The window origin and extent in
// the state are overwritten, and target also becomes the area used to complement the clip.
void MetafileDc::setWindowMapping(const QRectF &window, const QRectF &target)
{
    m_windowMapping = true;
    m_target = target;
    m_state.windowOrg = window.topLeft();
    m_state.windowExt = window.size();
    m_outputArea = target;
}

void MetafileDc::setDeviceMapping(const QTransform &deviceToOutput, const QSizeF &pxPerMm)
{
    m_windowMapping = false;
    m_deviceToOutput = deviceToOutput;
    // A non-positive resolution keeps the previous pixels per millimetre.
    if (pxPerMm.width() > 0 && pxPerMm.height() > 0)
        m_pxPerMm = pxPerMm;
}

QTransform MetafileDc::pageTransform() const
{
    const MetafileDcState &s = m_state;
    if (m_windowMapping) {
        // For example, a 1000x500 window at the origin drawn into a 200x100 target gives sx = 0.2
        // and sy = 0.2, so (1000,500) maps to (200,100).
        const qreal sx = safeRatio(m_target.width(), s.windowExt.width());
        const qreal sy = safeRatio(m_target.height(), s.windowExt.height());
        return QTransform(sx, 0, 0, sy, m_target.left() - s.windowOrg.x() * sx,
                          m_target.top() - s.windowOrg.y() * sy);
    }
    qreal sx = 1, sy = 1;
    if (const qreal mm = mmPerUnit(s.mapMode); mm > 0) {
        // For example, with units of 0.01 mm at 3.78 px/mm, one unit is about 0.0378 px. y is
        // negated because the fixed-scale modes count upward.
        sx = mm * m_pxPerMm.width();
        sy = -mm * m_pxPerMm.height();
    } else if (s.mapMode == MmIsotropic || s.mapMode == MmAnisotropic) {
        sx = safeRatio(s.viewportExt.width(), s.windowExt.width());
        sy = safeRatio(s.viewportExt.height(), s.windowExt.height());
        // Isotropic mode uses the smaller magnitude on both axes and keeps each sign, so sx = 2
        // and sy = -3 become 2 and -2.
        if (s.mapMode == MmIsotropic) {
            const qreal m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    return QTransform(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
                      s.viewportOrg.y() - s.windowOrg.y() * sy);
}

QTransform MetafileDc::transform() const
{
    if (m_windowMapping)
        return m_state.world * pageTransform();
    // Points pass through the world transform first, then the page transform, then the device
    // transform. Window mapping stops after the page step.
    return m_state.world * pageTransform() * m_deviceToOutput;
}

// Each value is the length of a transformed unit vector, so rotation does not change the scale.
QSizeF MetafileDc::scale() const
{
    const QTransform t = transform();
    return QSizeF(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

void MetafileDc::save()
{
    // Saves beyond MaxSaveDepth are dropped without notice.
    if (m_saved.size() < MaxSaveDepth)
        m_saved.push_back(m_state);
}

void MetafileDc::restore(int which)
{
    const qint64 depth = qint64(m_saved.size());
    // A negative value counts back from the top, so -1 restores the last save. A positive value is
    // 1-based, so 1 restores the first. For example, at depth 3, -1 gives index 2.
    const qint64 target = which < 0 ? depth + which : qint64(which) - 1;
    if (target < 0 || target >= depth)
        return;
    m_state = m_saved[size_t(target)];
    // The restored entry and every save above it are removed.
    m_saved.resize(size_t(target));
}

void MetafileDc::setObjectTableSize(int size)
{
    // The size is clamped to between 0 and MaxObjects, and every slot starts empty.
    m_objects.assign(size_t(std::clamp(size, 0, MaxObjects)), MetafileObject{});
}

bool MetafileDc::addObject(const MetafileObject &object)
{
    // The first empty slot is reused, so the index freed by deleteObject is handed out again.
    for (MetafileObject &slot : m_objects) {
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = object;
            return true;
        }
    }
    // Some writers declare too small a table; grow within bounds as players do.
    if (m_objects.size() >= size_t(MaxObjects))
        return false;
    m_objects.push_back(object);
    return true;
}

bool MetafileDc::setObject(quint32 index, const MetafileObject &object)
{
    // An index at or past MaxObjects is refused; smaller indexes past the table grow it with empty
    // slots.
    if (index >= quint32(MaxObjects))
        return false;
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = object;
    return true;
}

void MetafileDc::selectObject(quint32 index)
{
    // A set high bit selects a stock object numbered by the remaining bits.
    if (index & 0x80000000u) {
        selectStockObject(index & 0x7fffffffu);
        return;
    }
    if (index >= m_objects.size())
        return;
    const MetafileObject &o = m_objects[index];
    // An empty slot, or an object that is not a pen, brush or font, leaves the state unchanged.
    if (const auto *pen = std::get_if<MetafilePen>(&o))
        m_state.pen = *pen;
    else if (const auto *brush = std::get_if<MetafileBrush>(&o))
        m_state.brush = *brush;
    else if (const auto *font = std::get_if<MetafileFont>(&o))
        m_state.font = *font;
}

void MetafileDc::selectStockObject(quint32 stock)
{
    // Stock numbers 0 to 4 are solid brushes from white to black, 5 is a null brush, 6 to 8 are
    // pens, and the listed font numbers reset the font. Any other number is ignored.
    switch (stock) {
    case 0: m_state.brush = solidBrush(255); break;
    case 1: m_state.brush = solidBrush(192); break;
    case 2: m_state.brush = solidBrush(128); break;
    case 3: m_state.brush = solidBrush(64); break;
    case 4: m_state.brush = solidBrush(0); break;
    case 5: m_state.brush = MetafileBrush{int(MetafileBrush::Style::Null), 0, Qt::white, {}}; break;
    case 6: m_state.pen = MetafilePen{int(MetafilePen::Style::Solid), 0, 0, Qt::white}; break;
    case 7: m_state.pen = MetafilePen{}; break;
    case 8: m_state.pen = MetafilePen{int(MetafilePen::Style::Null), 0, 0, Qt::black}; break;
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
        m_state.font = MetafileFont{};
        break;
    default: break;
    }
}

void MetafileDc::deleteObject(quint32 index)
{
    // Out-of-range indexes are ignored.
    if (index < m_objects.size())
        m_objects[index] = MetafileObject{};
}

void MetafileDc::intersectClip(const QPainterPath &logical)
{
    // Logical coordinates are mapped to output space with the current transform before combining,
    // as setClip and excludeClip also do.
    combineClip(transform().map(logical), 1);
}

void MetafileDc::excludeClip(const QPainterPath &logical)
{
    combineClip(transform().map(logical), 4);
}

void MetafileDc::setClip(const QPainterPath &logical, int mode)
{
    combineClip(transform().map(logical), mode);
}

void MetafileDc::combineClip(const QPainterPath &out, int mode)
{
    MetafileDcState &s = m_state;
    // Region arithmetic grows with every step; a file that keeps cutting
    // holes keeps its last manageable clip instead of slowing to a crawl.
    if (s.hasClip && s.clip.elementCount() > MaxClipElements && mode != 5)
        return;
    // Modes 1 to 4 combine with the existing clip; mode 5 and unknown modes replace it.
    switch (mode) {
    case 1:   // RGN_AND
        s.clip = s.hasClip ? s.clip.intersected(out) : out;
        break;
    case 2:   // RGN_OR: no clip already shows everything
        if (!s.hasClip) return;
        s.clip = s.clip.united(out);
        break;
    case 3:
    case 4: { // RGN_XOR, RGN_DIFF
        QPainterPath base = s.clip;
        // Without a clip, the base is the output area grown by one pixel on each side, so XOR and
        // DIFF work against everything visible.
        if (!s.hasClip) base.addRect(m_outputArea.adjusted(-1, -1, 1, 1));
        // XOR is built as (base minus out) united with (out minus base).
        s.clip = mode == 4 ? base.subtracted(out) : base.subtracted(out).united(out.subtracted(base));
        break;
    }
    default:
        s.clip = out;
        break;
    }
    // Every path that reaches this point leaves a clip set; only mode 2 without a clip returns
    // early.
    s.hasClip = true;
}
