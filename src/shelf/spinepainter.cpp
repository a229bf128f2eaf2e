// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/spinepainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace SpinePainter {

namespace {

const QColor Gold(0xD4, 0xAF, 0x37);
const QColor GoldDark(0x8A, 0x6D, 0x1E);

// Draws in cap coordinates, 42 by 11 pixels with the middle row at 5; every style outside 0 to 7,
// including 8 and negative ones, takes the default leather band.
void drawOrnament(QPainter &p, int style)
{
    const int w = CellWidth, h = CapHeight, mid = h / 2;
    p.setPen(QPen(Gold, 1));
    p.setBrush(Gold);
    switch (style) {
    case 0: // a plain band
        p.fillRect(QRect(2, 3, w - 4, h - 6), Gold);
        break;
    case 1: // two rules
        p.fillRect(QRect(2, 2, w - 4, 2), Gold);
        p.fillRect(QRect(2, h - 4, w - 4, 2), Gold);
        break;
    case 2: // a row of dots
        // Six dots of radius 2 on the middle row, at x 5, 11, 17, 23, 29 and 35.
        for (int x = 5; x < w - 3; x += 6)
            p.drawEllipse(QPoint(x, mid), 2, 2);
        break;
    case 3: { // a diamond between rules
        p.fillRect(QRect(2, 1, w - 4, 1), Gold);
        p.fillRect(QRect(2, h - 2, w - 4, 1), Gold);
        const QPolygon diamond({QPoint(w / 2, 2), QPoint(w / 2 + 8, mid), QPoint(w / 2, h - 3), QPoint(w / 2 - 8, mid)});
        p.drawPolygon(diamond);
        break;
    }
    case 4: { // a wave
        QPainterPath wave(QPointF(2, mid));
        // Each step adds one S-shaped curve 8 pixels long swinging to rows 1 and 10; segments
        // start at x 2, 10, 18, 26 and 34, the last ending at the right edge.
        for (int x = 2; x < w - 2; x += 8)
            wave.cubicTo(QPointF(x + 2, 1), QPointF(x + 6, h - 1), QPointF(x + 8, mid));
        // The gold brush set above would fill the curve, so it is cleared before stroking.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Gold, 2));
        p.drawPath(wave);
        break;
    }
    case 5: // a broad band framed by thin rules
        p.fillRect(QRect(2, 0, w - 4, 1), Gold);
        p.fillRect(QRect(2, 3, w - 4, h - 6), Gold);
        p.fillRect(QRect(2, h - 1, w - 4, 1), Gold);
        break;
    case 6: // chevrons
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Gold, 2));
        // Five chevrons, each 8 pixels wide, starting at x 3, 11, 19, 27 and 35.
        for (int x = 3; x < w - 6; x += 8)
            p.drawPolyline(QPolygon({QPoint(x, 2), QPoint(x + 4, h - 3), QPoint(x + 8, 2)}));
        break;
    case 7: // rings
        p.setBrush(Qt::NoBrush);
        for (int x = 7; x < w - 4; x += 10)
            p.drawEllipse(QPoint(x, mid), 3, 3);
        break;
    default: // a dark leather band with a gold edge
        p.fillRect(QRect(1, 1, w - 2, h - 2), GoldDark);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, 1, w - 3, h - 3));
        break;
    }
}

} // namespace

QImage cap(int style)
{
    QImage image(CellWidth, CapHeight, QImage::Format_ARGB32_Premultiplied);
    // Transparent where no ornament is drawn, so the spine colour shows through the cap.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawOrnament(p, style);
    return image;
}

