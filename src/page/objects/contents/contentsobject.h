// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>

#include "page/objects/contents/contentslisting.h"
#include "page/objects/contents/contentspainter.h"
#include "page/objects/pageobject.h"

/**
 * A contents list on the page (kind 12) or, sorted, an index (kind 14): the
 * album's pages as rows, filled once when the page is built. A click (or a
 * double click, as the object says) on a row opens that row's page. The
 * list may be longer than the object: the window scrolls it, a rendered
 * page shows its first rows.
 */
class ContentsObject : public PageObject
{
public:
    explicit ContentsObject(const ObjectRecord &record);

    /** Reads the object's settings and fills the list from the album's pages (updatemavoContents). */
    bool update(const PageObjectContext &context) override;
    QString listCaption() const override;
    /** The list from its first row. */
    void paint(QPainter &painter, const QRect &rect) const override;
    /**
     * The list in @p rect from row @p firstRow, its rows @p reservedRight
     * pixels narrower (room for a scroll bar), the border around it all.
     */
    void paintList(QPainter &painter, const QRect &rect, int firstRow, int reservedRight) const;

    const QVector<ContentsListing::Entry> &entries() const { return m_entries; }
    const ContentsStyle &style() const { return m_style; }
    ContentsListing::DisplayMode displayMode() const { return m_mode; }
    bool sorted() const { return record().kind == ObjectKind::Index; }
    bool numberedSections() const { return record().option(2); }
    /** A single click opens a row's page; otherwise a double click does. */
    bool singleClick() const { return record().option(1); }

    /** Where the rows go inside @p rect: the whole of it, or inside the border. */
    QRect listArea(const QRect &rect) const;
    /** How many rows fit completely into the list area of @p rect (at least 1). */
    int pageRowCount(const QRect &rect) const;
    /** The row under @p pos in @p rect showing rows from @p firstRow; -1 for none. */
    int rowAt(const QRect &rect, const QPoint &pos, int firstRow, int reservedRight) const;

    /** The row last pressed, the one "Go to page..." opens; -1 for none. */
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);
    /** The page of the selected row; -1 when no row is selected (MavoContentsClick). */
    int selectedPage() const;

private:
    QVector<ContentsListing::Entry> m_entries;
    ContentsStyle m_style;
    ContentsListing::DisplayMode m_mode = ContentsListing::DisplayMode::AllPages;
    int m_selectedRow = -1;
};
