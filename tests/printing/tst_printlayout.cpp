// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "printing/printlayout.h"
#include "printing/printquality.h"
#include "printing/printselection.h"

using PrintLayout::Orientation;
using PrintSelection::Choice;
using PrintSelection::PrintedObject;

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void bestOrientation_data();
    void bestOrientation();
    void pageTarget_data();
    void pageTarget();
    void usableArea_data();
    void usableArea();
    void imageTarget_data();
    void imageTarget();
    void previewPlacement_data();
    void previewPlacement();
    void printScaleFactor_data();
    void printScaleFactor();
    void pageSequence_data();
    void pageSequence();
    void choiceState_data();
    void choiceState();
    void jobNamesAndProgress();
};

// Each row gives the album page size, the printer's page size in device pixels, whether the
// printer lies in landscape, and the horizontal and vertical margins in percent.
void TestPrintLayout::bestOrientation_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("printerPage");
    QTest::addColumn<bool>("printerLandscape");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<Orientation>("expected");
    // A4 at 600 dpi: 4960 x 7016 portrait.
    QTest::newRow("wide page on portrait paper") << QSize(1000, 500) << QSize(4960, 7016) << false << 3 << 3
                                                 << Orientation::Landscape;
    // Before margins, the first row's 1000 × 500 page fits 4960 wide upright but 7016 wide turned,
    // so it turns. This tall page reaches 7016 high upright but only 4960 turned, so it stays
    // upright.
    QTest::newRow("tall page stays portrait") << QSize(500, 1000) << QSize(4960, 7016) << false << 3 << 3
                                              << Orientation::Portrait;
    // The printer already lies in landscape: its page is taken back to portrait first.
    QTest::newRow("wide page, printer in landscape") << QSize(1000, 500) << QSize(7016, 4960) << true << 3 << 3
                                                     << Orientation::Landscape;
    QTest::newRow("tall page, printer in landscape") << QSize(500, 1000) << QSize(7016, 4960) << true << 3 << 3
                                                     << Orientation::Portrait;
    // Equal fits: portrait (landscape needs the portrait fit to be narrower).
    QTest::newRow("square page on square paper") << QSize(100, 100) << QSize(1000, 1000) << false << 0 << 0
                                                 << Orientation::Portrait;
    // A 4:3 page on A4: landscape is wider (7016 high box vs 4960 wide).
    QTest::newRow("4:3 page") << QSize(802, 602) << QSize(4960, 7016) << false << 3 << 3 << Orientation::Landscape;
    // Margins count: on a nearly square sheet a square page turns with 20 % off the width, not off the height.
    QTest::newRow("no margins") << QSize(100, 100) << QSize(1000, 1100) << false << 0 << 0 << Orientation::Portrait;
    // Horizontal margins come off the sheet's width as it lies, and the square page is limited by
    // that shrunk width. Turned, the width is 1100 rather than 1000, so landscape wins.
    QTest::newRow("horizontal margins decide") << QSize(100, 100) << QSize(1000, 1100) << false << 20 << 0
                                               << Orientation::Landscape;
    // Vertical margins come off the height instead. Upright, the shrunk 1100 side limits the page;
    // turned, the shrunk 1000 side does, so portrait wins.
    QTest::newRow("vertical margins keep portrait") << QSize(100, 100) << QSize(1000, 1100) << false << 0 << 20
                                                    << Orientation::Portrait;
}

void TestPrintLayout::bestOrientation()
{
    QFETCH(QSize, content);
    QFETCH(QSize, printerPage);
    QFETCH(bool, printerLandscape);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(Orientation, expected);
    QCOMPARE(PrintLayout::bestOrientation(content, printerPage, printerLandscape, horizontal, vertical), expected);
}

