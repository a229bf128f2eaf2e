// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "thumbnails/thumbnailgridlayout.h"

// Tests ThumbnailGridLayout arithmetic alone. Text is measured by a fixed rule instead of a font,
// so no GUI application is needed.
class TestThumbnailGridLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellSizesPerDisplayMode_data();
    void cellSizesPerDisplayMode();
    void columnsAndRows_data();
    void columnsAndRows();
    void thumbnailSizeOutsideRangeIsIgnored();
    void itemAtRespectsSpacing();
    void keyMoves_data();
    void keyMoves();
    void captionsAreShortenedWithDots_data();
    void captionsAreShortenedWithDots();
};

namespace {
// Every character 7 pixels wide, lines 15 pixels high.
ThumbnailGridLayout defaultLayout()
{
    ThumbnailGridLayout layout;
    layout.setTextMeasure([](const QString &text) { return int(text.size()) * 7; }, 15);
    return layout;
}
}

void TestThumbnailGridLayout::cellSizesPerDisplayMode_data()
{
    // mode is the value passed to setDisplayMode. box is the expected pictureBox(). Worked totals:
    // thumbnails 102 + 8 + 8 + 2 = 120 and 8 + 8 + 90 + 4 + 19 = 129. Small thumbs 8 + 8 + 50 + 4
    // + 144 = 214 and 51 + 8 + 8 + 2 = 69.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<QSize>("box");
    // Thumbnails: max(100 + 2, 12 * 7) + 2*4 + 2*4 + 2; 2*4 + 2*4 + 90 + 4 + (15 + 4).
    QTest::newRow("thumbnails") << 2 << 120 << 129 << QSize(100, 90);
    // Small thumbs: 8 + 8 + 50 + 4 + (20 * 7 + 4); max(45 + 2, 3 * 15 + 6) + 8 + 8 + 2.
    QTest::newRow("small thumbs") << 1 << 214 << 69 << QSize(50, 45);
    // File names: 2*1 + 16 + (140 + 2); max(16, 15) + 2.
    QTest::newRow("file names") << 0 << 160 << 18 << QSize(16, 16);
}

void TestThumbnailGridLayout::cellSizesPerDisplayMode()
{
    QFETCH(int, mode);
    QFETCH(int, columnWidth);
    QFETCH(int, rowHeight);
    QFETCH(QSize, box);
    // No thumbnail size is set, so these are the defaults, 100 by 90 as checked in
    // thumbnailSizeOutsideRangeIsIgnored.
    ThumbnailGridLayout layout = defaultLayout();
    layout.setDisplayMode(mode);
    QCOMPARE(layout.columnWidth(), columnWidth);
    QCOMPARE(layout.rowHeight(), rowHeight);
    QCOMPARE(layout.pictureBox(), box);
}

// In each row the expected rows equal the larger of items ÷ columns rounded up and the whole rows
// that fit the height. For example, (647 − 2) ÷ 129 = 5 rows with no items, and 10 items in 4
// columns need 3 rows although only 2 fit.
void TestThumbnailGridLayout::columnsAndRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // 4 columns of 120 need 480 + 16 + 2; 2 rows of 129 need 258 + 2.
    QTest::newRow("10 items, 4 columns, room for 2 rows") << 10 << QSize(498, 260) << 4 << 3;
    QTest::newRow("no items fill the height with empty rows") << 0 << QSize(498, 647) << 4 << 5;
    QTest::newRow("narrower than a column still has one") << 3 << QSize(50, 100) << 1 << 3;
    QTest::newRow("an exact multiple adds no row") << 8 << QSize(498, 100) << 4 << 2;
}

void TestThumbnailGridLayout::columnsAndRows()
{
    QFETCH(int, items);
    QFETCH(QSize, grid);
    QFETCH(int, columns);
    QFETCH(int, rows);
    ThumbnailGridLayout layout = defaultLayout();
    // rebuild has to run before the counts are read; it is what sets them from the item count and
    // grid size.
    layout.rebuild(items, grid);
    QCOMPARE(layout.columnCount(), columns);
    QCOMPARE(layout.rowCount(), rows);
}

// Values 0, −5 and 10000 are rejected and leave the defaults 100 and 90. 9999 is accepted, so the
// upper limit lies between 9999 and 10000.
void TestThumbnailGridLayout::thumbnailSizeOutsideRangeIsIgnored()
{
    ThumbnailGridLayout layout = defaultLayout();
    layout.setThumbnailWidth(0);
    layout.setThumbnailWidth(10000);
    layout.setThumbnailHeight(-5);
    QCOMPARE(layout.thumbnailWidth(), 100);
    QCOMPARE(layout.thumbnailHeight(), 90);
    layout.setThumbnailWidth(9999);
    QCOMPARE(layout.thumbnailWidth(), 9999);
}

