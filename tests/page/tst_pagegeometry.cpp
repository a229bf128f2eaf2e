// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "base/pagegeometry.h"

// Data-driven tests for pageValueToPixels and scaleFontSize. QtTest runs each test slot once for
// every row that its matching _data slot adds.
class TestPageGeometry : public QObject
{
    Q_OBJECT

private slots:
    void storedValueConvertsToPixels_data();
    void storedValueConvertsToPixels();
    void fontSizeScalesWithPage_data();
    void fontSizeScalesWithPage();
};

// A plain integer is read as thousandths of the dimension, a trailing % as a percent and a
// trailing ! as pixels. The horizontal dimension is totalWidth less leftBorder, so 674 less 74 is
// 600. The vertical dimension is the height. A value above the dimension, or text that cannot be
// read, gives the default. A result below 1 is raised to 1.
void TestPageGeometry::storedValueConvertsToPixels_data()
{
    QTest::addColumn<int>("totalWidth");
    QTest::addColumn<int>("leftBorder");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("expected");

    // Editable width 926 (1000 total, 74-pixel strip): 500 thousandths is round(463).
    QTest::newRow("thousandths of editable width") << 1000 << 74 << 700 << "500" << true << 10 << 463;
    // Editable width 600.
    QTest::newRow("percent") << 674 << 74 << 500 << "50%" << true << 10 << 300;
    // 1.9% of 600 is 11.4, which becomes 11. Percent values are truncated rather than rounded.
    QTest::newRow("percent truncates") << 674 << 74 << 500 << "1.9%" << true << 10 << 11;
    QTest::newRow("percent with decimals") << 674 << 74 << 500 << "12.5%" << true << 10 << 75;
    QTest::newRow("pixels unscaled") << 674 << 74 << 500 << "120!" << true << 10 << 120;
    // A pixel value exactly equal to the dimension is still accepted. One pixel more, as in the
    // next row, falls back to the default.
    QTest::newRow("pixels equal to dimension") << 674 << 74 << 500 << "600!" << true << 10 << 600;
    QTest::newRow("pixels beyond dimension give default") << 674 << 74 << 500 << "601!" << true << 10 << 10;
    QTest::newRow("thousandths half") << 674 << 74 << 500 << "500" << true << 10 << 300;
    QTest::newRow("larger than dimension gives default") << 674 << 74 << 500 << "1200" << true << 10 << 10;
    QTest::newRow("percent over 100 gives default") << 674 << 74 << 500 << "150%" << true << 10 << 10;
    // With horizontal false the height of 500 is the dimension, so 500 thousandths gives 250.
    QTest::newRow("vertical uses height") << 674 << 74 << 500 << "500" << false << 10 << 250;
    // Zero and negative values are clamped to 1 instead of taking the default.
    QTest::newRow("zero becomes one") << 674 << 74 << 500 << "0" << true << 10 << 1;
    QTest::newRow("negative becomes one") << 674 << 74 << 500 << "-40" << true << 10 << 1;
    QTest::newRow("empty gives default") << 674 << 74 << 500 << "" << true << 10 << 10;
    QTest::newRow("text gives default") << 674 << 74 << 500 << "abc" << true << 10 << 10;
    // A decimal point is accepted only with the percent form, so 12.5 as thousandths is rejected
    // and gives the default.
    QTest::newRow("decimal thousandths give default") << 674 << 74 << 500 << "12.5" << true << 10 << 10;
    QTest::newRow("blanks around value") << 674 << 74 << 500 << " 500 " << true << 10 << 300;
    // The default is clamped too: a default of 0 comes back as 1.
    QTest::newRow("default below one becomes one") << 674 << 74 << 500 << "" << true << 0 << 1;
    // Dimension 100: 5 -> 0.5 -> 0 -> 1, 15 -> 1.5 -> 2, 25 -> 2.5 -> 2 (halves to even).
    QTest::newRow("half rounds to even zero") << 101 << 1 << 500 << "5" << true << 10 << 1;
    QTest::newRow("half rounds to even two") << 101 << 1 << 500 << "15" << true << 10 << 2;
    QTest::newRow("half rounds down to even") << 101 << 1 << 500 << "25" << true << 10 << 2;
    // Values far outside int must not overflow on the way.
    QTest::newRow("huge thousandths") << 674 << 74 << 500 << "2147483647" << true << 10 << 10;
    QTest::newRow("huge percent") << 674 << 74 << 500 << "1e300%" << true << 10 << 10;
    // A huge negative percent is treated as negative and clamped to 1, not sent to the default.
    QTest::newRow("huge negative percent") << 674 << 74 << 500 << "-1e300%" << true << 10 << 1;
    // NaN and infinite percents are both rejected and give the default.
    QTest::newRow("not a number percent") << 674 << 74 << 500 << "nan%" << true << 10 << 10;
    QTest::newRow("infinite percent") << 674 << 74 << 500 << "inf%" << true << 10 << 10;
    // The most negative int in pixels ends at 1 like any other negative value.
    QTest::newRow("most negative pixels") << 674 << 74 << 500 << "-2147483648!" << true << 10 << 1;
}

