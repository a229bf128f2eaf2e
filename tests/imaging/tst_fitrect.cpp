// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <limits>

#include "imaging/fitrect.h"

class TestFitRect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fitsKeepingAspectRatio_data();
    void fitsKeepingAspectRatio();
    void fitSizeEnlargesAndShrinks_data();
    void fitSizeEnlargesAndShrinks();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void hugeOverfillDoesNotOverflow();
};

void TestFitRect::fitsKeepingAspectRatio_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<bool>("centreH");
    QTest::addColumn<bool>("centreV");
    QTest::addColumn<int>("overfill");
    QTest::addColumn<QRect>("expected");

    const QPoint o(0, 0);
    // The width ratio 200/400 = 0.5 is below the height ratio 200/300 = 0.67, so the width governs
    // and 400 x 300 scales to 200 x 150.
    QTest::newRow("shrinks 400x300 into 200x200") << QSize(400, 300) << QSize(200, 200) << o << true << true
                                                  << false << false << 0 << QRect(0, 0, 200, 150);
    // Same fit, centred vertically. The 50 spare rows split 25 above and 25 below, and 10 + 25
    // gives y = 35.
    QTest::newRow("centres vertically below top 10") << QSize(400, 300) << QSize(200, 200) << QPoint(0, 10) << true
                                                     << true << false << true << 0 << QRect(0, 35, 200, 150);
    QTest::newRow("keeps natural size when shrinking is off") << QSize(400, 300) << QSize(200, 200) << o << true
                                                              << false << false << false << 0 << QRect(0, 0, 400, 300);
    QTest::newRow("keeps 100x50 when enlarging is off") << QSize(100, 50) << QSize(200, 200) << o << false << true
                                                        << false << false << 0 << QRect(0, 0, 100, 50);
    QTest::newRow("enlarges 100x50 to 200x100") << QSize(100, 50) << QSize(200, 200) << o << true << true << false
                                                << false << 0 << QRect(0, 0, 200, 100);
    // The width governs (ratio 2 against 4), giving 200 x 100. Overfill 50 adds half again, giving
    // 300 x 150, which still fits the box height.
    QTest::newRow("overfill lets the governing side exceed the box")
        << QSize(100, 50) << QSize(200, 200) << o << true << true << false << false << 50 << QRect(0, 0, 300, 150);
    // The width governs at 200 x 180. A 50 per cent overfill would give 300 x 270, but the height
    // stops at the box's 200, so the width follows as 200 x 200 / 180 = 222.2, giving 222.
    QTest::newRow("overfill is capped by the other side") << QSize(200, 180) << QSize(200, 200) << o << true << true
                                                          << false << false << 50 << QRect(0, 0, 222, 200);
    QTest::newRow("equal ratios let the height govern") << QSize(300, 300) << QSize(100, 100) << o << true << true
                                                        << false << false << 0 << QRect(0, 0, 100, 100);
    // The height governs at scale 1. The 100 spare columns split 50 on each side, so x = 5 + 50 =
    // 55.
    QTest::newRow("centres horizontally") << QSize(100, 200) << QSize(200, 200) << QPoint(5, 5) << true << true
                                          << true << false << 0 << QRect(55, 5, 100, 200);
    // A zero side in either the source or the box gives size 0 x 0 at the given origin, whatever
    // the enlarge, shrink and centring flags say; this row and the next check both cases.
    QTest::newRow("zero source gives an empty rectangle at the origin")
        << QSize(0, 300) << QSize(200, 200) << QPoint(7, 9) << true << true << true << true << 0
        << QRect(QPoint(7, 9), QSize(0, 0));
    QTest::newRow("zero box gives an empty rectangle at the origin")
        << QSize(100, 100) << QSize(200, 0) << QPoint(3, 4) << true << true << false << false << 0
        << QRect(QPoint(3, 4), QSize(0, 0));
}

void TestFitRect::fitsKeepingAspectRatio()
{
    QFETCH(QSize, source);
    QFETCH(QSize, box);
    QFETCH(QPoint, origin);
    QFETCH(bool, enlarge);
    QFETCH(bool, shrink);
    QFETCH(bool, centreH);
    QFETCH(bool, centreV);
    QFETCH(int, overfill);
    QFETCH(QRect, expected);

    // Braced initialisation fills FitOptions members in declaration order, so these five values
    // must stay in this sequence.
    const FitOptions options{enlarge, shrink, centreH, centreV, overfill};
    const QRect r = fitRect(source.width(), source.height(), box.width(), box.height(), origin.x(), origin.y(),
                            options);
    // Corner and size are compared separately, so a failure shows which of the two differs.
    QCOMPARE(r.topLeft(), expected.topLeft());
    QCOMPARE(r.size(), expected.size());
}

void TestFitRect::fitSizeEnlargesAndShrinks_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // The width ratio 133/1280 is just below 100/960, so the width governs and the height comes
    // out 960 x 133 / 1280 = 99.75, rounded to 100.
    QTest::newRow("page thumbnail") << QSize(1280, 960) << QSize(133, 100) << QSize(133, 100);
    // The height governs: 2056 x 300 / 3088 = 199.7, rounded to 200.
    QTest::newRow("portrait into landscape box") << QSize(2056, 3088) << QSize(300, 300) << QSize(200, 300);
    QTest::newRow("small picture enlarged") << QSize(30, 20) << QSize(300, 300) << QSize(300, 200);
    // The height governs at scale 5/2, so the width is exactly 12.5 and rounds half to even,
    // giving 12.
    QTest::newRow("half rounds to even width") << QSize(5, 2) << QSize(100, 5) << QSize(12, 5);
}

void TestFitRect::fitSizeEnlargesAndShrinks()
{
    QFETCH(QSize, source);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(fitSize(source.width(), source.height(), box.width(), box.height()), expected);
}

void TestFitRect::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Exact halves go to the even neighbour, negatives included. Values just off a half round to
    // the nearer integer as usual.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("2.5001") << 2.5001 << 3;
}

void TestFitRect::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

void TestFitRect::hugeOverfillDoesNotOverflow()
{
    // Doubling a 2e9-pixel width leaves the int range; the result saturates instead of wrapping.
    const QRect r = fitRect(2000000000, 1, 2000000000, 2000000000, 0, 0, FitOptions{true, true, false, false, 100});
    QCOMPARE(r.width(), std::numeric_limits<int>::max());
    QCOMPARE(r.height(), 2);
}

QTEST_APPLESS_MAIN(TestFitRect)
#include "tst_fitrect.moc"
