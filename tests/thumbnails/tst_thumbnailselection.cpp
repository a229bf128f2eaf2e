// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "thumbnails/thumbnailselection.h"

// Tests ThumbnailSelection on its own with press and release calls, so no widgets are needed.
class TestThumbnailSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clicks_data();
    void clicks();
    void rightClickOnSelectionKeepsIt();
    void singleSelectionIgnoresModifiers();
};

namespace {
// One press and release at an item index with the keyboard modifiers held.
struct Click {
    int index;
    Qt::KeyboardModifiers modifiers;
};
}
// The metatype declaration lets QList<Click> be a data column.
Q_DECLARE_METATYPE(QList<Click>)

void TestThumbnailSelection::clicks_data()
{
    // Clicks are applied in order. selected is the expected sorted list of selected indices, and
    // focused is the focused item.
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("focused");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("plain click selects one") << QList<Click>{{2, none}, {5, none}} << QList<int>{5} << 5;
    QTest::newRow("ctrl adds") << QList<Click>{{2, none}, {5, ctrl}} << QList<int>{2, 5} << 5;
    // Focus still moves to 2 even though the click deselects it.
    QTest::newRow("ctrl on a selected item removes it") << QList<Click>{{2, none}, {5, ctrl}, {2, ctrl}}
                                                       << QList<int>{5} << 2;
    QTest::newRow("shift selects from the anchor") << QList<Click>{{2, none}, {5, shift}} << QList<int>{2, 3, 4, 5} << 5;
    QTest::newRow("shift backwards") << QList<Click>{{6, none}, {3, shift}} << QList<int>{3, 4, 5, 6} << 3;
    // The anchor stays at 2, so the second shift click replaces 2 to 5 with 2 to 3.
    QTest::newRow("shift replaces an earlier range") << QList<Click>{{2, none}, {5, shift}, {3, shift}}
                                                     << QList<int>{2, 3} << 3;
    // The range from anchor 7 to 8 is added and 0 is kept.
    QTest::newRow("ctrl+shift adds a range") << QList<Click>{{0, none}, {7, ctrl}, {8, ctrl | shift}}
                                             << QList<int>{0, 7, 8} << 8;
    QTest::newRow("plain click on a selected item keeps only it")
        << QList<Click>{{2, none}, {5, shift}, {4, none}} << QList<int>{4} << 4;
    // −1 and 42 are outside the 10 items of reset(10), so both presses are ignored.
    QTest::newRow("a click outside the items changes nothing") << QList<Click>{{2, none}, {-1, none}, {42, none}}
                                                               << QList<int>{2} << 2;
}

void TestThumbnailSelection::clicks()
{
    QFETCH(QList<Click>, clicks);
    QFETCH(QList<int>, selected);
    QFETCH(int, focused);
    ThumbnailSelection selection;
    // reset gives 10 items and no focus. The third press argument is true only in the right-click
    // test, and the last is false only in the single-selection test.
    selection.reset(10);
    QCOMPARE(selection.focused(), -1);
    for (const Click &click : clicks) {
        selection.press(click.index, click.modifiers, false, true);
        selection.release(click.index, click.modifiers, true);
    }
    QCOMPARE(selection.selectedIndices(), selected);
    QCOMPARE(selection.focused(), focused);
}

// After 1 is clicked and 3 shift-clicked, items 1 to 3 are selected. A press on 2 with the third
// argument true keeps all of them. No release follows.
void TestThumbnailSelection::rightClickOnSelectionKeepsIt()
{
    ThumbnailSelection selection;
    selection.reset(10);
    selection.press(1, Qt::NoModifier, false, true);
    selection.release(1, Qt::NoModifier, true);
    selection.press(3, Qt::ShiftModifier, false, true);
    selection.release(3, Qt::ShiftModifier, true);
    selection.press(2, Qt::NoModifier, true, true);
    QCOMPARE(selection.selectedIndices(), QList<int>({1, 2, 3}));
}

// With the last argument false, a ctrl click on 3 replaces 1 instead of adding to it.
void TestThumbnailSelection::singleSelectionIgnoresModifiers()
{
    ThumbnailSelection selection;
    selection.reset(5);
    selection.press(1, Qt::NoModifier, false, false);
    selection.release(1, Qt::NoModifier, false);
    selection.press(3, Qt::ControlModifier, false, false);
    selection.release(3, Qt::ControlModifier, false);
    QCOMPARE(selection.selectedIndices(), QList<int>({3}));
}

QTEST_GUILESS_MAIN(TestThumbnailSelection)
#include "tst_thumbnailselection.moc"
