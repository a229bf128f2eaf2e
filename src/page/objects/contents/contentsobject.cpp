// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/contents/contentsobject.h"

#include <QPainter>

#include <algorithm>

#include "page/objects/labelappearance.h"
#include "page/objects/pageobjectcontext.h"

ContentsObject::ContentsObject(const ObjectRecord &record)
    : PageObject(record)
{
}

bool ContentsObject::update(const PageObjectContext &context)
{
    // Without a page list nothing can be listed, so update fails.
    if (!context.pages)
        return false;
    const ObjectRecord &r = record();
    const FontRecord &font = r.style;
    m_style.font = makeLabelFont(font.fontName, font.fontSize, font.styleBits(), context.antiAliasedFonts);
    m_style.colour = font.shadowColor.toQColor();
    m_style.fontColour = font.fontColor.toQColor();
    // A list box keeps its height for rows when given none of its own.
    m_style.itemHeight = font.shadowDepth > 0 ? font.shadowDepth : ContentsDefaultItemHeight;
    // The list's options are read from reused record fields: page numbers from autostart, the
    // border from transparent.
    m_style.showPageNumbers = r.autostart;
    m_style.border = r.transparent;
    // The display mode comes from the font's angle, and any value outside 0..2 lists all pages.
    m_mode = font.angle >= 0 && font.angle <= 2 ? ContentsListing::DisplayMode(font.angle)
                                                  : ContentsListing::DisplayMode::AllPages;

    ContentsListing::Options options;
    options.mode = m_mode;
    options.numberedSections = numberedSections();
    options.sorted = sorted();
    options.currentPage = context.pageIndex;
    m_entries = ContentsListing::entries(*context.pages, options);
    // The selection is cleared because the entries may have changed.
    m_selectedRow = -1;
    return true;
}

QString ContentsObject::listCaption() const
{
    return QStringLiteral("Album Contents");
}

QRect ContentsObject::listArea(const QRect &rect) const
{
    // With a border the list area is inset by the border width on every side.
    return m_style.border ? rect.adjusted(ContentsBorderWidth, ContentsBorderWidth, -ContentsBorderWidth,
                                          -ContentsBorderWidth)
                          : rect;
}

int ContentsObject::pageRowCount(const QRect &rect) const
{
    // At least one row counts as visible, even when the area is shorter than one item.
    return std::max(1, listArea(rect).height() / m_style.itemHeight);
}

void ContentsObject::paint(QPainter &painter, const QRect &rect) const
{
    // A plain paint starts at the first row and reserves no strip.
    paintList(painter, rect, 0, 0);
}

void ContentsObject::paintList(QPainter &painter, const QRect &rect, int firstRow, int reservedRight) const
{
    if (rect.isEmpty())
        return;
    painter.save();
    // The clip keeps rows and border inside rect.
    painter.setClipRect(rect, Qt::IntersectClip);
    const QRect area = listArea(rect);
    painter.fillRect(area, m_style.colour);
    // reservedRight pixels on the right stay free of rows; negative values count as 0.
    const QRect rows = area.adjusted(0, 0, -std::max(0, reservedRight), 0);
    // Rows are drawn from firstRow until either the entries or the area run out, and the last row
    // is cut to the area.
    for (int row = std::max(0, firstRow), y = area.top(); row < m_entries.size() && y <= area.bottom();
         ++row, y += m_style.itemHeight) {
        const QRect cell = QRect(rows.left(), y, rows.width(), m_style.itemHeight).intersected(rows);
        paintContentsRow(painter, cell, m_entries[row], row, m_style);
    }
    // The border is drawn last, over the rows, on the full rectangle.
    if (m_style.border)
        paintContentsBorder(painter, rect);
    painter.restore();
}

int ContentsObject::rowAt(const QRect &rect, const QPoint &pos, int firstRow, int reservedRight) const
{
    const QRect rows = listArea(rect).adjusted(0, 0, -std::max(0, reservedRight), 0);
    // A point outside the rows, the reserved strip included, hits no row.
    if (!rows.contains(pos))
        return -1;
    // Example: with item height 16, first row 5 and a point 40 pixels below the top, the row is 5
    // + 2 = 7.
    const int row = std::max(0, firstRow) + (pos.y() - rows.top()) / m_style.itemHeight;
    return row < m_entries.size() ? row : -1;
}

void ContentsObject::setSelectedRow(int row)
{
    // An out-of-range row clears the selection.
    m_selectedRow = row >= 0 && row < m_entries.size() ? row : -1;
}

int ContentsObject::selectedPage() const
{
    // -1 means nothing is selected.
    return m_selectedRow >= 0 ? m_entries[m_selectedRow].pageIndex : -1;
}