// With 4 columns of 120 and rows of 129, point (130, 140) is column 1, row 1, so item 1 × 4 + 1 =
// 5. Point (250, 140) would be item 6, which does not exist for 6 items. The last argument true
// makes a point on a cell's spacing count as no item.
void TestThumbnailGridLayout::itemAtRespectsSpacing()
{
    ThumbnailGridLayout layout = defaultLayout();
    layout.rebuild(6, QSize(498, 400));
    QCOMPARE(layout.itemAt(QPoint(10, 10), 0, true), 0);
    QCOMPARE(layout.itemAt(QPoint(121, 10), 0, true), -1); // on the spacing of item 1
    QCOMPARE(layout.itemAt(QPoint(121, 10), 0, false), 1);
    QCOMPARE(layout.itemAt(QPoint(130, 140), 0, true), 5);
    QCOMPARE(layout.itemAt(QPoint(250, 140), 0, true), -1); // beyond the last item
    QCOMPARE(layout.itemAt(QPoint(10, 10), 1, true), 4);    // scrolled by one row
    // When the first visible row is 1, item 5 in row 1 is drawn at y 0.
    QCOMPARE(layout.cellRect(5, 1), QRect(120, 0, 120, 129));
}

// to is the item keyTarget returns, and −1 means the key is ignored.
void TestThumbnailGridLayout::keyMoves_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // 10 items in 4 columns, 3 visible rows.
    QTest::newRow("right wraps to the next row") << int(Qt::Key_Right) << 3 << 4;
    QTest::newRow("left wraps to the previous row") << int(Qt::Key_Left) << 4 << 3;
    QTest::newRow("left at the first item is ignored") << int(Qt::Key_Left) << 0 << -1;
    QTest::newRow("right at the last item is ignored") << int(Qt::Key_Right) << 9 << -1;
    QTest::newRow("down one row") << int(Qt::Key_Down) << 1 << 5;
    // 7 + 4 = 11 is past the last item 9. Down is ignored here, unlike the page keys, which clamp.
    QTest::newRow("down onto an empty cell is ignored") << int(Qt::Key_Down) << 7 << -1;
    QTest::newRow("up one row") << int(Qt::Key_Up) << 6 << 2;
    QTest::newRow("home") << int(Qt::Key_Home) << 6 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 1 << 9;
    // Three visible rows less one is 2 rows of 4, so 0 moves to 8.
    QTest::newRow("page down moves visible rows less one") << int(Qt::Key_PageDown) << 0 << 8;
    // 5 + 8 = 13 is clamped to the last item 9. Page up gives 5 − 8 = −3, clamped to 0.
    QTest::newRow("page down is clamped") << int(Qt::Key_PageDown) << 5 << 9;
    QTest::newRow("page up is clamped") << int(Qt::Key_PageUp) << 5 << 0;
}

void TestThumbnailGridLayout::keyMoves()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    ThumbnailGridLayout layout = defaultLayout();
    // 498 pixels gives exactly 4 columns of 120. keyTarget's last argument is the 3 visible rows
    // assumed by the rows above.
    layout.rebuild(10, QSize(498, 400));
    QCOMPARE(layout.columnCount(), 4);
    QCOMPARE(layout.keyTarget(key, from, 3), to);
}

// At 7 pixels a character, 42 pixels holds 6 characters: "abc" plus "...". At 5 pixels nothing
// fits, yet one character is still kept before the dots.
void TestThumbnailGridLayout::captionsAreShortenedWithDots_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << QStringLiteral("abc") << 21 << QStringLiteral("abc");
    QTest::newRow("shortened") << QStringLiteral("abcdefgh") << 42 << QStringLiteral("abc...");
    QTest::newRow("one character is kept") << QStringLiteral("abcdefgh") << 5 << QStringLiteral("a...");
    QTest::newRow("a one-character name is never dots alone") << QStringLiteral("a") << 3 << QStringLiteral("a...");
}

void TestThumbnailGridLayout::captionsAreShortenedWithDots()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(defaultLayout().elided(text, width), expected);
}

// No GUI application is needed because text is measured by the lambda.
QTEST_GUILESS_MAIN(TestThumbnailGridLayout)
#include "tst_thumbnailgridlayout.moc"
