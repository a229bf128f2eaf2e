// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "page/pagelayout.h"
#include "page/windowsizing.h"

// Registers the nested enum with the metatype system so it can serve as a QTest column type and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(AlbumDisplaySizeDecision::Action)

class TestPageLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageAreaFollowsTheLock_data();
    void pageAreaFollowsTheLock();
    void partsNestInsideThePageArea();
    void withoutEdgesTheFrameFillsThePageArea();
    void tinyContainersGiveEmptyRectangles();
    void albumDisplaySizeDecides_data();
    void albumDisplaySizeDecides();
    void applicationSizeKeepsTheWindowOnScreen_data();
    void applicationSizeKeepsTheWindowOnScreen();
    void maximisedWindowIsRestoredBeforeNewBounds();

private:
    // Shared fixture: a 1920 × 1080 screen at the origin and a 1000 × 800 window at (100, 100).
    // The window is 100 pixels larger each way than its 900 × 700 page area.
    static WindowSizingState desktop();
};

// The lock is {width, height}. A height of 0 or below means no lock. A width of 0 or -1 with a
// positive height locks the proportion, where 75 is the 4:3 of 800 × 600. A positive width and
// height give a fixed size.
void TestPageLayout::pageAreaFollowsTheLock_data()
{
    QTest::addColumn<QSize>("container");
    QTest::addColumn<int>("lockWidth");
    QTest::addColumn<int>("lockHeight");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("free: container less its border") << QSize(800, 600) << 0 << 0 << QRect(5, 5, 790, 590);
    // Locked areas are measured inside the 5-pixel container border too.
    QTest::newRow("4:3 fits the margin box exactly") << QSize(826, 626) << 0 << 75 << QRect(13, 13, 800, 600);
    // The margin box is 1000 × 600. The 800 × 600 area is centred across it, so x is 13 + (1000 −
    // 800)/2 = 113.
    QTest::newRow("4:3 in a wide container: centred across") << QSize(1026, 626) << 0 << 75
                                                              << QRect(113, 13, 800, 600);
    // The margin box is 400 × 600 and the width limits the area to 400 × 300. It is centred down,
    // so y is 13 + (600 − 300)/2 = 163.
    QTest::newRow("4:3 in a tall container: centred down") << QSize(426, 626) << 0 << 75 << QRect(13, 163, 400, 300);
    // With width -1 the 4:3 area grows until it fills the 1600 × 1200 margin box.
    QTest::newRow("4:3 enlarged to fill") << QSize(1626, 1226) << -1 << 75 << QRect(13, 13, 1600, 1200);
    QTest::newRow("4:3 margin box starts inside the border") << QSize(816, 616) << 0 << 75
                                                             << QRect(15, 13, 787, 590);
    // Fixed sizes skip the 8-pixel margin. Inside the border 1000 × 800 remains, and 640 × 480 is
    // centred at 5 + 180 and 5 + 160.
    QTest::newRow("fixed size never enlarged") << QSize(1010, 810) << 640 << 480 << QRect(185, 165, 640, 480);
    // Only 320 × 400 is left inside the border, so the size shrinks to 320 × 240 keeping 4:3. It
    // is centred down at y = 5 + (400 − 240)/2 = 85.
    QTest::newRow("fixed size shrunk by its width") << QSize(330, 410) << 640 << 480 << QRect(5, 85, 320, 240);
    // Only 1000 × 240 is left inside the border, so the height limits the size to 320 × 240. It is
    // centred across at x = 5 + (1000 − 320)/2 = 345.
    QTest::newRow("fixed size shrunk by its height") << QSize(1010, 250) << 640 << 480 << QRect(345, 5, 320, 240);
    // Even a size equal to the container must fit inside the border's 790 × 590. The height limits
    // it, giving 787 × 590.
    QTest::newRow("fixed size as large as the container is shrunk off the border")
        << QSize(800, 600) << 800 << 600 << QRect(7, 5, 787, 590);
    // Each of these rows falls back to the free case: the container less its 5-pixel border.
    QTest::newRow("proportion of 0 is no lock") << QSize(800, 600) << -1 << 0 << QRect(5, 5, 790, 590);
    QTest::newRow("fixed height of 0 is no lock") << QSize(800, 600) << 640 << 0 << QRect(5, 5, 790, 590);
    QTest::newRow("negative proportion is no lock") << QSize(800, 600) << 0 << -75 << QRect(5, 5, 790, 590);
}

void TestPageLayout::pageAreaFollowsTheLock()
{
    QFETCH(QSize, container);
    QFETCH(int, lockWidth);
    QFETCH(int, lockHeight);
    QFETCH(QRect, expected);
    QCOMPARE(albumPageAreaRect(container, AlbumSizeLock{lockWidth, lockHeight}), expected);
}

