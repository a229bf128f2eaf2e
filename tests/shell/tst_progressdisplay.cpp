// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QTest>

#include "shell/progressdisplay.h"

// The rules of the progress display: which calls show what, and when the
// message window joins the bar.
class TestProgressDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showRules_data();
    void showRules();
    void hideResetsAndClosesTheWindow();
};

// Each row sets the display up with wanted (setWindowWanted) and onLeft (setToolbarOnLeft), calls
// show once with position, maximum and force, and lists the expected bar, window and percent; the
// message is expected only when the window shows.
void TestProgressDisplay::showRules_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("onLeft");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("percent");

    // The percent is position*100/maximum cut toward zero: 300/9 gives 33.
    QTest::newRow("third of nine") << 3 << 9 << false << false << false << true << false << 33;
    QTest::newRow("start") << 0 << 7 << false << false << false << true << false << 0;
    QTest::newRow("end") << 7 << 7 << false << false << false << true << false << 100;
    // With a maximum of 1 or less nothing shows, and force does not override that.
    QTest::newRow("maximum 1 shows nothing") << 1 << 1 << false << false << false << false << false << 0;
    QTest::newRow("maximum 0 shows nothing") << 0 << 0 << true << false << false << false << false << 0;
    // Only positions from 0 to maximum show: 8 of 7 and -1 of 7 leave the state at its default.
    QTest::newRow("past the maximum shows nothing") << 8 << 7 << false << false << false << false << false << 0;
    QTest::newRow("negative position shows nothing") << -1 << 7 << false << false << false << false << false << 0;
    // The window opens when force is set or the window is wanted; 1 of 4 gives 25.
    QTest::newRow("forced window") << 1 << 4 << true << false << false << true << true << 25;
    QTest::newRow("window chosen in the options") << 1 << 4 << false << true << false << true << true << 25;
    // With the toolbar at the left the bar stays hidden, while whether the window opens still
    // follows wanted.
    QTest::newRow("toolbar at the left: window only") << 1 << 4 << false << true << true << false << true << 25;
    QTest::newRow("toolbar at the left, no window") << 1 << 4 << false << false << true << false << false << 25;
    // Page numbers of long albums do not overflow the percentage.
    QTest::newRow("large numbers") << 30000000 << 40000000 << false << false << false << true << false << 75;
}

void TestProgressDisplay::showRules()
{
    QFETCH(int, position);
    QFETCH(int, maximum);
    QFETCH(bool, force);
    QFETCH(bool, wanted);
    QFETCH(bool, onLeft);
    QFETCH(bool, bar);
    QFETCH(bool, window);
    QFETCH(int, percent);
    ProgressDisplay display;
    display.setWindowWanted(wanted);
    display.setToolbarOnLeft(onLeft);
    // The spy is attached after the two setters, so only signals from show are counted.
    QSignalSpy changed(&display, &ProgressDisplay::changed);
    display.show(position, QStringLiteral("Loading Page"), maximum, force);
    QCOMPARE(display.state().barVisible, bar);
    QCOMPARE(display.state().windowVisible, window);
    QCOMPARE(display.state().percent, percent);
    QCOMPARE(display.state().message, window ? QStringLiteral("Loading Page") : QString());
    // A call that leaves the state equal to a default State must emit nothing; any other call
    // emits changed exactly once.
    const int changes = display.state() == ProgressDisplay::State{} ? 0 : 1;
    QCOMPARE(changed.size(), changes);
    // The same call again changes nothing.
    display.show(position, QStringLiteral("Loading Page"), maximum, force);
    QCOMPARE(changed.size(), changes);
}

void TestProgressDisplay::hideResetsAndClosesTheWindow()
{
    ProgressDisplay display;
    // The forced call opens the window at 2 of 4, which is 50 percent.
    display.show(2, QStringLiteral("Retrieving Image Index"), 4, true);
    // A later step without the force keeps the open window up to date.
    display.show(3, QStringLiteral("Retrieving Image Index"), 4);
    QVERIFY(display.state().windowVisible);
    QCOMPARE(display.state().percent, 75);
    display.hide();
    // After hide the whole state, message and percent included, equals a default State.
    QCOMPARE(display.state(), ProgressDisplay::State{});
    // Without force and with the window not wanted, this call does not reopen the window, so the
    // earlier force did not outlast hide.
    display.show(1, QStringLiteral("Loading Page"), 4);
    QVERIFY(!display.state().windowVisible);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so these tests run without a GUI.
QTEST_GUILESS_MAIN(TestProgressDisplay)
#include "tst_progressdisplay.moc"
