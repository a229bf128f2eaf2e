// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTest>

#include "page/pageedges.h"

namespace {

// Passed to the edge painter as its background. linesDrawn counts any row or column holding a
// pixel of another colour.
const QRgb Bg = qRgb(10, 20, 30);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

enum class Edge { Bottom, Right };

QImage drawEdge(Edge edge, const QSize &size, int remaining, int rightEdgeWidth)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta marks pixels the drawing never touched. linesDrawn counts these as drawn, so a zero
    // count also proves the whole rectangle was painted in Bg.
    image.fill(Qt::magenta);
    QPainter p(&image);
    // The edge style carries the background, the number of pages after this one and the right edge
    // width.
    const PageEdgeStyle style{QColor(Bg), remaining, rightEdgeWidth};
    if (edge == Edge::Bottom)
        drawBottomBorder(p, 0, 0, size.width(), size.height(), style);
    else
        drawRightBorder(p, 0, 0, size.width(), size.height(), style);
    return image;
}

int linesDrawn(const QImage &image, Edge edge)
{
    int lines = 0;
    // For the bottom edge each image row is one candidate line. For the right edge each column is.
    const int count = edge == Edge::Bottom ? image.height() : image.width();
    for (int i = 0; i < count; ++i) {
        bool drawn = false;
        const int along = edge == Edge::Bottom ? image.width() : image.height();
        for (int j = 0; j < along && !drawn; ++j)
            drawn = (edge == Edge::Bottom ? image.pixel(j, i) : image.pixel(i, j)) != Bg;
        lines += drawn ? 1 : 0;
    }
    return lines;
}

} // namespace

class TestPageEdges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stackDepthIsLimitedByTheEdge_data();
    void stackDepthIsLimitedByTheEdge();
    void edgesDrawOneLinePerRow_data();
    void edgesDrawOneLinePerRow();
    void bottomEdgeIsAStaircaseTurningUpAtTheRightEdge();
    void rightEdgeIsAStaircaseRunningDown();
    void edgesDrawOnlyInsideTheirRectangle();
    void emptyEdgeDrawsNothing();
    void clippedEdgesAreNotRepaintedAgain();
};

void TestPageEdges::stackDepthIsLimitedByTheEdge_data()
{
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("3 pages, 20 pixels") << 3 << 20 << 11 << false;
    QTest::newRow("10 pages, 20 pixels") << 10 << 20 << 19 << true;
    // 5 x 4 = 20 fills the edge exactly, and that already counts as clipped.
    QTest::newRow("5 pages fill 20 pixels exactly") << 5 << 20 << 19 << true;
    QTest::newRow("4 pages, 20 pixels") << 4 << 20 << 15 << false;
    // The 22-pixel edge draws as 20, so the last line is still 19 and 10 pages are clipped.
    QTest::newRow("22 pixels draw as 20") << 10 << 22 << 19 << true;
    // No pages remaining, or a negative count, draw no line: the last line is -1 and nothing is
    // clipped.
    QTest::newRow("last page") << 0 << 20 << -1 << false;
    QTest::newRow("back cover beyond the list") << -1 << 20 << -1 << false;
    // Two pages need at least 4 pixels, so a 3-pixel edge draws nothing yet still reports clipped.
    QTest::newRow("3 pixels hold no page") << 2 << 3 << -1 << true;
}

void TestPageEdges::stackDepthIsLimitedByTheEdge()
{
    QFETCH(int, remaining);
    QFETCH(int, size);
    QFETCH(int, lastLine);
    QFETCH(bool, clipped);
    QCOMPARE(PageEdges::lastLine(remaining, size), lastLine);
    QCOMPARE(PageEdges::isClipped(remaining, size), clipped);
}

void TestPageEdges::edgesDrawOneLinePerRow_data()
{
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("lines");
    QTest::newRow("3 pages after this one: 12 rows") << 3 << 12;
    QTest::newRow("10 pages after this one: 20 rows") << 10 << 20;
    QTest::newRow("last page: none") << 0 << 0;
}

void TestPageEdges::edgesDrawOneLinePerRow()
{
    QFETCH(int, remaining);
    QFETCH(int, lines);
    // The same counts must hold for the bottom edge and for the right edge, with rows and columns
    // swapped.
    QCOMPARE(linesDrawn(drawEdge(Edge::Bottom, QSize(60, 20), remaining, 20), Edge::Bottom), lines);
    QCOMPARE(linesDrawn(drawEdge(Edge::Right, QSize(20, 60), remaining, 20), Edge::Right), lines);
}