// Without stretching, the page is scaled by the smaller of the two ratios. For 1000 × 500 in 4000
// × 6000 that ratio is 4, giving 4000 × 2000, and centring puts its top at (6000 − 2000) / 2 =
// 2000.
void TestPrintLayout::pageTarget_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("usable");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("wide page centred") << QSize(1000, 500) << QSize(4000, 6000) << false << true
                                       << QRect(0, 2000, 4000, 2000);
    QTest::newRow("wide page at the top") << QSize(1000, 500) << QSize(4000, 6000) << false << false
                                          << QRect(0, 0, 4000, 2000);
    QTest::newRow("stretched fills") << QSize(1000, 500) << QSize(4000, 6000) << true << true
                                     << QRect(0, 0, 4000, 6000);
    // Here the height ratio, 6, is the smaller one, giving 3000 × 6000 with its left edge at (4000
    // − 3000) / 2 = 500.
    QTest::newRow("tall page centred across") << QSize(500, 1000) << QSize(4000, 6000) << false << true
                                              << QRect(500, 0, 3000, 6000);
    QTest::newRow("tall page at the left") << QSize(500, 1000) << QSize(4000, 6000) << false << false
                                           << QRect(0, 0, 3000, 6000);
    // Odd heights: top = usable div 2 - height div 2.
    QTest::newRow("odd sizes") << QSize(3, 1) << QSize(100, 101) << false << true << QRect(0, 34, 100, 33);
}

void TestPrintLayout::pageTarget()
{
    QFETCH(QSize, source);
    QFETCH(QSize, usable);
    QFETCH(bool, stretch);
    QFETCH(bool, centre);
    QFETCH(QRect, expected);
    QCOMPARE(PrintLayout::pageTarget(source, usable, stretch, centre), expected);
}

// With margins of 10, 20, 30 and 5, the rows expect 30 on every side: a rect at (30, 30) that is
// 800 − 60 = 740 wide and 1000 − 60 = 940 high.
void TestPrintLayout::usableArea_data()
{
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QMargins>("unprintable");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("no margins") << QSize(800, 1000) << QMargins() << QRect(0, 0, 800, 1000);
    // The largest margin goes round every side, so the print sits centred.
    QTest::newRow("uneven margins") << QSize(800, 1000) << QMargins(10, 20, 30, 5) << QRect(30, 30, 740, 940);
}

void TestPrintLayout::usableArea()
{
    QFETCH(QSize, paper);
    QFETCH(QMargins, unprintable);
    QFETCH(QRect, expected);
    QCOMPARE(PrintLayout::usableArea(paper, unprintable), expected);
}

// Inside the borders the box is 940 × 1880. A 400 × 300 picture scales by 940 / 400 = 2.35 to 940
// × 705, and centring puts its top at (2000 − 705) / 2 = 647.5, expected as 648.
void TestPrintLayout::imageTarget_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QRect>("expected");
    // Usable 1000 x 2000; 3 % borders: 30 and 60.
    QTest::newRow("wide picture, top left") << QSize(400, 300) << 3 << 3 << false << QRect(30, 60, 940, 705);
    QTest::newRow("wide picture, centred") << QSize(400, 300) << 3 << 3 << true << QRect(30, 648, 940, 705);
    // Pictures are enlarged as well as reduced: 40 × 30 grows to 1000 × 750, and 100 × 400 is
    // limited by the height to 500 × 2000, centred at x 250.
    QTest::newRow("small picture is enlarged") << QSize(40, 30) << 0 << 0 << false << QRect(0, 0, 1000, 750);
    QTest::newRow("tall picture centred") << QSize(100, 400) << 0 << 0 << true << QRect(250, 0, 500, 2000);
}

void TestPrintLayout::imageTarget()
{
    QFETCH(QSize, image);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(bool, centre);
    QFETCH(QRect, expected);
    // The same flag is passed for centring in both directions.
    QCOMPARE(PrintLayout::imageTarget(image, QSize(1000, 2000), horizontal, vertical, centre, centre), expected);
}

