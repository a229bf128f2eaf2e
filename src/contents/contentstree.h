// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

class PageList;

/**
 * The album's pages as a chapter tree: one top-level node per chapter
 * start, the pages that follow it (up to the next chapter start) as its
 * children. The cover always starts a chapter, so a page before the first
 * titled chapter lands under the cover's node. Nodes in reading order,
 * chapter node first, give each page's absolute index: it equals the page
 * index. The back cover is not part of the page list and never listed.
 */
class ContentsTree
{
public:
    /** Below this many nodes the tree is shown fully expanded. */
    static constexpr int ExpandLimit = 30;
    /** Above this many nodes the page on display is not selected in the tree. */
    static constexpr int SelectLimit = 500;

    struct Node {
        int pageIndex = -1;
        QString title;

        friend bool operator==(const Node &, const Node &) = default;
    };
    struct Chapter {
        Node start;
        QVector<Node> pages;

        friend bool operator==(const Chapter &, const Chapter &) = default;
    };
    /** Where a page sits: its chapter row and its row under it (-1 for the chapter node itself). */
    struct Position {
        int chapter = -1;
        int row = -1;

        bool isValid() const { return chapter >= 0; }
        friend bool operator==(const Position &, const Position &) = default;
    };

    ContentsTree() = default;
    /** The tree of @p pages: titles are the pages' display names (UpdateContentsPanel). */
    static ContentsTree fromPageList(const PageList &pages);

    const QVector<Chapter> &chapters() const { return m_chapters; }
    int nodeCount() const { return int(m_positions.size()); }
    bool isEmpty() const { return m_chapters.isEmpty(); }
    /** Whether the panel shows the tree expanded (fewer than ExpandLimit nodes). */
    bool expandsFully() const { return nodeCount() < ExpandLimit; }
    /** Whether the page on display is selected automatically (at most SelectLimit nodes). */
    bool followsCurrentPage() const { return nodeCount() <= SelectLimit; }

    /** The node of @p pageIndex; invalid outside the tree. */
    Position position(int pageIndex) const;
    /** The page of a node; -1 when there is none. */
    int pageAt(const Position &position) const;

private:
    QVector<Chapter> m_chapters;
    QVector<Position> m_positions;
};
