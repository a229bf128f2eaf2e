// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labelpainter.h"

#include <QPainter>

#include <algorithm>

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
    const int depth = m_appearance.record.shadowDepth;
    if (depth > 0) {
        painter.setPen(m_appearance.shadowColour());
        for (int k = depth; k >= 1; --k)
            drawAt(painter, rect, k);
    }
    painter.setPen(m_appearance.colour());
    drawAt(painter, rect, 0);
    painter.restore();
}

int GrownLabelHeight(int currentHeight, const LabelLayout &layout)
{
    return std::max(currentHeight, layout.textHeight());
}

void PaintLabel(QPainter &painter, const QRect &rect, const LabelAppearance &appearance, const QString &caption)
{
    LabelLayout(appearance, caption, rect.width()).paint(painter, rect);
}
