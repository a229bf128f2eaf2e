// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include "contents/contentstree.h"

/**
 * The chapter tree as an item model for the contents panel: chapters at the
 * top level, their pages below, one column. Items are read-only and cannot
 * be dragged: the viewer never changes an album's pages. The display text is
 * the page's display name; the full text is the tool tip too, since long
 * titles are cut to the panel's width.
 */
class ContentsModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ContentsModel(QObject *parent = nullptr);

    void setTree(const ContentsTree &tree);
    const ContentsTree &tree() const { return m_tree; }
    /** The glyphs of chapter nodes and of page nodes. */
    void setGlyphs(const QIcon &chapter, const QIcon &page);

    /** The node of @p pageIndex; invalid outside the tree. */
    QModelIndex indexForPage(int pageIndex) const;
    /** The page of a node; -1 for an invalid index. */
    static int pageForIndex(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const ContentsTree::Node *node(const QModelIndex &index) const;

    ContentsTree m_tree;
    QIcon m_chapterGlyph;
    QIcon m_pageGlyph;
};
