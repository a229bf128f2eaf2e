// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pageedges.h"

#include <QPainter>

#include <algorithm>

namespace {

// A Windows line from (x1, y) to (x2, y) leaves out its end point.
void hLine(QPainter &p, int x1, int x2, int y, const QColor &c)
{
    // Draws nothing when both ends match; otherwise it fills from x1 up to one pixel short of x2,
    // in either direction. For example, x1 = 3 and x2 = 7 give step 1 and last 6, so pixels 3 to 6
    // are filled; x1 = 7 and x2 = 3 fill pixels 4 to 7.
    if (x1 == x2)
        return;
    const int step = x2 > x1 ? 1 : -1;
    const int last = x2 - step;
    // A QRect built from two points includes both corners, so min and max put them in order
    // whatever the direction.
    p.fillRect(QRect(QPoint(std::min(x1, last), y), QPoint(std::max(x1, last), y)), c);
}

void vLine(QPainter &p, int x, int y1, int y2, const QColor &c)
{
    // Same rule as hLine, vertically: the row y2 itself is left out.
    if (y1 == y2)
        return;
    const int step = y2 > y1 ? 1 : -1;
    const int last = y2 - step;
    p.fillRect(QRect(QPoint(x, std::min(y1, last)), QPoint(x, std::max(y1, last))), c);
}

void pixel(QPainter &p, int x, int y, const QColor &c)
{
    p.fillRect(QRect(x, y, 1, 1), c);
}

// Like a paint box, an edge draws only inside its own rectangle.
class EdgeCanvas
{
public:
    EdgeCanvas(QPainter &p, const QRect &r) : m_painter(p)
    {
        m_painter.save();
        // The saved state holds the caller's clip and the destructor restores it. Intersecting
        // keeps any clip already set, so the edge can never draw outside it.
        m_painter.setClipRect(r, Qt::IntersectClip);
    }
    ~EdgeCanvas() { m_painter.restore(); }
    EdgeCanvas(const EdgeCanvas &) = delete;
    EdgeCanvas &operator=(const EdgeCanvas &) = delete;

private:
    QPainter &m_painter;
};

} // namespace

int PageEdges::remainingPages(int pageCount, int currentPage)
{
    // For example, 10 pages with page 3 on display leave 6; the last page, index 9, leaves 0.
    return pageCount - currentPage - 1;
}

int PageEdges::lastLine(int remainingPages, int size)
{
    const int n = 4 * remainingPages - 1;
    const int l = size - size % 4 - 1;
    return std::max(std::min(n, l), -1);
}

bool PageEdges::isClipped(int remainingPages, int size)
{
    return size - size % 4 - 1 <= 4 * remainingPages - 1;
}

QColor PageEdges::lineColour(int i)
{
    switch (i % 4) {
    case 0: return QColor(128, 128, 128);
    case 3: return Qt::black;
    default: return Qt::white;
    }
}

void drawBottomBorder(QPainter &painter, int x0, int y0, int w, int h, const PageEdgeStyle &style)
{
    // An empty rectangle returns before any painter state is saved.
    if (w <= 0 || h <= 0)
        return;
    const EdgeCanvas canvas(painter, QRect(x0, y0, w, h));
    painter.fillRect(QRect(x0, y0, w, h), style.background);
    const int last = PageEdges::lastLine(style.remainingPages, h);
    for (int i = 0; i <= last; ++i) {
        const int g = (i / 4 + 1) * 4;
        pixel(painter, x0 + g, y0 + i, Qt::black);
        const QColor c = PageEdges::lineColour(i);
        const int turnX = x0 + w - style.rightEdgeWidth + i;
        hLine(painter, x0 + g + 1, turnX, y0 + i, c);
        vLine(painter, turnX, y0 + i, y0, c);
    }
}

void drawRightBorder(QPainter &painter, int x0, int y0, int w, int h, const PageEdgeStyle &style)
{
    if (w <= 0 || h <= 0)
        return;
    const EdgeCanvas canvas(painter, QRect(x0, y0, w, h));
    painter.fillRect(QRect(x0, y0, w, h), style.background);
    const int last = PageEdges::lastLine(style.remainingPages, w);
    for (int i = 0; i <= last; ++i) {
        // This is the bottom edge turned on its side. Line i starts below a black pixel at the
        // next multiple of four and runs down to the last row of the rectangle, because the row y0
        // + h is left out.
        const int g = y0 + (i / 4) * 4 + 4;
        pixel(painter, x0 + i, g, Qt::black);
        vLine(painter, x0 + i, g + 1, y0 + h, PageEdges::lineColour(i));
    }
}

bool PageEdgeRepaintState::needsRepaint(int remainingPages, int size)
{
    const bool clipped = PageEdges::isClipped(remainingPages, size);
    // A repaint is skipped only when the last state and this one are both clipped. After
    // construction or reset() the first call always asks for one, because m_clipped starts false.
    const bool skip = m_clipped && clipped;
    m_clipped = clipped;
    return !skip;
}