// Pages sit one pixel in from the 140 × 200 sheet, plus the margin as a percentage of 200. A 10 %
// margin gives 21, leaving 98 wide, and 133 × 100 at that width is 74 high, centred at (200 − 74)
// / 2 = 63. Pictures get no extra pixel: 3 % gives 6, leaving 128 × 96.
void TestPrintLayout::previewPlacement_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("margin");  // spnBorder for pages, both borders for pictures
    QTest::addColumn<bool>("ratio");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QRect>("expected");
    // Preview area 200 x 200, sheet 140 x 200 (portrait paper), picture 133 x 100.
    QTest::newRow("page, no margin, centred") << false << 0 << true << true << QRect(1, 48, 138, 104);
    QTest::newRow("page, no margin, at the margin") << false << 0 << true << false << QRect(1, 1, 138, 104);
    QTest::newRow("page, 10 % margin, centred") << false << 10 << true << true << QRect(21, 63, 98, 74);
    QTest::newRow("page without ratio fills") << false << 10 << false << true << QRect(21, 21, 98, 158);
    QTest::newRow("picture, 3 %, centred") << true << 3 << true << true << QRect(6, 52, 128, 96);
    QTest::newRow("picture, 3 %, corner") << true << 3 << true << false << QRect(6, 6, 128, 96);
}

void TestPrintLayout::previewPlacement()
{
    QFETCH(bool, picture);
    QFETCH(int, margin);
    QFETCH(bool, ratio);
    QFETCH(bool, centred);
    QFETCH(QRect, expected);
    const QSize area(200, 200);
    // The A4 pixel size is scaled to the area's height: 200 × 4960 / 7016 = 141.4, so the sheet is
    // 141 wide and starts at the top.
    const QRect sheet = PrintLayout::previewSheet(QSize(4960, 7016), area);
    QCOMPARE(sheet.size(), QSize(141, 200));
    QCOMPARE(sheet.y(), 0);
    const QSize shown(133, 100);
    const QRect placed = picture
        ? PrintLayout::previewPicturePlacement(shown, QSize(140, 200), area, margin, margin, centred)
        : PrintLayout::previewPagePlacement(shown, QSize(140, 200), area, margin, ratio, centred);
    QCOMPARE(placed, expected);
}

// The factor is the printer's dpi divided by the dpi the quality index stands for, capped at 8 and
// never below 1. Index 3 means 300 dpi, so 600 / 300 = 2, and index 9 means 50 dpi, so 300 / 50 =
// 6. An unknown index counts as 300 dpi, so 1200 / 300 = 4, and index 0 takes the printer's own
// resolution, giving 1.
void TestPrintLayout::printScaleFactor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("factor");
    QTest::newRow("600 dpi printer at 300 dpi") << 3 << 600 << 2;
    QTest::newRow("printer maximum") << 0 << 600 << 1;
    QTest::newRow("capped at 8") << 8 << 2400 << 8;
    QTest::newRow("never below 1") << 1 << 300 << 1;
    QTest::newRow("index 9 is 50 dpi") << 9 << 300 << 6;
    QTest::newRow("unknown index is 300 dpi") << 42 << 1200 << 4;
}

void TestPrintLayout::printScaleFactor()
{
    QFETCH(int, index);
    QFETCH(int, printerDpi);
    QFETCH(int, factor);
    QCOMPARE(PrintQuality::printScaleFactor(index, printerDpi), factor);
    // The size of the quality list is also checked on every row.
    QCOMPARE(PrintQuality::printQualityList().size(), 9);
}

// Pages run from 0, the cover, to 5. Copies of a page follow each other rather than repeating the
// whole set. The end of a range is cut to the last page, so 4 to 9 gives 4 and 5.
void TestPrintLayout::pageSequence_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<int>>("expected");
    // An album of 6 pages (cover and 5), the current page is 5.
    QTest::newRow("range with copies") << Choice::PageRange << 2 << 4 << 2 << QList<int>{2, 2, 3, 3, 4, 4};
    QTest::newRow("whole album") << Choice::Album << 0 << 0 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("current page twice") << Choice::CurrentPage << 0 << 0 << 2 << QList<int>{5, 5};
    QTest::newRow("range beyond the album is cut") << Choice::PageRange << 4 << 9 << 1 << QList<int>{4, 5};
    QTest::newRow("reversed range prints nothing") << Choice::PageRange << 4 << 2 << 1 << QList<int>{};
    QTest::newRow("object prints no pages") << Choice::CurrentObject << 0 << 5 << 1 << QList<int>{};
    QTest::newRow("no choice prints nothing") << Choice::None << 0 << 5 << 1 << QList<int>{};
}

