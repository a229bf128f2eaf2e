// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/contents/contentspainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
// The leader is a fixed run of dots; the text and the number box cover its ends.
constexpr int LeaderDots = 301;
} // namespace

// The entry's bold flag can only add bold; a row that is not bold keeps whatever weight the
// style's font already has.
QFont contentsRowFont(const ContentsStyle &style, const ContentsListing::Entry &entry)
{
    QFont font = style.font;
    if (entry.bold)
        font.setBold(true);
    return font;
}

// Each character is replaced in place, so the length never changes: "a\tb" becomes "a b", and a
// CR-LF pair becomes two blanks.
QString contentsRowText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return out;
}

void paintContentsRow(QPainter &painter, const QRect &cell, const ContentsListing::Entry &entry, int row,
                      const ContentsStyle &style)
{
    // Returning before save() keeps the save and restore calls paired.
    if (cell.isEmpty())
        return;
    painter.save();
    // The clip keeps the long leader and the elided text inside this row; restore() removes the
    // clip again.
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.fillRect(cell, style.colour);
    const QFont font = contentsRowFont(style, entry);
    painter.setFont(font);
    painter.setPen(style.fontColour);
    // The metrics are taken for the painter's device, so the measured widths match what is drawn
    // on it.
    const QFontMetrics metrics(font, painter.device());
    const int baseline = cell.top() + metrics.ascent();
    // The first row carries no number: it is the cover (or the chapter's start) in a table of contents.
    const bool numbered = style.showPageNumbers && row > 0;
    // The number box is as wide as four zeros, which leaves room for a leading blank and a page
    // number padded to two places.
    const int boxWidth = numbered ? metrics.horizontalAdvance(QStringLiteral("0000")) : 0;
    if (numbered)
        painter.drawText(QPoint(cell.left(), baseline), QString(LeaderDots, u'.'));

    const int blank = metrics.horizontalAdvance(u' ');
    // For example, a cell 200 wide with a 40-wide box and 4-wide blanks leaves 152 for the text;
    // std::max keeps room at 0 in narrow cells, so elidedText never gets a negative width.
    const int room = std::max(0, cell.width() - boxWidth - 2 * blank);
    const QString text = metrics.elidedText(contentsRowText(entry.text), Qt::ElideRight, room);
    const int textWidth = metrics.horizontalAdvance(text) + 2 * blank;
    // The text's own background hides the dots behind it.
    painter.fillRect(QRect(cell.left(), cell.top(), textWidth, std::min(metrics.height(), cell.height())),
                     style.colour);
    painter.drawText(QPoint(cell.left() + blank, baseline), text);

    if (numbered) {
        // cell.right() + 1 is the first pixel past the cell, so the box ends on the cell's last
        // column and covers the right end of the leader.
        const QRect box(cell.right() + 1 - boxWidth, cell.top(), boxWidth, cell.height());
        painter.fillRect(box, style.colour);
        // The number is padded with blanks to two places, so page 7 is drawn as a blank, a blank
        // and "7"; numbers above 99 keep all their digits.
        painter.drawText(QPoint(box.left(), baseline),
                         u' ' + QStringLiteral("%1").arg(entry.pageIndex, 2, 10, QLatin1Char(' ')));
    }
    painter.restore();
}

void paintContentsBorder(QPainter &painter, const QRect &rect)
{
    // The frame needs two pixels on each side; a smaller rect gets no frame at all.
    if (rect.width() < 2 * ContentsBorderWidth || rect.height() < 2 * ContentsBorderWidth)
        return;
    // A sunken edge: shadow above and left, light below and right, two pixels deep.
    const QColor outerDark(128, 128, 128), innerDark(64, 64, 64), outerLight(255, 255, 255),
        innerLight(212, 208, 200);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto edge = [&painter](const QRect &r, const QColor &dark, const QColor &light) {
        // The dark top and left lines stop one pixel short, so the light bottom and right lines
        // own the corner pixels.
        painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), dark);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), dark);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), light);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), light);
    };
    edge(rect, outerDark, outerLight);
    // The second ring, one pixel further in on every side, makes the edge two pixels deep.
    edge(rect.adjusted(1, 1, -1, -1), innerDark, innerLight);
    painter.restore();
}
