// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnailgridlayout.h"

#include <Qt>

#include "thumbnails/thumbnaildetails.h"

// Until setTextMeasure is called, text is measured at 7 pixels per character.
ThumbnailGridLayout::ThumbnailGridLayout()
    : m_measure([](const QString &text) { return int(text.size()) * 7; })
{
}

void ThumbnailGridLayout::setTextMeasure(std::function<int(const QString &)> width, int lineHeight)
{
    m_measure = std::move(width);
    // A measure of 0 keeps the last good height.
    if (lineHeight > 0)
        m_lineHeight = lineHeight;
}

void ThumbnailGridLayout::setThumbnailWidth(int width)
{
    // Widths outside 1 to 9999 are ignored and the previous width stays.
    if (width >= 1 && width <= 9999)
        m_thumbWidth = width;
}

void ThumbnailGridLayout::setThumbnailHeight(int height)
{
    if (height >= 1 && height <= 9999)
        m_thumbHeight = height;
}

// Modes 0 to 4 set the whole display; any other value changes nothing. The icon modes (0 and 4)
// leave the caption position as it was.
void ThumbnailGridLayout::setDisplayMode(int mode)
{
    switch (mode) {
    case 0:
        m_display = ThumbnailDisplay::Icon;
        m_text = TextDisplay::Filename;
        break;
    case 1:
        m_display = ThumbnailDisplay::HalfSize;
        m_position = ThumbnailPosition::ThumbLeft;
        m_text = TextDisplay::MultilineDetails;
        break;
    case 2:
        m_display = ThumbnailDisplay::FullSize;
        m_position = ThumbnailPosition::ThumbTop;
        m_text = TextDisplay::Filename;
        break;
    case 3:
        m_display = ThumbnailDisplay::Image;
        m_position = ThumbnailPosition::ThumbTop;
        m_text = TextDisplay::MultilineDetails;
        break;
    case 4:
        m_display = ThumbnailDisplay::Icon;
        m_text = TextDisplay::DisplayFields;
        break;
    default:
        break;
    }
}

int ThumbnailGridLayout::spacing() const
{
    // Icon mode ignores the configured spacing and padding and uses fixed values of 1 and 2.
    return m_display == ThumbnailDisplay::Icon ? 1 : m_spacing;
}

int ThumbnailGridLayout::extraPadding() const
{
    return m_display == ThumbnailDisplay::Icon ? 2 : m_padding;
}

bool ThumbnailGridLayout::captionBeside() const
{
    return m_position == ThumbnailPosition::ThumbLeft;
}

int ThumbnailGridLayout::textWidth(bool extra) const
{
    int width = 0;
    const QString wide = QStringLiteral("12345678901234567890");
    // The caption width comes from sample texts: 20 digits beside a picture and in icon and image
    // mode, 12 digits below it, and the widest date for full size with details. Half size with
    // details uses the digit samples.
    switch (m_display) {
    case ThumbnailDisplay::FullSize:
    case ThumbnailDisplay::HalfSize:
        if (m_text == TextDisplay::None)
            return 0;
        if (m_text == TextDisplay::MultilineDetails && m_display == ThumbnailDisplay::FullSize)
            width = m_measure(ThumbnailDetails::sampleDateTimeText());
        else
            width = m_measure(captionBeside() ? wide : QStringLiteral("123456789012"));
        break;
    case ThumbnailDisplay::Icon:
    case ThumbnailDisplay::Image:
        width = m_measure(wide);
        break;
    }
    // Padding is added only where the caption sits beside the picture or icon, to keep it away
    // from the picture.
    if (extra && width != 0 && (captionBeside() || m_display == ThumbnailDisplay::Icon))
        width += extraPadding();
    return width;
}

int ThumbnailGridLayout::textHeight(bool extra) const
{
    int height = 0;
    // Icon mode, and image mode with the caption below, always get one text line, whatever the
    // text setting.
    if (m_display == ThumbnailDisplay::Icon || (m_display == ThumbnailDisplay::Image && !captionBeside()))
        height = m_lineHeight;
    else if (m_text == TextDisplay::Filename || m_text == TextDisplay::DisplayFields)
        height = m_lineHeight;
    else if (m_text == TextDisplay::MultilineDetails)
        height = 3 * m_lineHeight + 2 * m_textMargin;
    if (extra && height != 0 && m_display != ThumbnailDisplay::Icon && !captionBeside())
        height += extraPadding();
    return height;
}