void TestPrintLayout::pageSequence()
{
    QFETCH(Choice, choice);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(QList<int>, expected);
    // Here 5 is the current page and 6 is the page count.
    QCOMPARE(PrintSelection::pageSequence(choice, from, to, 5, 6, copies), expected);
}

// A choice is enabled only when its kind of printing is allowed, and the object choice also needs
// an object on the page. The previous choice stays checked if it is still enabled; otherwise Album
// is checked if it is enabled, else None, even when the object choice is enabled.
void TestPrintLayout::choiceState_data()
{
    QTest::addColumn<Choice>("previous");
    QTest::addColumn<PrintedObject>("object");
    QTest::addColumn<bool>("pagePrint");
    QTest::addColumn<bool>("objectPrint");
    QTest::addColumn<QList<bool>>("enabled"); // album, range, page, object
    QTest::addColumn<Choice>("checked");
    QTest::newRow("everything allowed, picture")
        << Choice::Album << PrintedObject::Picture << true << true << QList<bool>{true, true, true, true}
        << Choice::Album;
    QTest::newRow("no object on the page")
        << Choice::CurrentObject << PrintedObject::None << true << true << QList<bool>{true, true, true, false}
        << Choice::Album;
    QTest::newRow("object printing forbidden")
        << Choice::CurrentObject << PrintedObject::Text << true << false << QList<bool>{true, true, true, false}
        << Choice::Album;
    QTest::newRow("only the picture can be printed")
        << Choice::Album << PrintedObject::Picture << false << true << QList<bool>{false, false, false, true}
        << Choice::None;
    QTest::newRow("picture kept when pages are forbidden")
        << Choice::CurrentObject << PrintedObject::WebPage << false << true
        << QList<bool>{false, false, false, true} << Choice::CurrentObject;
    QTest::newRow("nothing allowed")
        << Choice::PageRange << PrintedObject::Picture << false << false << QList<bool>{false, false, false, false}
        << Choice::None;
}

void TestPrintLayout::choiceState()
{
    QFETCH(Choice, previous);
    QFETCH(PrintedObject, object);
    QFETCH(bool, pagePrint);
    QFETCH(bool, objectPrint);
    QFETCH(QList<bool>, enabled);
    QFETCH(Choice, checked);
    const PrintSelection::ChoiceState s = PrintSelection::choiceState(previous, object, pagePrint, objectPrint);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QList<bool>{s.albumEnabled, s.rangeEnabled, s.pageEnabled, s.objectEnabled}), enabled);
    QCOMPARE(s.checked, checked);
}

// A single page's title carries its page number and the whole album's title carries the album
// name. Object prints are named by the kind of object, and progress texts describe page 0 as the
// cover.
void TestPrintLayout::jobNamesAndProgress()
{
    const auto page = PrintSelection::jobNames(Choice::CurrentPage, PrintedObject::None, QStringLiteral("Trip"), 5);
    QCOMPARE(PrintSelection::jobTitle(page), QStringLiteral("Mavo Album - Page #5"));
    QCOMPARE(page.what, QStringLiteral("Album Page"));
    QCOMPARE(PrintSelection::jobTitle(PrintSelection::jobNames(Choice::Album, PrintedObject::None,
                                                               QStringLiteral("Trip"), 0)),
             QStringLiteral("Mavo Album - Trip"));
    QCOMPARE(PrintSelection::jobNames(Choice::CurrentObject, PrintedObject::WebPage, {}, 0).what,
             QStringLiteral("HTML"));
    QVERIFY(PrintSelection::progressText(5).endsWith(QStringLiteral(" of page 5")));
    QVERIFY(PrintSelection::progressText(0).endsWith(QStringLiteral(" of your cover page")));
    QCOMPARE(PrintSelection::objectChoiceCaption(PrintedObject::Text), QStringLiteral("Print the current text"));
    QCOMPARE(PrintSelection::objectChoiceCaption(PrintedObject::WebPage),
             QStringLiteral("Print the current web page"));
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
