// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/contentsmodel.h"

#include "contents/contentsroles.h"

// Top-level rows carry the id 0; a page row carries its chapter's row + 1.

ContentsModel::ContentsModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

// A reset, because the whole chapter structure may change; views drop their indexes and
// selections.
void ContentsModel::setTree(const ContentsTree &tree)
{
    beginResetModel();
    m_tree = tree;
    endResetModel();
}

void ContentsModel::setGlyphs(const QIcon &chapter, const QIcon &page)
{
    m_chapterGlyph = chapter;
    m_pageGlyph = page;
    // This updates the decoration of the top-level rows only; it is skipped on an empty tree,
    // where index(0, 0) would be invalid.
    if (!m_tree.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

QModelIndex ContentsModel::indexForPage(int pageIndex) const
{
    const ContentsTree::Position at = m_tree.position(pageIndex);
    if (!at.isValid())
        return {};
    // A row of -1 marks the chapter node itself, which is a top-level item; any other row is a
    // child of its chapter.
    if (at.row < 0)
        return index(at.chapter, 0);
    return index(at.row, 0, index(at.chapter, 0));
}

int ContentsModel::pageForIndex(const QModelIndex &index)
{
    // The page is read through the PageIndex role, so this works for any model that offers that
    // role, including the flat page list.
    return index.isValid() ? index.data(ContentsRole::PageIndex).toInt() : -1;
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // Top-level items carry the id 0.
    if (!parent.isValid())
        return row < m_tree.chapters().size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.row() >= m_tree.chapters().size())
        return {};
    const ContentsTree::Chapter &chapter = m_tree.chapters().at(parent.row());
    // A page item's id is its chapter row + 1; for example, row 3 under chapter 2 carries the id
    // 3. Only chapters (id 0) have children.
    return row < chapter.pages.size() ? createIndex(row, 0, quintptr(parent.row() + 1)) : QModelIndex();
}

QModelIndex ContentsModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The chapter row comes back from the id: id 3 gives chapter row 2.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ContentsModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_tree.chapters().size());
    // Page items, other columns and rows outside the tree have no children.
    if (parent.internalId() != 0 || parent.column() != 0 || parent.row() >= m_tree.chapters().size())
        return 0;
    return int(m_tree.chapters().at(parent.row()).pages.size());
}

int ContentsModel::columnCount(const QModelIndex &) const
{
    return 1;
}

const ContentsTree::Node *ContentsModel::node(const QModelIndex &index) const
{
    // This resolves an index to its node, or null when the index does not fall inside the tree;
    // data() and flags() rely on this check.
    if (!index.isValid())
        return nullptr;
    if (index.internalId() == 0)
        return index.row() < m_tree.chapters().size() ? &m_tree.chapters().at(index.row()).start : nullptr;
    const int chapter = int(index.internalId() - 1);
    if (chapter >= m_tree.chapters().size() || index.row() >= m_tree.chapters().at(chapter).pages.size())
        return nullptr;
    return &m_tree.chapters().at(chapter).pages.at(index.row());
}

QVariant ContentsModel::data(const QModelIndex &index, int role) const
{
    const ContentsTree::Node *item = node(index);
    if (!item)
        return {};
    const bool chapter = index.internalId() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item->title;
    case Qt::DecorationRole: {
        const QIcon &glyph = chapter ? m_chapterGlyph : m_pageGlyph;
        // A null glyph gives no decoration at all instead of an empty icon.
        return glyph.isNull() ? QVariant() : QVariant(glyph);
    }
    case ContentsRole::PageIndex:
        return item->pageIndex;
    case ContentsRole::ChapterStart:
        // ChapterStart is true exactly for the top-level nodes.
        return chapter;
    default:
        return {};
    }
}

Qt::ItemFlags ContentsModel::flags(const QModelIndex &index) const
{
    if (!node(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Page items are marked as having no children, so views need not ask for them.
    if (index.internalId() != 0)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}