int ThumbnailGridLayout::columnWidth() const
{
    const int s = spacing();
    const int p = m_padding;
    switch (m_display) {
    case ThumbnailDisplay::FullSize:
        // Beside: picture and caption side by side. Below: the wider of picture+2 and caption. For
        // example, thumb 160, caption 84, s 2, p 3 gives max(162, 84) + 4 + 6 + 2 = 174.
        return captionBeside() ? 2 * s + 2 * p + m_thumbWidth + 4 + textWidth(true)
                               : qMax(m_thumbWidth + 2, textWidth(false)) + 2 * s + 2 * p + 2;
    case ThumbnailDisplay::HalfSize:
        return captionBeside() ? 2 * s + 2 * p + m_thumbWidth / 2 + 4 + textWidth(true)
                               : qMax(m_thumbWidth / 2 + 2, textWidth(false)) + 2 * s + 2 * p + 2;
    case ThumbnailDisplay::Icon:
        // Field display and image mode take the grid's full width minus the scroll bar and 2, so
        // the grid has one column.
        if (m_text == TextDisplay::DisplayFields)
            return qMax(1, m_gridSize.width() - m_scrollBarWidth - 2);
        return 2 * s + m_smallIcon + textWidth(true);
    case ThumbnailDisplay::Image:
        return qMax(1, m_gridSize.width() - m_scrollBarWidth - 2);
    }
    return 1;
}

int ThumbnailGridLayout::rowHeight() const
{
    const int s = spacing();
    const int p = m_padding;
    switch (m_display) {
    case ThumbnailDisplay::FullSize:
        return captionBeside() ? qMax(m_thumbHeight + 2, textHeight(false)) + 2 * s + 2 * p + 2
                               : 2 * s + 2 * p + m_thumbHeight + 4 + textHeight(true);
    case ThumbnailDisplay::HalfSize:
        return captionBeside() ? qMax(m_thumbHeight / 2 + 2, textHeight(false)) + 2 * s + 2 * p + 2
                               : 2 * s + 2 * p + m_thumbHeight / 2 + 4 + textHeight(true);
    case ThumbnailDisplay::Icon:
        return qMax(m_smallIcon, textHeight(false)) + 2 * s;
    case ThumbnailDisplay::Image:
        // Image mode sizes its rows for the largest picture height, 300, not for the picture box.
        return captionBeside() ? 2 * s + 2 * p + 300 + 4 : 2 * s + 2 * p + 300 + 4 + textHeight(true);
    }
    return 1;
}

QSize ThumbnailGridLayout::pictureBox() const
{
    const int s = spacing();
    const int p = m_padding;
    switch (m_display) {
    case ThumbnailDisplay::FullSize:
        return QSize(m_thumbWidth, m_thumbHeight);
    case ThumbnailDisplay::HalfSize:
        return QSize(m_thumbWidth / 2, m_thumbHeight / 2);
    case ThumbnailDisplay::Icon:
        return QSize(m_smallIcon, m_smallIcon);
    case ThumbnailDisplay::Image: {
        // The image box is at most 350x300 and shrinks with the grid; it is never smaller than
        // 1x1.
        const int width = qMin(350, m_gridSize.width() - (2 * s + m_scrollBarWidth + 2 * p + 4
                                                          + (captionBeside() ? textWidth(true) : 0)));
        const int height = qMin(300, m_gridSize.height() - (2 * s + 2 * p + 4 + (captionBeside() ? 0 : textHeight(true))));
        return QSize(qMax(1, width), qMax(1, height));
    }
    }
    return QSize(1, 1);
}

void ThumbnailGridLayout::rebuild(int itemCount, const QSize &gridSize)
{
    m_gridSize = gridSize;
    m_items = qMax(0, itemCount);
    // A grid of 3 pixels or less keeps the previous column count, so a collapsed widget does not
    // reset the layout.
    if (gridSize.width() > 3)
        m_columns = qMax(1, (gridSize.width() - m_scrollBarWidth - 2) / qMax(1, columnWidth()));
    // There are enough rows to fill the visible height, or the full rows of items. One more row is
    // added for a partial last row, but only when there are more items than columns: 10 items in 3
    // columns give 4 rows.
    int rows = qMax(m_items / m_columns, (gridSize.height() - 2) / qMax(1, rowHeight()));
    if (m_items > m_columns && m_items % m_columns != 0)
        ++rows;
    m_rows = rows;
}

QRect ThumbnailGridLayout::cellRect(int index, int firstRow) const
{
    const int column = index % m_columns;
    // Rows count from firstRow, so rows scrolled out above get negative y.
    const int row = index / m_columns - firstRow;
    return QRect(column * columnWidth(), row * rowHeight(), columnWidth(), rowHeight());
}

int ThumbnailGridLayout::itemAt(const QPoint &point, int firstRow, bool inside) const
{
    if (point.x() < 0 || point.y() < 0)
        return -1;
    // Points left of or above the grid, past the last column, or past the last item give -1.
    const int column = point.x() / columnWidth();
    const int row = point.y() / rowHeight() + firstRow;
    if (column >= m_columns)
        return -1;
    const int index = indexAt(column, row);
    if (index >= m_items)
        return -1;
    // With inside set, only a point within the cell minus its spacing margin counts as a hit.
    if (inside) {
        const int s = spacing();
        if (!cellRect(index, firstRow).adjusted(s, s, -s, -s).contains(point))
            return -1;
    }
    return index;
}

