// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/contentstree.h"

#include "storage/pagelist.h"

// Chapters and one Position per entry are built in one pass, so m_positions is indexed by page
// index.
ContentsTree ContentsTree::fromPageList(const PageList &pages)
{
    ContentsTree tree;
    const int count = pages.lineCount();
    tree.m_positions.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Node node{i, pages.displayName(i, false, false)};
        // The first entry always opens a chapter, even when it is not flagged as one.
        if (pages.startsChapter(i) || tree.m_chapters.isEmpty()) {
            tree.m_chapters.append(Chapter{node, {}});
            tree.m_positions.append(Position{int(tree.m_chapters.size()) - 1, -1});
        } else {
            Chapter &chapter = tree.m_chapters.last();
            chapter.pages.append(node);
            // For example, entries 0, 1, 2 (chapter start) and 3 give the chapters 0 {1} and 2
            // {3}, with the positions (0,-1), (0,0), (1,-1) and (1,0).
            tree.m_positions.append(Position{int(tree.m_chapters.size()) - 1, int(chapter.pages.size()) - 1});
        }
    }
    return tree;
}

ContentsTree::Position ContentsTree::position(int pageIndex) const
{
    // A page outside the list gives the default Position, which is invalid.
    if (pageIndex < 0 || pageIndex >= m_positions.size())
        return {};
    return m_positions.at(pageIndex);
}

int ContentsTree::pageAt(const Position &position) const
{
    if (position.chapter < 0 || position.chapter >= m_chapters.size())
        return -1;
    const Chapter &chapter = m_chapters.at(position.chapter);
    if (position.row < 0)
        return position.row == -1 ? chapter.start.pageIndex : -1;
    return position.row < chapter.pages.size() ? chapter.pages.at(position.row).pageIndex : -1;
}