// With a 20-pixel edge, the bottom edge is the last 20 rows of the page area: 5 + 590 − 20 = 575.
// The right edge is the last 20 columns, stopping above the bottom edge, so it is 570 high. The
// frame is what remains, and the surface is the frame inset by 1 on every side.
void TestPageLayout::partsNestInsideThePageArea()
{
    const PageAreaLayout l = layOutPageArea(QSize(800, 600), AlbumSizeLock{}, 20);
    QCOMPARE(l.container, QRect(0, 0, 800, 600));
    QCOMPARE(l.pageArea, QRect(5, 5, 790, 590));
    QCOMPARE(l.bottomEdge, QRect(5, 575, 790, 20));
    QCOMPARE(l.rightEdge, QRect(775, 5, 20, 570));
    QCOMPARE(l.frame, QRect(5, 5, 770, 570));
    QCOMPARE(l.surface, QRect(6, 6, 768, 568));
}

// With no edges, the surface is the 4:3 page area (13, 13, 800, 600) inset by 1 on each side,
// giving (14, 14, 798, 598).
void TestPageLayout::withoutEdgesTheFrameFillsThePageArea()
{
    const PageAreaLayout l = layOutPageArea(QSize(826, 626), AlbumSizeLock{0, 75}, 0);
    QCOMPARE(l.frame, l.pageArea);
    QVERIFY(l.bottomEdge.isEmpty());
    QVERIFY(l.rightEdge.isEmpty());
    QCOMPARE(l.surface, QRect(14, 14, 798, 598));
}

// A 12 × 8 container less the 10 pixels of border would go negative in height. The surface must
// come out empty but never with a negative size. A 10 × 10 locked container leaves no room at all.
void TestPageLayout::tinyContainersGiveEmptyRectangles()
{
    const PageAreaLayout l = layOutPageArea(QSize(12, 8), AlbumSizeLock{}, 20);
    QVERIFY(l.surface.isEmpty());
    QVERIFY(l.surface.width() >= 0 && l.surface.height() >= 0);
    QVERIFY(albumPageAreaRect(QSize(10, 10), AlbumSizeLock{0, 75}).isEmpty());
}

WindowSizingState TestPageLayout::desktop()
{
    WindowSizingState s;
    s.screen = QRect(0, 0, 1920, 1080);
    s.bounds = QRect(100, 100, 1000, 800);
    s.pageAreaSize = QSize(900, 700); // the window adds 100 x 100 around the page area
    return s;
}

// Requests of 150 × 80 and 99 × 500 are ignored. The width values 77777 and 99999 are read as
// commands, per the row names, rather than as sizes. Any other size is turned into a window
// placement.
void TestPageLayout::albumDisplaySizeDecides_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<AlbumDisplaySizeDecision::Action>("action");
    QTest::addColumn<WindowPlacementChange>("placement");
    using D = AlbumDisplaySizeDecision;
    QTest::newRow("150 x 80 is ignored") << QSize(150, 80) << false << true << D::Action::Nothing << WindowPlacementChange{};
    QTest::newRow("99 wide is ignored") << QSize(99, 500) << false << true << D::Action::Nothing << WindowPlacementChange{};
    QTest::newRow("77777 switches full screen on") << QSize(77777, 600) << false << true << D::Action::FullScreen
                                                   << WindowPlacementChange{};
    // Full screen is asked for only when the window is not already full screen. Otherwise nothing
    // happens.
    QTest::newRow("77777 when already full screen") << QSize(77777, 600) << true << true << D::Action::Nothing
                                                    << WindowPlacementChange{};
    // Maximising sets only the maximise flag, with no bounds and no restore.
    QTest::newRow("99999 maximises") << QSize(99999, 100) << false << true << D::Action::Maximise
                                     << WindowPlacementChange{false, std::nullopt, true};
    // An 800 × 600 page area makes a 900 × 700 window. It is centred as (1920 − 900)/2 = 510 and
    // (1080 − 700)/2 = 190.
    QTest::newRow("800 x 600 centres the window") << QSize(800, 600) << false << true << D::Action::Place
                                                  << WindowPlacementChange{false, QRect(510, 190, 900, 700), false};
    // 1900 × 1000 plus the 100-pixel frame is 2000 × 1100, which is larger than the screen. With
    // clipping on, the window takes the whole screen and is maximised.
    QTest::newRow("larger than the screen: clipped and maximised")
        << QSize(1900, 1000) << false << true << D::Action::Place << WindowPlacementChange{false, QRect(0, 0, 1920, 1080), true};
    // Without clipping, the oversized window is cut to the screen size less 40 each way: 1880 ×
    // 1040.
    QTest::newRow("larger than the screen without clipping: pulled back")
        << QSize(1900, 1000) << false << false << D::Action::Place << WindowPlacementChange{false, QRect(0, 0, 1880, 1040), false};
}