void TestPageEdges::bottomEdgeIsAStaircaseTurningUpAtTheRightEdge()
{
    // Three pages on a 60 x 20 bottom edge with a 20-pixel right edge, traced point by point
    // below.
    const QImage img = drawEdge(Edge::Bottom, QSize(60, 20), 3, 20);
    // First page: grey, white, white, black lines starting right of a black pixel at x = 4.
    QCOMPARE(img.pixel(3, 0), Bg);
    QCOMPARE(img.pixel(4, 0), Black);
    QCOMPARE(img.pixel(5, 0), Grey);
    QCOMPARE(img.pixel(39, 0), Grey);
    // The grey line of the first page stops at x = 39.
    QCOMPARE(img.pixel(40, 0), Bg);
    QCOMPARE(img.pixel(5, 1), White);
    QCOMPARE(img.pixel(5, 2), White);
    QCOMPARE(img.pixel(4, 3), Black);
    QCOMPARE(img.pixel(42, 3), Black);
    // The line of row 3 turns up at x = 43 and stops short of row 0.
    QCOMPARE(img.pixel(43, 3), Black);
    QCOMPARE(img.pixel(43, 1), Black);
    QCOMPARE(img.pixel(43, 0), Bg);
    // The next page starts 4 pixels further right.
    QCOMPARE(img.pixel(7, 4), Bg);
    QCOMPARE(img.pixel(8, 4), Black);
    QCOMPARE(img.pixel(9, 4), Grey);
    QCOMPARE(img.pixel(44, 4), Grey);
    QCOMPARE(img.pixel(44, 1), Grey);
    // The third page's black row 11 runs from x = 12 to 51. From row 12 down only background
    // remains.
    QCOMPARE(img.pixel(12, 11), Black);
    QCOMPARE(img.pixel(51, 11), Black);
    QCOMPARE(img.pixel(52, 11), Bg);
    QCOMPARE(img.pixel(16, 12), Bg);
    QCOMPARE(img.pixel(59, 19), Bg);
}

void TestPageEdges::rightEdgeIsAStaircaseRunningDown()
{
    const QImage img = drawEdge(Edge::Right, QSize(20, 60), 3, 20);
    // The right edge mirrors the bottom one: each page is a column group running down, its first
    // black pixel at y = 4.
    QCOMPARE(img.pixel(0, 3), Bg);
    QCOMPARE(img.pixel(0, 4), Black);
    QCOMPARE(img.pixel(0, 5), Grey);
    QCOMPARE(img.pixel(0, 59), Grey);
    QCOMPARE(img.pixel(1, 5), White);
    QCOMPARE(img.pixel(3, 4), Black);
    QCOMPARE(img.pixel(3, 59), Black);
    // The second page starts one column to the right at x = 4, with its black pixel at y = 8.
    QCOMPARE(img.pixel(4, 7), Bg);
    QCOMPARE(img.pixel(4, 8), Black);
    QCOMPARE(img.pixel(4, 9), Grey);
    QCOMPARE(img.pixel(11, 12), Black);
    QCOMPARE(img.pixel(11, 13), Black);
    QCOMPARE(img.pixel(12, 30), Bg);
}

void TestPageEdges::edgesDrawOnlyInsideTheirRectangle()
{
    // A canvas larger than the rectangle shows whether any drawing escapes it.
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        // Without a right edge the lines would turn up right of the rectangle.
        drawBottomBorder(p, 10, 5, 30, 20, PageEdgeStyle{QColor(Bg), 10, 0});
    }
    // Every pixel outside the 30 x 20 rectangle at (10,5) must still be magenta.
    const QRect inside(10, 5, 30, 20);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y))
                QCOMPARE(image.pixel(x, y), qRgb(255, 0, 255));
        }
    }
    // The origin offset applies: the first black pixel sits at x = 10 + 4 on the rectangle's top
    // row.
    QCOMPARE(image.pixel(14, 5), Black);
    QCOMPARE(image.pixel(15, 5), Grey);
}

void TestPageEdges::emptyEdgeDrawsNothing()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    // A zero-height bottom edge and a zero-width right edge each draw nothing, not even
    // background.
    drawBottomBorder(p, 0, 0, 10, 0, PageEdgeStyle{QColor(Bg), 3, 0});
    drawRightBorder(p, 0, 0, 0, 10, PageEdgeStyle{QColor(Bg), 3, 0});
    p.end();
    // (0,0) still being magenta means neither call touched the image.
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 255));
    // Too narrow for a page: only the background.
    QCOMPARE(linesDrawn(drawEdge(Edge::Bottom, QSize(30, 3), 5, 3), Edge::Bottom), 0);
}

void TestPageEdges::clippedEdgesAreNotRepaintedAgain()
{
    PageEdgeRepaintState state;
    // needsRepaint takes the same remaining count and size as lastLine. The first clipped picture
    // must be painted.
    QVERIFY(state.needsRepaint(10, 20));  // first clipped picture
    QVERIFY(!state.needsRepaint(9, 20));  // still clipped: same picture
    QVERIFY(!state.needsRepaint(5, 20));
    // 4 pages in 20 pixels is not clipped, so it is a new picture and needs painting.
    QVERIFY(state.needsRepaint(4, 20));   // one step less now shows
    QVERIFY(state.needsRepaint(4, 20));   // unclipped pictures are always repainted
    // After an unclipped picture, a clipped one is painted again.
    QVERIFY(state.needsRepaint(10, 20));
    // After reset the next clipped picture counts as the first one again.
    state.reset();
    QVERIFY(state.needsRepaint(10, 20));
}

QTEST_MAIN(TestPageEdges)
#include "tst_pageedges.moc"
