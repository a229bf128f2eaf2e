// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPointF;
class QTextLayout;

/**
 * A multi-line text laid out once and drawn as often as needed (an extruded
 * shadow draws it up to a hundred times). Paragraphs are separated by "\n";
 * with a wrap width, lines break at word boundaries only, as the album's
 * platform does, and a word longer than the width runs over it.
 */
class LabelTextBlock
{
public:
    /**
     * @p wrapWidth 0 or less lays every paragraph out on one line;
     * @p alignment (left, right or centred) places each line in the block.
     */
    LabelTextBlock(const QString &text, const QFont &font, int wrapWidth, Qt::Alignment alignment);
    ~LabelTextBlock();
    LabelTextBlock(LabelTextBlock &&) noexcept;
    LabelTextBlock &operator=(LabelTextBlock &&) noexcept;

    /** The block: the wrap width (or the widest line) by the sum of the line heights. */
    QSize size() const { return m_size; }
    int lineCount() const { return m_lineCount; }
    int lineHeight() const { return m_lineHeight; }

    /** Draws with the painter's pen, the block's top left at @p topLeft. */
    void draw(QPainter &painter, const QPointF &topLeft) const;

private:
    void layOut(const QString &paragraph, int wrapWidth);
    void placeLines(Qt::Alignment alignment, int wrapWidth);

    QFont m_font;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    QSize m_size;
    int m_lineCount = 0;
    int m_lineHeight = 0;
};
