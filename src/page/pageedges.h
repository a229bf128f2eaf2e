// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPainter;

/**
 * The stacked page edges right of and below the page: one staircase step of
 * four lines (grey, white, white, black) per page still to come, offset four
 * pixels per page, as far as the edge is wide.
 */
namespace PageEdges {

/** Pages still to come after @p currentPage when @p pageCount pages can be viewed (back cover included). */
int remainingPages(int pageCount, int currentPage);

/** The last line index drawn for an edge of @p size (height of the bottom edge, width of the right one); -1 for none. */
int lastLine(int remainingPages, int size);

/** True when the edge cannot show all remaining pages, so more pages would not change it. */
bool isClipped(int remainingPages, int size);

/** Colour of line @p i: grey for i mod 4 = 0, black for 3, white otherwise. */
QColor lineColour(int i);

} // namespace PageEdges

/** What both edges need besides their canvas. */
struct PageEdgeStyle {
    QColor background;      ///< album background colour, filled first
    int remainingPages = 0; ///< PageEdges::remainingPages
    int rightEdgeWidth = 0; ///< width of the right edge, where the bottom edge's lines turn up
};

/** Paints the bottom edge in the rectangle (x0, y0, w, h): background, then the staircase (DrawBottomBorder). */
void drawBottomBorder(QPainter &painter, int x0, int y0, int w, int h, const PageEdgeStyle &style);

/** Paints the right edge in the rectangle (x0, y0, w, h): background, then the staircase (DrawRightBorder). */
void drawRightBorder(QPainter &painter, int x0, int y0, int w, int h, const PageEdgeStyle &style);

/**
 * Remembers whether the edges were clipped when last painted: once clipped,
 * turning to another page that still leaves them clipped draws the same
 * picture, so the repaint can be skipped.
 */
class PageEdgeRepaintState
{
public:
    /** True when the edges must be repainted for this state; records it. @p size is the bottom edge's height. */
    bool needsRepaint(int remainingPages, int size);
    /** Forgets the last state, e.g. after a resize or a new album. */
    void reset() { m_clipped = false; }

private:
    bool m_clipped = false;
};
