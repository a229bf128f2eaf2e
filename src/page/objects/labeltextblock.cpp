// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labeltextblock.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// The line width given to unwrapped lines, large enough that no paragraph breaks; the block width
// then comes from the widest natural width instead.
constexpr qreal UnlimitedWidth = 1e7;
} // namespace

LabelTextBlock::LabelTextBlock(const QString &text, const QFont &font, int wrapWidth, Qt::Alignment alignment)
    : m_font(font), m_lineHeight(QFontMetrics(font).height())
{
    // Each "\n"-separated paragraph gets its own QTextLayout, laid out in order.
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &paragraph : paragraphs)
        layOut(paragraph, wrapWidth);
    placeLines(alignment, wrapWidth);
}

LabelTextBlock::~LabelTextBlock() = default;
// Move-only, since the paragraphs are owned through unique_ptr.
LabelTextBlock::LabelTextBlock(LabelTextBlock &&) noexcept = default;
LabelTextBlock &LabelTextBlock::operator=(LabelTextBlock &&) noexcept = default;

void LabelTextBlock::layOut(const QString &paragraph, int wrapWidth)
{
    auto layout = std::make_unique<QTextLayout>(paragraph, m_font);
    QTextOption option;
    // A wrap width of 0 or less means no wrapping; LabelLayout passes 0 when the angle rules out
    // word wrap.
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout->setTextOption(option);
    // Keeps the layout's shaped text after endLayout so draw() reuses it on every paint.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // Without wrapping the one line is as long as the paragraph needs.
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : UnlimitedWidth);
        // The count runs over all paragraphs, for lineCount().
        ++m_lineCount;
    }
    layout->endLayout();
    m_paragraphs.push_back(std::move(layout));
}

// Lines sit on a fixed pitch of the font's height, like the platform's text drawing;
// each is moved sideways within the widest line (or the wrap width) by the alignment.
void LabelTextBlock::placeLines(Qt::Alignment alignment, int wrapWidth)
{
    int widest = 0;
    for (const auto &layout : m_paragraphs) {
        for (int i = 0; i < layout->lineCount(); ++i)
            widest = std::max(widest, int(std::ceil(layout->lineAt(i).naturalTextWidth())));
    }
    const int blockWidth = wrapWidth > 0 ? wrapWidth : widest;
    int y = 0;
    for (const auto &layout : m_paragraphs) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            // Clamped at 0 so a line wider than the wrap width starts at the left edge rather than
            // moving left of it.
            const qreal free = std::max<qreal>(0, blockWidth - line.naturalTextWidth());
            qreal x = 0;
            if (alignment & Qt::AlignRight)
                x = free;
            else if (alignment & Qt::AlignHCenter)
                x = std::floor(free / 2);
            line.setPosition(QPointF(x, y));
            // The block's height is lines × pitch: three lines at 16 pixels give 48.
            y += m_lineHeight;
        }
    }
    m_size = QSize(blockWidth, y);
}

void LabelTextBlock::draw(QPainter &painter, const QPointF &topLeft) const
{
    // Every paragraph is drawn from the same top-left; the line positions set in placeLines stack
    // them.
    for (const auto &layout : m_paragraphs)
        layout->draw(&painter, topLeft);
}
