// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

#include "page/objects/labelappearance.h"
#include "page/objects/labeltextblock.h"

class QColor;
class QPainter;

/**
 * A label's caption laid out for the label's width: word-wrapped at that
 * width when the angle allows it, one line per paragraph otherwise. Made
 * once per caption, style or width change and drawn on every paint, by the
 * page widget as well as by headless page rendering.
 */
class LabelLayout
{
public:
    /** @p caption has its line breaks as "\n" (see labelCaptionText). */
    LabelLayout(const LabelAppearance &appearance, const QString &caption, int width);

    /** The unrotated text block. */
    QSize textSize() const { return m_block.size(); }
    int lineCount() const { return m_block.lineCount(); }
    /** The height the label needs for its wrapped caption. */
    int textHeight() const { return m_block.size().height(); }

    /**
     * Draws into @p rect (clipped to it): the extruded shadow, one copy per
     * pixel of depth moved right and down, then the text in its colour; the
     * whole block turned clockwise by the angle about the centre of the rect.
     */
    void paint(QPainter &painter, const QRect &rect) const;

    const LabelAppearance &appearance() const { return m_appearance; }

private:
    QPointF blockTopLeft(const QRect &rect) const;
    void drawAt(QPainter &painter, const QRect &rect, int offset) const;

    LabelAppearance m_appearance;
    LabelTextBlock m_block;
};

/** A label's height after a caption change: grown to the text, never shrunk (GrownLabelHeight). */
int grownLabelHeight(int currentHeight, const LabelLayout &layout);

/** Lays out and draws one label in @p rect (PaintLabel). */
void paintLabel(QPainter &painter, const QRect &rect, const LabelAppearance &appearance, const QString &caption);

/**
 * Draws an extruded shadow: @p depth copies, the k-th moved k pixels right
 * and down, all in @p colour. @p drawCopy draws one copy at an offset with
 * the painter's pen; @p area bounds what the copies can cover on the page (DrawExtrusion).
 */
void drawExtrusion(QPainter &painter, const QRect &area, int depth, const QColor &colour,
                   const std::function<void(QPainter &painter, int offset)> &drawCopy);
