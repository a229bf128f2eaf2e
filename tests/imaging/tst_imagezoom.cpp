// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "imaging/imagezoom.h"

// Registers ImageWindowSize with the meta-type system so it can be a QTest data column and be read
// back with QFETCH in newWindowSize.
Q_DECLARE_METATYPE(ImageWindowSize)

/** The image window's zoom, its menus' check marks and the size a new window gets. */
class TestImageZoom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoShrinkFitsWithoutEnlarging_data();
    void autoShrinkFitsWithoutEnlarging();
    void zoomStepsStartFromTheShownZoom_data();
    void zoomStepsStartFromTheShownZoom();
    void shrinkToFitTogglesAndFallsBackTo100();
    void zoomListChecksMatchTheZoom_data();
    void zoomListChecksMatchTheZoom();
    void customZoomTrackFollowsTheNumber_data();
    void customZoomTrackFollowsTheNumber();
    void newWindowSize_data();
    void newWindowSize();
    void captionShowsTheTruncatedZoom();
};

// Each row's zoom is the smaller of the two viewport-to-image ratios, capped at 100. For 4000 x
// 3000 in 800 x 600 both ratios are 0.2, so the zoom is 20 %. For 1000 x 200 in 500 x 500 the
// width ratio 0.5 beats 2.5, giving 50 % and a 500 x 100 picture. A 100 x 50 picture would fit at
// 800 % but stays at 100.
void TestImageZoom::autoShrinkFitsWithoutEnlarging_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("large picture shrinks") << QSize(4000, 3000) << QSize(800, 600) << 20.0 << QSize(800, 600);
    QTest::newRow("the tighter side decides") << QSize(1000, 200) << QSize(500, 500) << 50.0 << QSize(500, 100);
    QTest::newRow("small picture is not enlarged") << QSize(100, 50) << QSize(800, 600) << 100.0 << QSize(100, 50);
    QTest::newRow("no picture yet") << QSize() << QSize(800, 600) << 100.0 << QSize(1, 1);
}

void TestImageZoom::autoShrinkFitsWithoutEnlarging()
{
    QFETCH(QSize, image);
    QFETCH(QSize, viewport);
    QFETCH(double, zoom);
    QFETCH(QSize, shown);
    ImageZoom state;
    state.setImageSize(image);
    state.setViewportSize(viewport);
    QVERIFY(state.autoShrink());
    QCOMPARE(state.zoom(), zoom);
    // The shown size is compared only for a real image, so the no-picture row checks just that
    // auto shrink is on and the zoom is 100.
    if (!image.isEmpty())
        QCOMPARE(state.scaledSize(), shown);
}

// Every row uses a 1000 x 1000 picture, so the fitted zoom is the viewport side divided by 10. A
// 1100 viewport gives 110 %, which joins the steps once, between 100 and 125, in either direction.
// A 330 viewport gives 33 %, and the first step in from there goes on to 50.
void TestImageZoom::zoomStepsStartFromTheShownZoom_data()
{
    QTest::addColumn<bool>("autoShrink");
    QTest::addColumn<double>("start");
    QTest::addColumn<QSize>("viewport"); // the picture is 1000 x 1000
    QTest::addColumn<QString>("steps");  // + in, - out
    QTest::addColumn<QList<int>>("zooms");

    QTest::newRow("stops once at the fit on the way in") << false << 100.0 << QSize(1100, 1100) << "+++"
                                                         << QList<int>{110, 125, 150};
    QTest::newRow("stops once at the fit on the way out") << false << 150.0 << QSize(1100, 1100) << "---"
                                                          << QList<int>{125, 110, 100};
    QTest::newRow("from the fitted picture") << true << 0.0 << QSize(330, 330) << "++"
                                             << QList<int>{50, 75};
    // Below 26 the steps are 5 apart, so 25 goes to 20 and 15 and back. From 300 upward the steps
    // are 100 apart.
    QTest::newRow("small steps below 26") << false << 25.0 << QSize(100, 100) << "--++"
                                          << QList<int>{20, 15, 20, 25};
    QTest::newRow("never below 5") << false << 5.0 << QSize(100, 100) << "-" << QList<int>{5};
    QTest::newRow("steps of 100 from 300") << false << 300.0 << QSize(100, 100) << "++-"
                                           << QList<int>{400, 500, 400};
    // 137 lies between the steps 125 and 150, so zooming in lands on 150 rather than on 137 plus a
    // step.
    QTest::newRow("an odd custom zoom rounds to the steps") << false << 137.0 << QSize(100, 100) << "+"
                                                           << QList<int>{150};
}