void TestPageLayout::albumDisplaySizeDecides()
{
    QFETCH(QSize, requested);
    QFETCH(bool, fullScreen);
    QFETCH(bool, clip);
    QFETCH(AlbumDisplaySizeDecision::Action, action);
    QFETCH(WindowPlacementChange, placement);
    // Only the full-screen flag varies per row. Everything else comes from the shared desktop
    // fixture.
    WindowSizingState state = desktop();
    state.fullScreen = fullScreen;
    const AlbumDisplaySizeDecision d = updateAlbumDisplaySize(state, requested, clip);
    QCOMPARE(d.action, action);
    QCOMPARE(d.placement.bounds, placement.bounds);
    QCOMPARE(d.placement.maximise, placement.maximise);
    QCOMPARE(d.placement.restore, placement.restore);
}

// Widths below 50, as in the 49 row, keep the current width of 1000. A height of 30 likewise keeps
// the current 800. Widths more than 5 over the screen become the screen width less 40. Windows
// running past an edge are moved back until they stop 20 pixels short of it.
void TestPageLayout::applicationSizeKeepsTheWindowOnScreen_data()
{
    QTest::addColumn<QRect>("request");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("maximise");
    QTest::newRow("fits as asked") << QRect(10, 20, 800, 600) << QRect(10, 20, 800, 600) << false;
    QTest::newRow("too narrow keeps the current width") << QRect(10, 20, 49, 600) << QRect(10, 20, 1000, 600) << false;
    QTest::newRow("too low keeps the current height") << QRect(10, 20, 800, 30) << QRect(10, 20, 800, 800) << false;
    QTest::newRow("wider than the screen") << QRect(0, 0, 1926, 600) << QRect(0, 0, 1880, 600) << false;
    QTest::newRow("5 over the screen is tolerated") << QRect(0, 0, 1925, 600) << QRect(0, 0, 1925, 600) << false;
    // 1500 + 600 runs past 1920, so x becomes 1920 − 600 − 20 = 1300.
    QTest::newRow("running off the right") << QRect(1500, 0, 600, 600) << QRect(1300, 0, 600, 600) << false;
    // 900 + 600 runs past 1080, so y becomes 1080 − 600 − 20 = 460.
    QTest::newRow("running off the bottom") << QRect(0, 900, 600, 600) << QRect(0, 460, 600, 600) << false;
    QTest::newRow("negative position") << QRect(-30, -2, 600, 600) << QRect(0, 0, 600, 600) << false;
    // The window is maximised when it comes within 9 pixels of the screen both ways: 1911 ≥ 1920 −
    // 9 and 1085 ≥ 1080 − 9.
    QTest::newRow("within 9 pixels of the screen maximises") << QRect(0, 0, 1911, 1085) << QRect(0, 0, 1911, 1085)
                                                            << true;
    QTest::newRow("10 pixels off the screen does not") << QRect(0, 0, 1910, 1070) << QRect(0, 0, 1910, 1070) << false;
}

void TestPageLayout::applicationSizeKeepsTheWindowOnScreen()
{
    QFETCH(QRect, request);
    QFETCH(QRect, expected);
    QFETCH(bool, maximise);
    const WindowPlacementChange p =
        placeApplicationWindow(desktop(), request.x(), request.y(), false, request.width(), request.height());
    // Empty bounds mean the window keeps its rectangle. Substituting the current bounds lets each
    // row compare against one expected rectangle.
    QCOMPARE(p.bounds.value_or(desktop().bounds), expected);
    QCOMPARE(p.maximise, maximise);
    QVERIFY(!p.restore);
}

// A maximised window must be restored before new bounds are applied, and it is not maximised
// again.
void TestPageLayout::maximisedWindowIsRestoredBeforeNewBounds()
{
    WindowSizingState s = desktop();
    s.maximised = true;
    WindowPlacementChange p = placeApplicationWindow(s, 10, 10, false, 800, 600);
    QVERIFY(p.restore);
    QCOMPARE(p.bounds, std::optional<QRect>(QRect(10, 10, 800, 600)));
    QVERIFY(!p.maximise);

    // With the fourth argument true, the maximised window is left as it is.
    p = placeApplicationWindow(s, 10, 10, true, 800, 600);
    QVERIFY(p.isNoChange());

    // Unchanged bounds are not set again.
    p = placeApplicationWindow(desktop(), 100, 100, false, 1000, 800);
    QVERIFY(p.isNoChange());

    // A screen that does not start at the origin.
    s = desktop();
    s.screen = QRect(1920, 0, 1280, 1024);
    p = placeApplicationWindow(s, 1900, 10, false, 800, 600);
    QCOMPARE(p.bounds, std::optional<QRect>(QRect(1920, 10, 800, 600)));
}

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