void TestPageGeometry::storedValueConvertsToPixels()
{
    QFETCH(int, totalWidth);
    QFETCH(int, leftBorder);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(bool, horizontal);
    QFETCH(int, defaultValue);
    QFETCH(int, expected);
    // The aggregate order is total width, then height, then left border, which differs from the
    // column order. Swapping the last two would silently change the dimension.
    const PageMetrics metrics{totalWidth, height, leftBorder};
    QCOMPARE(pageValueToPixels(metrics, text, horizontal, defaultValue), expected);
}

// A trailing ! marks a fixed size that is returned unscaled with the fixed flag set. Otherwise the
// size is multiplied by the smaller of page.width/design.width and page.height/design.height, but
// only when both scale and proportional are true.
void TestPageGeometry::fontSizeScalesWithPage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("expectedFixed");

    const QSize half(500, 400), design(1000, 800);
    QTest::newRow("fixed size never scaled") << "12!" << true << true << half << design << 12.0 << true;
    QTest::newRow("half the design size halves") << "12" << true << true << half << design << 6.0 << false;
    // The ratios are 500/1000 = 0.5 and 240/800 = 0.3. The smaller one wins, so 10 × 0.3 = 3.
    QTest::newRow("smaller ratio wins") << "10" << true << true << QSize(500, 240) << design << 3.0 << false;
    QTest::newRow("enlarges too") << "10" << true << true << QSize(2000, 1600) << design << 20.0 << false;
    // Text that cannot be read falls back to the 10.0 passed in the call. That fallback is then
    // scaled by 0.5 like a stored value.
    QTest::newRow("not a number is 10, scaled") << "big" << true << true << half << design << 5.0 << false;
    QTest::newRow("empty is 10, scaled") << "" << true << true << half << design << 5.0 << false;
    QTest::newRow("infinite is 10") << "inf" << true << true << half << design << 5.0 << false;
    QTest::newRow("not scaled when caller keeps size") << "12" << false << true << half << design << 12.0 << false;
    QTest::newRow("not scaled without proportional fonts") << "12" << true << false << half << design << 12.0 << false;
    // A zero design width leaves the size as stored, so no division by zero takes place.
    QTest::newRow("zero design size leaves size") << "12" << true << true << half << QSize(0, 800) << 12.0 << false;
    // Page and design are equal, so the factor is 1 and only the comma parsing is checked.
    QTest::newRow("comma decimal separator") << "10,5" << true << true << design << design << 10.5 << false;
    QTest::newRow("fixed decimal") << "7.5!" << true << true << half << design << 7.5 << true;
    // 11 × 0.5 = 5.5 is returned as a double, not rounded to a whole size.
    QTest::newRow("kept unrounded") << "11" << true << true << half << design << 5.5 << false;
}

void TestPageGeometry::fontSizeScalesWithPage()
{
    QFETCH(QString, stored);
    QFETCH(bool, scale);
    QFETCH(bool, proportional);
    QFETCH(QSize, page);
    QFETCH(QSize, design);
    QFETCH(double, expected);
    QFETCH(bool, expectedFixed);
    // The flag starts as the opposite of the expected value, so each row proves that scaleFontSize
    // writes it rather than leaving it alone.
    bool fixed = !expectedFixed;
    QCOMPARE(scaleFontSize(stored, 10.0, scale, proportional, page, design, &fixed), expected);
    QCOMPARE(fixed, expectedFixed);
}

// Runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