void TestImageZoom::zoomStepsStartFromTheShownZoom()
{
    QFETCH(bool, autoShrink);
    QFETCH(double, start);
    QFETCH(QSize, viewport);
    QFETCH(QString, steps);
    QFETCH(QList<int>, zooms);
    ImageZoom state;
    state.setImageSize(QSize(1000, 1000));
    state.setViewportSize(viewport);
    // Rows marked auto shrink skip setZoom and keep the fitted zoom, so their start value of 0.0
    // is never used.
    if (!autoShrink)
        state.setZoom(start);
    QList<int> seen;
    for (const QChar step : steps) {
        if (step == u'+')
            state.zoomIn();
        else
            state.zoomOut();
        // Each zoom step switches auto shrink off, so storedZoom then holds the stepped value as a
        // whole percentage.
        QVERIFY(!state.autoShrink());
        seen << state.storedZoom();
    }
    QCOMPARE(seen, zooms);
}

// With 4000 x 3000 in 800 x 600 the fit is 20 %. Toggling off reports false and returns to 100 %,
// not to the fitted value. After a manual step, toggling reports true and refits to 20 %.
void TestImageZoom::shrinkToFitTogglesAndFallsBackTo100()
{
    ImageZoom state;
    state.setImageSize(QSize(4000, 3000));
    state.setViewportSize(QSize(800, 600));
    QCOMPARE(state.zoom(), 20.0);
    QVERIFY(!state.toggleShrinkToFit());
    QCOMPARE(state.zoom(), 100.0);
    state.zoomIn();
    QVERIFY(state.toggleShrinkToFit());
    QCOMPARE(state.zoom(), 20.0);
}

// In a 1000 x 1000 view a 4000 picture fits at 25 %, so the fit action is enabled and, while
// fitted, no preset is checked. A 200 picture already fits, so the fit action is disabled and
// unchecked, and its 100 % checks the 100 preset.
void TestImageZoom::zoomListChecksMatchTheZoom_data()
{
    QTest::addColumn<QSize>("image"); // the view is 1000 x 1000
    QTest::addColumn<bool>("autoShrink");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shrinkEnabled");
    QTest::addColumn<bool>("shrinkChecked");
    QTest::addColumn<int>("checkedPreset"); // 0: none
    QTest::addColumn<bool>("customChecked");

    QTest::newRow("large picture fitted") << QSize(4000, 4000) << true << 0.0 << true << true << 0 << false;
    QTest::newRow("large picture at 50 %") << QSize(4000, 4000) << false << 50.0 << true << false << 50 << false;
    // Zooms missing from ToolbarPresets, such as 125 here and 137.5 below, check the custom entry
    // instead of any preset.
    QTest::newRow("large picture at 125 %: no toolbar preset") << QSize(4000, 4000) << false << 125.0 << true
                                                             << false << 0 << true;
    QTest::newRow("small picture already fits") << QSize(200, 200) << true << 0.0 << false << false << 100 << false;
    QTest::newRow("custom 137.5 %") << QSize(4000, 4000) << false << 137.5 << true << false << 0 << true;
}

void TestImageZoom::zoomListChecksMatchTheZoom()
{
    QFETCH(QSize, image);
    QFETCH(bool, autoShrink);
    QFETCH(double, zoom);
    QFETCH(bool, shrinkEnabled);
    QFETCH(bool, shrinkChecked);
    QFETCH(int, checkedPreset);
    QFETCH(bool, customChecked);
    ImageZoom state;
    state.setImageSize(image);
    state.setViewportSize(QSize(1000, 1000));
    if (!autoShrink)
        state.setZoom(zoom);
    QCOMPARE(state.shrinkToFitEnabled(), shrinkEnabled);
    QCOMPARE(state.shrinkToFitChecked(), shrinkChecked);
    // Each toolbar preset is checked against the row: only the one equal to checkedPreset may be
    // checked, and with 0 none may be.
    for (const int preset : ImageZoom::ToolbarPresets)
        QCOMPARE(state.presetChecked(preset), preset == checkedPreset);
    QCOMPARE(state.customChecked(), customChecked);
}

