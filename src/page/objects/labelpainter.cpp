// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labelpainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {
// Up to this depth the copies are drawn one by one.
constexpr int DirectShadowDepth = 24;
} // namespace

LabelLayout::LabelLayout(const LabelAppearance &appearance, const QString &caption, int width)
    : m_appearance(appearance),
      m_block(caption, appearance.drawingFont(), appearance.wordWrap() ? std::max(1, width) : 0,
              appearance.alignment)
{
}

// Unturned text sits in the rect by its alignment and is centred vertically;
// turned text is centred on the rect's centre, which it turns around.
QPointF LabelLayout::blockTopLeft(const QRect &rect) const
{
    const QSize size = m_block.size();
    if (m_appearance.record.angle != 0)
        return QPointF(-size.width() / 2, -size.height() / 2);
    int x = rect.left();
    if (m_appearance.alignment & Qt::AlignRight)
        x = rect.left() + rect.width() - size.width();
    else if (m_appearance.alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - size.width()) / 2;
    return QPointF(x, rect.top() + (rect.height() - size.height()) / 2);
}

// The offset moves a copy right and down on the page, whatever the text's angle.
void LabelLayout::drawAt(QPainter &painter, const QRect &rect, int offset) const
{
    const int angle = m_appearance.record.angle;
    painter.save();
    painter.translate(offset, offset);
    if (angle != 0) {
        painter.translate(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
        painter.rotate(angle);
    }
    m_block.draw(painter, blockTopLeft(rect));
    painter.restore();
}

void LabelLayout::paint(QPainter &painter, const QRect &rect) const
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing, m_appearance.antiAliased);
    drawExtrusion(painter, rect, m_appearance.record.shadowDepth, m_appearance.shadowColour(),
                  [this, &rect](QPainter &p, int offset) { drawAt(p, rect, offset); });
    painter.setPen(m_appearance.colour());
    drawAt(painter, rect, 0);
    painter.restore();
}

int grownLabelHeight(int currentHeight, const LabelLayout &layout)
{
    return std::max(currentHeight, layout.textHeight());
}

void paintLabel(QPainter &painter, const QRect &rect, const LabelAppearance &appearance, const QString &caption)
{
    LabelLayout(appearance, caption, rect.width()).paint(painter, rect);
}

// A deep extrusion is built in a layer: one copy, then the layer drawn onto
// itself moved by 1, 2, 4, … pixels until it holds every copy from 1 to
// depth: the same pixels as depth copies, in a few passes.
void drawExtrusion(QPainter &painter, const QRect &area, int depth, const QColor &colour,
                   const std::function<void(QPainter &, int)> &drawCopy)
{
    if (depth <= 0)
        return;
    // A scaled or turned device (printing, high-density screens) gets the plain copies so the shadow stays sharp.
    const bool plainDevice = painter.deviceTransform().type() <= QTransform::TxTranslate;
    if (depth <= DirectShadowDepth || !plainDevice || area.isEmpty()) {
        painter.save();
        painter.setPen(colour);
        for (int k = depth; k >= 1; --k)
            drawCopy(painter, k);
        painter.restore();
        return;
    }
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHints(painter.renderHints());
    layerPainter.translate(-area.left(), -area.top());
    layerPainter.setPen(colour);
    drawCopy(layerPainter, 1);
    layerPainter.resetTransform();
    for (int covered = 1; covered < depth;) {
        const int step = std::min(covered, depth - covered);
        const QImage copy = layer.copy();
        layerPainter.drawImage(step, step, copy);
        covered += step;
    }
    layerPainter.end();
    painter.drawImage(area.topLeft(), layer);
}
