// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnailcellpainter.h"

#include <QFileInfo>
#include <QPainter>

#include "thumbnails/thumbnaildetails.h"
#include "thumbnails/thumbnailgridlayout.h"

// Only a reference to the layout is kept, so the layout must outlive the painter and any layout
// change shows in the next cell; the colours and font are held by value.
ThumbnailCellPainter::ThumbnailCellPainter(const ThumbnailGridLayout &layout, const ThumbnailCellColors &colors,
                                           const QFont &font)
    : m_layout(layout)
    , m_colors(colors)
    , m_font(font)
{
}

void ThumbnailCellPainter::drawCutFrame(QPainter &painter, const QRect &r, const QColor &topLeft,
                                        const QColor &bottomRight)
{
    // Each line stops one pixel short of both ends, so the four corner pixels stay unpainted and
    // the frame looks cut. For r from (0,0) to (9,9), the top line runs from x 1 to 8 at y 0.
    painter.setPen(topLeft);
    painter.drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
    painter.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
}

QColor ThumbnailCellPainter::fillColor(bool selected) const
{
    // Button style fills with the button colours (dark when selected); every other style uses the
    // grid's base colour, or highlight when selected.
    const bool buttons = m_layout.style() == ThumbnailStyle::Buttons;
    if (selected)
        return buttons ? m_colors.dark : m_colors.highlight;
    return buttons ? m_colors.button : m_colors.base;
}

void ThumbnailCellPainter::drawCaption(QPainter &painter, const QRect &box, const QString &file, bool selected) const
{
    const TextDisplay text = m_layout.textDisplay();
    // With captions off or no room for them, the cell shows only its fill, frame and picture.
    if (text == TextDisplay::None || box.isEmpty())
        return;
    const QFileInfo info(file);
    // completeBaseName drops only the last suffix, so "a.b.jpg" shows as "a.b".
    QString name = m_hideExtensions ? info.completeBaseName() : info.fileName();
    painter.setPen(selected ? m_colors.highlightedText : m_colors.text);
    const bool iconMode = m_layout.display() == ThumbnailDisplay::Icon;
    // Icon mode always puts its caption beside the icon, whatever position the layout holds.
    const bool beside = m_layout.position() == ThumbnailPosition::ThumbLeft || iconMode;
    // Details are shown only for MultilineDetails outside icon mode; every other case falls
    // through to the single name line below.
    if (text == TextDisplay::MultilineDetails && !iconMode) {
        const ThumbnailDetails details = ThumbnailDetails::of(file);
        if (beside) {
            // Name one line above the middle, size in the middle, date one line below.
            const int line = painter.fontMetrics().height();
            const int gap = m_layout.cellPadding();
            const int middle = box.center().y() - line / 2;
            const QString lines[3] = {name, details.sizeText, details.dateTimeText};
            for (int i = 0; i < 3; ++i) {
                // i of 0, 1 and 2 gives offsets of -1, 0 and +1 line steps. With a line of 16, a
                // gap of 4 and the box centre at y 100, middle is 92 and the lines start at 72, 92
                // and 112.
                const QRect lineBox(box.left(), middle + (i - 1) * (line + gap), box.width(), line);
                painter.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter, m_layout.elided(lines[i], box.width()));
            }
            return;
        }
        // Below a large picture: one line with the details in brackets when it fits, else the name alone.
        if (!details.sizeText.isEmpty()) {
            const QString full = name + QStringLiteral("  (") + details.sizeText + QStringLiteral(", ")
                + details.dateTimeText + QLatin1Char(')');
            // If the elided text equals the input, the whole line fits without cutting, so it
            // replaces the name.
            if (m_layout.elided(full, box.width()) == full)
                name = full;
        }
    }
    const Qt::Alignment align = beside ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
    painter.drawText(box, align, m_layout.elided(name, box.width()));
}

QImage ThumbnailCellPainter::compose(const QSize &size, const QString &file, bool selected, const QImage &picture,
                                     bool framed) const
{
    const bool iconMode = m_layout.display() == ThumbnailDisplay::Icon;
    // RGB32 has no alpha channel, so the whole image is filled with the base colour first; the
    // area outside the frame shows the grid's colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_colors.base);
    QPainter painter(&image);
    painter.setFont(m_font);
    const QRect local(QPoint(0, 0), size);
    const QRect frame = m_layout.frameRect(local);
    const QColor fill = fillColor(selected);
    // In icon mode the whole cell gets the fill; in the other modes only the frame does, leaving
    // the spacing in base colour.
    painter.fillRect(iconMode ? local : frame, fill);
    if (!iconMode && m_layout.style() != ThumbnailStyle::None) {
        // In button style the top and left edges are light and the bottom and right edges darker;
        // a selected cell gets a slightly darker light edge.
        if (m_layout.style() == ThumbnailStyle::Buttons)
            drawCutFrame(painter, frame, selected ? QColor(0xDE, 0xDE, 0xDE) : QColor(0xEF, 0xEF, 0xEF),
                         QColor(0x99, 0x99, 0x99));
        else
            drawCutFrame(painter, frame, m_colors.mid, m_colors.mid);
    }
    // The caption is drawn before the null check, so a cell without a picture still shows its
    // name.
    drawCaption(painter, m_layout.captionRect(frame), file, selected);
    const QRect box = m_layout.pictureRect(frame);
    if (picture.isNull())
        return image;
    if (iconMode) {
        const int side = box.width();
        // The icon is drawn as a square as wide as the picture box and centred vertically, so the
        // picture is stretched into that square.
        const QRect iconBox(box.left(), box.center().y() - side / 2, side, side);
        painter.drawImage(iconBox, picture);
        return image;
    }
    // The picture is centred without scaling. A 100-wide box and an 80-wide picture give a left
    // offset of 10; a wider picture gets a negative offset and spills over evenly on both sides.
    const QRect placed(box.left() + (box.width() - picture.width()) / 2,
                       box.top() + (box.height() - picture.height()) / 2, picture.width(), picture.height());
    painter.drawImage(placed.topLeft(), picture);
    if (framed) {
        painter.setPen(Qt::gray);
        // Growing the rect by one pixel up and left puts the one-pixel outline just outside the
        // picture on all four sides.
        painter.drawRect(placed.adjusted(-1, -1, 0, 0));
    }
    return image;
}