QImage marker()
{
    QImage image(MarkerWidth, MarkerHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A red ribbon hanging over the top of the spine beside the title, cut in a swallowtail.
    const int left = 27, right = 37, bottom = MarkerHeight - 1;
    // The ribbon runs from x 27 to 37 down to row 52, with the swallowtail notch at (32, 46).
    const QPolygon ribbon({QPoint(left, 0), QPoint(right, 0), QPoint(right, bottom), QPoint((left + right) / 2, bottom - 6),
                           QPoint(left, bottom)});
    p.setPen(QPen(QColor(0x70, 0x10, 0x10), 1));
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.drawPolygon(ribbon);
    p.setPen(QPen(QColor(0xF0, 0x80, 0x80), 1));
    p.drawLine(left + 2, 1, left + 2, bottom - 4);
    return image;
}

QImage spine(const ShelfSlot &slot, bool isOpen)
{
    const int height = slot.heightValue();
    const int inset = isOpen ? OpenInset : 0;
    const QColor color = slot.colorValue().toQColor();

    // The title is written across a lying picture, which is then stood up.
    QImage lying(height, SpineWidth, QImage::Format_RGB32);
    lying.fill(color);
    {
        QPainter p(&lying);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font(slot.font.isEmpty() ? QFont().family() : slot.font);
        font.setPointSize(slot.fontSizeValue());
        font.setBold(true);
        p.setFont(font);
        p.setPen(slot.fontColorValue().toQColor());
        // Leaves 21 pixels at each end (the cap's 11 plus 10) so the title never runs under the
        // caps.
        const QRect text = lying.rect().adjusted(CapHeight + 10, 0, -(CapHeight + 10), 0);
        // A title too long for the space ends in an ellipsis; the floor of 10 matters for short
        // spines, where height 20 would otherwise leave a width of -22.
        const QString elided = QFontMetrics(font).elidedText(slot.name, Qt::ElideRight, std::max(text.width(), 10));
        p.drawText(text, Qt::AlignCenter, elided);
    }
    // Rotating by 90 degrees turns the height-by-40 picture into a 40-wide spine whose title reads
    // from top to bottom.
    QImage image = lying.transformed(QTransform().rotate(90));

    QPainter p(&image);
    // Caps are 42 wide on a 40-wide spine, so drawing at x -1 centres them and crops one pixel at
    // each side; the top cap moves down with the inset.
    p.drawImage(QPoint(-1, 8 + inset), cap(slot.styleValue()));
    // The bottom cap sits 8 pixels above the foot: for height 120 it starts at row 101.
    p.drawImage(QPoint(-1, height - 8 - CapHeight), cap(slot.styleValue()));
    const QColor line = color.darker(150);
    p.setPen(QPen(line, 1));
    p.drawLine(3, inset, 3, height - 1);
    p.drawLine(SpineWidth - 1 - 4, inset, SpineWidth - 1 - 4, height - 1);
    p.setPen(QPen(color.darker(220), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, inset + 1, SpineWidth - 2, height - inset - 2));
    if (isOpen)
        p.drawImage(QPoint(0, 0), marker());
    return image;
}

void paintShelf(QPainter &painter, const QRect &area, int boardHeight)
{
    painter.fillRect(area, Qt::white);
    // The board takes the bottom boardHeight rows: for an area spanning rows 0 to 199 and a board
    // height of 20, rows 180 to 199.
    const QRect board(area.left(), area.bottom() - boardHeight + 1, area.width(), boardHeight);
    QLinearGradient wood(board.topLeft(), board.bottomLeft());
    wood.setColorAt(0.0, QColor(0xB5, 0x7A, 0x45));
    wood.setColorAt(0.35, QColor(0x9A, 0x62, 0x33));
    wood.setColorAt(1.0, QColor(0x6B, 0x40, 0x1E));
    painter.fillRect(board, wood);
    // The grain: a few long darker streaks.
    painter.setPen(QPen(QColor(0x5A, 0x36, 0x18, 90), 1));
    for (int n = 1; n < 4; ++n) {
        // Three streaks at a quarter, half and three quarters of the board, slanting alternately
        // down and up by one pixel across its width.
        const int y = board.top() + n * boardHeight / 4;
        painter.drawLine(board.left(), y, board.right(), y + (n % 2 ? 1 : -1));
    }
    painter.setPen(QColor(0xD2, 0x9B, 0x62));
    painter.drawLine(board.topLeft(), board.topRight());
}

} // namespace SpinePainter