// The track moves one position per percent up to 100, then one position per 5 percent. So 105 maps
// to 101, 150 to 100 + 50 / 5 = 110, and 600 to 100 + 500 / 5 = 200.
void TestImageZoom::customZoomTrackFollowsTheNumber_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("position");
    QTest::newRow("one by one up to 100") << 37 << 37;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("150") << 150 << 110;
    QTest::newRow("600 at the end") << 600 << 200;
    QTest::newRow("105 the first step of 5") << 105 << 101;
}

void TestImageZoom::customZoomTrackFollowsTheNumber()
{
    QFETCH(int, percent);
    QFETCH(int, position);
    // Both directions are checked, so each row's percent and position must map exactly onto each
    // other.
    QCOMPARE(ImageZoom::trackPosition(percent), position);
    QCOMPARE(ImageZoom::trackPercent(position), percent);
}

// forPicture gets a 1024 x 768 screen and a 30-pixel toolbar. Empty or small pictures get a 600 x
// 400 outer window. A 640 x 480 picture gets one pixel more each way plus the toolbar. A picture
// too large is limited to the screen minus its top-left corner minus 40, here 1024 - 100 - 40 =
// 884 by 768 - 50 - 40 = 678.
void TestImageZoom::newWindowSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<ImageWindowSize>("expected");
    const QSize small(600, 400);
    using Kind = ImageWindowSize::Kind;
    QTest::newRow("opened without a picture") << QSize() << false << QPoint(0, 0) << ImageWindowSize{Kind::Outer, small};
    QTest::newRow("album asks for full screen") << QSize(800, 600) << true << QPoint(0, 0)
                                                << ImageWindowSize{Kind::Maximised, {}};
    QTest::newRow("20 x 20 picture") << QSize(20, 20) << false << QPoint(0, 0) << ImageWindowSize{Kind::Outer, small};
    QTest::newRow("49 pixels wide counts as small") << QSize(48, 300) << false << QPoint(0, 0)
                                                    << ImageWindowSize{Kind::Outer, small};
    QTest::newRow("picture plus toolbar") << QSize(640, 480) << false << QPoint(10, 20)
                                          << ImageWindowSize{Kind::Client, QSize(641, 481 + 30)};
    QTest::newRow("larger than the screen") << QSize(4000, 3000) << false << QPoint(100, 50)
                                            << ImageWindowSize{Kind::Client, QSize(1024 - 100 - 40, 768 - 50 - 40)};
    // At (1000, 760) the limit would be 1024 - 1000 - 40 = -16 wide, so the size is raised to the
    // 30 x 30 minimum.
    QTest::newRow("never below 30 x 30") << QSize(4000, 3000) << false << QPoint(1000, 760)
                                         << ImageWindowSize{Kind::Client, QSize(30, 30)};
}

void TestImageZoom::newWindowSize()
{
    QFETCH(QSize, picture);
    QFETCH(bool, fullScreen);
    QFETCH(QPoint, topLeft);
    QFETCH(ImageWindowSize, expected);
    const ImageWindowSize size = ImageWindowSize::forPicture(picture, fullScreen, QSize(1024, 768), topLeft, 30);
    // The kind is compared as an int so that QCOMPARE can compare and print it.
    QCOMPARE(int(size.kind), int(expected.kind));
    QCOMPARE(size.size, expected.size);
}

void TestImageZoom::captionShowsTheTruncatedZoom()
{
    // The caption keeps only the file name and, when the flag is set, appends the zoom cut down to
    // a whole number, so 33.9 shows as 33 % and not 34.
    QCOMPARE(ImageZoom::caption(QStringLiteral("/albums/rome/forum.jpg"), true, 33.9), QStringLiteral("forum.jpg (33%)"));
    QCOMPARE(ImageZoom::caption(QStringLiteral("/albums/rome/forum.jpg"), false, 33.9), QStringLiteral("forum.jpg"));
}

// Runs without a GUI application object, since ImageZoom is exercised here only through sizes,
// numbers and strings.
QTEST_GUILESS_MAIN(TestImageZoom)
#include "tst_imagezoom.moc"