int ThumbnailGridLayout::visibleRowCount() const
{
    const int height = qMax(1, rowHeight());
    // The count rounds up to include a partly shown row; a height of 250 with 100-pixel rows gives
    // 3, while fullyVisibleRowCount gives 2.
    return (m_gridSize.height() + height - 1) / height;
}

int ThumbnailGridLayout::fullyVisibleRowCount() const
{
    return qMax(1, m_gridSize.height() / qMax(1, rowHeight()));
}

QRect ThumbnailGridLayout::frameRect(const QRect &cell) const
{
    const int s = spacing();
    QRect frame = cell.adjusted(s, s, -s, -s);
    // In image mode the frame is as wide as the largest picture plus padding, capped at the grid
    // width, and centred in the full-width cell.
    if (m_display == ThumbnailDisplay::Image) {
        const int width = qMin(2 * s + 2 * m_padding + 350 + 4 + (captionBeside() ? textWidth(true) : 0),
                               m_gridSize.width() - m_scrollBarWidth);
        frame.setLeft(cell.left() + (cell.width() - width) / 2);
        frame.setWidth(width);
    }
    return frame;
}

QRect ThumbnailGridLayout::pictureRect(const QRect &f) const
{
    const int p = m_padding;
    const QSize box = pictureBox();
    // The icon area is one icon wide and the full frame height; the other modes inset padding plus
    // 2 pixels from the frame.
    if (m_display == ThumbnailDisplay::Icon)
        return QRect(f.left(), f.top(), m_smallIcon, f.height());
    if (captionBeside())
        return QRect(QPoint(f.left() + p + 2, f.top() + p + 2), QPoint(f.left() + p + box.width() + 2, f.bottom() - p - 2));
    return QRect(QPoint(f.left() + p + 2, f.top() + p + 2), QPoint(f.right() - p - 2, f.top() + p + box.height() + 2));
}

QRect ThumbnailGridLayout::captionRect(const QRect &f) const
{
    const int p = m_padding;
    if (m_display == ThumbnailDisplay::Icon)
        return QRect(QPoint(f.left() + m_smallIcon + 2, f.top()), f.bottomRight());
    if (captionBeside())
        return QRect(QPoint(f.left() + p + pictureBox().width() + 3 + extraPadding(), f.top() + p + 1),
                     QPoint(f.right() - p - 1, f.bottom() - p - 1));
    // Below the picture, the caption takes textHeight(false) pixels at the foot of the frame,
    // inside the padding.
    return QRect(QPoint(f.left() + p + 1, f.bottom() - textHeight(false) - p - 1),
                 QPoint(f.right() - p - 1, f.bottom() - p - 1));
}

int ThumbnailGridLayout::keyTarget(int key, int focused, int visibleRows) const
{
    if (m_items <= 0)
        return -1;
    const int last = m_items - 1;
    // The focus is clamped into range, so a missing (negative) focus moves up and down from item
    // 0.
    const int current = qBound(0, focused, last);
    int target = current;
    switch (key) {
    case Qt::Key_Left:
        target = focused < 0 ? 0 : current - 1;
        break;
    case Qt::Key_Right:
        target = focused < 0 ? 0 : current + 1;
        break;
    case Qt::Key_Up:
        // A move up from the first row, or down from the last, falls outside the items and gives
        // -1, so the focus stays put.
        target = current - m_columns;
        break;
    case Qt::Key_Down:
        // Down stays put on the last row.
        target = current + m_columns;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_PageUp:
        // Page keys move one row less than the visible rows, so one row stays in view, and always
        // at least one row. They clamp at the ends: with 5 visible rows and 4 columns, item 30
        // goes to 46, or to the last item if there are fewer.
        target = qMax(0, current - qMax(1, visibleRows - 1) * m_columns);
        break;
    case Qt::Key_PageDown:
        target = qMin(last, current + qMax(1, visibleRows - 1) * m_columns);
        break;
    default:
        return -1;
    }
    if (target < 0 || target > last)
        return -1;
    return target;
}

QString ThumbnailGridLayout::elided(const QString &text, int width) const
{
    if (m_measure(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // The longest start of the text that fits with the dots, at least one
    // character: found by halving, as measuring every length stalls long lists.
    qsizetype fits = 1;
    // Loop rule: a length of fits always fits with the dots (except the single-character minimum),
    // and tooLong never does. tooLong starts past the end, so the search can reach any length.
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (m_measure(text.left(middle) + dots) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    // Even when one character with dots is wider than the box, that character is kept.
    return text.left(fits) + dots;
}
