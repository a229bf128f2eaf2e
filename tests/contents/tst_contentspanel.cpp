// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "contents/contentsroles.h"
#include "contents/ui/contentspanel.h"
#include "contents/ui/pagecelldelegate.h"
#include "storage/pagelist.h"

namespace {

// Each title becomes one line: the title, a run of blanks, then a braced page file name with the
// index as four zero-padded digits. For example, index 3 gives "{Trip0003.pag}". The lines are
// then handed to PageList::setLines.
PageList pageList(const QStringList &titles)
{
    QStringList lines;
    for (int i = 0; i < titles.size(); ++i)
        lines << titles.at(i) + QStringLiteral("                    {Trip%1.pag}").arg(i, 4, 10, QChar(u'0'));
    PageList pages;
    pages.setLines(lines);
    return pages;
}

/** Cover "Trip"; 1 Page 1; 2 Forum; chapter Rome (3) with Page 4; chapter Venice (5). */
const QStringList TripTitles{"Trip", "[Album Page]", ">Forum", "Rome", "[Album Page]", "Venice"};

// The thumbnail list view is returned in Thumbnails mode and the tree view in every other mode, so
// a test can drive whichever view is on show. The cast gives both branches of the conditional the
// one pointer type QAbstractItemView.
QAbstractItemView *activeView(ContentsPanel &panel)
{
    return panel.displayMode() == ContentsPanel::Thumbnails ? static_cast<QAbstractItemView *>(panel.thumbnailView())
                                                            : panel.treeView();
}

} // namespace

// Covers how ContentsPanel lets a reader open pages by keys and double clicks, how it follows the
// page on display, its display modes, how it hides when narrowed, the placeholder for missing
// thumbnails, caption shortening, and titles that could break the layout.
class TestContentsPanel : public QObject
{
    Q_OBJECT

private slots:
    void keyboardOpensPages_data();
    void keyboardOpensPages();
    void doubleClickOpensPage_data();
    void doubleClickOpensPage();
    void followsThePageOnDisplay();
    void longTreeDoesNotFollow();
    void displayModes();
    void narrowPanelHidesItself();
    void missingThumbnailShowsPlaceholder();
    void shortenToWidth_data();
    void shortenToWidth();
    void oddTitlesKeepTheLayout();
};

// Columns: current is the page passed to selectPage first, typed is type-ahead text, keys are
// pressed in order, and chosen is the page pageChosen must carry, or -1 for no signal. In the
// tree, Up from Rome (page 3) lands on Forum (page 2) under the cover. In the thumbnail column,
// rows are pages in order, so Down twice from 0 reaches page 2.
void TestContentsPanel::keyboardOpensPages_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    const int tree = ContentsPanel::Tree;
    const int thumbs = ContentsPanel::Thumbnails;
    QTest::newRow("tree: down, Enter") << tree << 0 << "" << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1;
    QTest::newRow("tree: End, Enter") << tree << 0 << "" << QList<int>{Qt::Key_End, Qt::Key_Enter} << 5;
    QTest::newRow("tree: up from Rome, Enter") << tree << 3 << "" << QList<int>{Qt::Key_Up, Qt::Key_Return} << 2;
    QTest::newRow("tree: Enter on the page on display") << tree << 3 << "" << QList<int>{Qt::Key_Return} << -1;
    QTest::newRow("tree: type-ahead") << tree << 0 << "ven" << QList<int>{Qt::Key_Return} << 5;
    QTest::newRow("tree: type-ahead on a child page") << tree << 0 << "for" << QList<int>{Qt::Key_Return} << 2;
    QTest::newRow("thumbnails: down twice, Enter") << thumbs << 0 << ""
                                                   << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 2;
    QTest::newRow("thumbnails: type-ahead") << thumbs << 0 << "rome" << QList<int>{Qt::Key_Return} << 3;
    QTest::newRow("thumbnails: Home from the end") << thumbs << 5 << "" << QList<int>{Qt::Key_Home, Qt::Key_Return}
                                                   << 0;
}

// The panel is sized, filled and shown, and the test waits for exposure so that the view has rows
// laid out before keys reach it. Keys go to the view itself, not to the panel.
void TestContentsPanel::keyboardOpensPages()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    ContentsPanel panel;
    panel.resize(200, 400);
    panel.setDisplayMode(mode);
    panel.updateContents(pageList(TripTitles));
    panel.selectPage(current);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QAbstractItemView *view = activeView(panel);
    view->setFocus();
    // The spy is made after selectPage, so only what the typed text and the keys cause is counted.
    QSignalSpy spy(&panel, &ContentsPanel::pageChosen);
    if (!typed.isEmpty())
        QTest::keyClicks(view, typed);
    for (int key : keys)
        QTest::keyClick(view, Qt::Key(key));
    // With chosen below zero, no pageChosen may come at all, for example when Enter is pressed on
    // the page already on display.
    if (chosen < 0) {
        QCOMPARE(spy.size(), 0);
    } else {
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), chosen);
    }
}

void TestContentsPanel::doubleClickOpensPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("tree") << int(ContentsPanel::Tree);
    QTest::newRow("thumbnails") << int(ContentsPanel::Thumbnails);
}

// Both modes must open page 3. In the tree, top-level row 1 is the chapter Rome, which starts at
// page 3. In the thumbnail column, row 3 is page 3 itself. A single click only selects, and a
// double click opens.
void TestContentsPanel::doubleClickOpensPage()
{
    QFETCH(int, mode);
    ContentsPanel panel;
    panel.resize(200, 600);
    panel.setDisplayMode(mode);
    panel.updateContents(pageList(TripTitles));
    panel.selectPage(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy spy(&panel, &ContentsPanel::pageChosen);
    QAbstractItemView *view = activeView(panel);
    const QModelIndex first = view->model()->index(0, 0);
    const QModelIndex target = mode == ContentsPanel::Tree ? view->model()->index(1, 0) // Rome
                                                           : view->model()->index(3, 0);
    QVERIFY(target.isValid());
    const QPoint at = view->visualRect(target).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(spy.size(), 0); // one click only picks
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), 3);
    // A double click on the page on display opens nothing.
    spy.clear();
    // Page 0 was selected before showing, so this double click on the first row targets the page
    // on display.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    QCOMPARE(spy.size(), 0);
}

// Runs without showing the panel, so it checks only selection state and expansion, not painting.
void TestContentsPanel::followsThePageOnDisplay()
{
    ContentsPanel panel;
    panel.setDisplayMode(ContentsPanel::Tree);
    panel.updateContents(pageList(TripTitles));
    panel.selectPage(4);
    QCOMPARE(panel.selectedPage(), 4);
    QCOMPARE(panel.currentPage(), 4);
    // Page 4 is the plain page under Rome, so Rome's row (top-level row 1) must be expanded for
    // the selected page to be reachable.
    QVERIFY(panel.treeView()->isExpanded(panel.treeView()->model()->index(1, 0)));
    // Filling again (the page list changed) keeps the page selected.
    panel.updateContents(pageList(TripTitles + QStringList{"Milan"}));
    QCOMPARE(panel.selectedPage(), 4);
    // Switching to thumbnails follows the same page.
    panel.setDisplayMode(ContentsPanel::Thumbnails);
    panel.selectPage(5);
    QCOMPARE(panel.thumbnailView()->currentIndex().row(), 5);
    QCOMPARE(panel.selectedPage(), 5);
    panel.selectPage(-1); // ignored
    QCOMPARE(panel.selectedPage(), 5);
}

// Makes 600 pages with a chapter every twentieth page. In tree mode, such a long list starts
// collapsed and selecting page 250 leaves nothing selected, while the thumbnail column still
// follows.
void TestContentsPanel::longTreeDoesNotFollow()
{
    QStringList titles{"Cover"};
    for (int i = 1; i < 600; ++i)
        titles << (i % 20 == 0 ? QStringLiteral("Chapter %1").arg(i) : QStringLiteral("[Album Page]"));
    ContentsPanel panel;
    panel.setDisplayMode(ContentsPanel::Tree);
    panel.updateContents(pageList(titles));
    QVERIFY(!panel.treeView()->isExpanded(panel.treeView()->model()->index(0, 0)));
    panel.selectPage(250);
    QCOMPARE(panel.selectedPage(), -1);
    // The thumbnail column has no such limit.
    panel.setDisplayMode(ContentsPanel::Thumbnails);
    // The list is filled again after the switch, so the thumbnail view's rows do not depend on
    // what setDisplayMode loads.
    panel.updateContents(pageList(titles));
    panel.selectPage(250);
    QCOMPARE(panel.selectedPage(), 250);
}

// displayModeChanged carries the mode and whether the panel is shown: Tree arrives as 1 with true,
// and Hidden as 0 with false. Re-setting the current mode, or passing the out-of-range values -1
// and 7, must emit nothing, so only Tree, Thumbnails and Hidden count, giving 3 signals.
void TestContentsPanel::displayModes()
{
    ContentsPanel panel;
    QSignalSpy modes(&panel, &ContentsPanel::displayModeChanged);
    QCOMPARE(panel.displayMode(), int(ContentsPanel::Hidden));
    // While hidden, updateContents leaves the tree empty unless its second argument is false. Then
    // the three chapters Trip, Rome and Venice appear as top-level rows.
    panel.updateContents(pageList(TripTitles)); // hidden: left empty
    QCOMPARE(panel.treeView()->model()->rowCount(), 0);
    panel.updateContents(pageList(TripTitles), false);
    QCOMPARE(panel.treeView()->model()->rowCount(), 3);

    panel.setDisplayMode(ContentsPanel::Tree);
    QVERIFY(!panel.isHidden());
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes.last(), (QList<QVariant>{1, true}));
    panel.setDisplayMode(ContentsPanel::Tree); // the mode on show: nothing
    panel.setDisplayMode(-1);
    panel.setDisplayMode(7);
    QCOMPARE(modes.size(), 1);
    panel.setDisplayMode(ContentsPanel::Thumbnails);
    QVERIFY(panel.thumbnailView()->isVisibleTo(&panel));
    QVERIFY(!panel.treeView()->isVisibleTo(&panel));
    panel.setDisplayMode(ContentsPanel::Hidden);
    QVERIFY(panel.isHidden());
    QCOMPARE(modes.last(), (QList<QVariant>{0, false}));
    QCOMPARE(modes.size(), 3);
}

// A user resize of the shown panel becomes its preferred width and is announced. QTRY_COMPARE
// waits, because the change may only land after events are processed.
void TestContentsPanel::narrowPanelHidesItself()
{
    ContentsPanel panel;
    QSignalSpy widths(&panel, &ContentsPanel::preferredWidthChanged);
    panel.setPreferredWidth(200);
    panel.resize(200, 300);
    panel.setDisplayMode(ContentsPanel::Tree);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.resize(180, 300);
    QTRY_COMPARE(panel.preferredWidth(), 180);
    QCOMPARE(widths.last().first().toInt(), 180);
    QCOMPARE(panel.displayMode(), int(ContentsPanel::Tree));

    // At 59 px the panel gives up and switches itself to Hidden. Showing it again in any mode
    // resets the width to RestoredWidth, which is emitted and returned by sizeHint.
    panel.resize(59, 300);
    QTRY_COMPARE(panel.displayMode(), int(ContentsPanel::Hidden));
    QVERIFY(panel.isHidden());
    panel.setDisplayMode(ContentsPanel::Thumbnails);
    QCOMPARE(panel.preferredWidth(), ContentsPanel::RestoredWidth);
    QCOMPARE(widths.last().first().toInt(), ContentsPanel::RestoredWidth);
    QCOMPARE(panel.sizeHint().width(), ContentsPanel::RestoredWidth);
}

// A solid green placeholder is set. The pixel half-way across the second row and 50 px below its
// top must be that exact green, proving that a page without a thumbnail is drawn with the
// placeholder. The first row's height checks that rows use ThumbnailRowHeight.
void TestContentsPanel::missingThumbnailShowsPlaceholder()
{
    ContentsPanel panel;
    QImage placeholder(133, 100, QImage::Format_RGB32);
    placeholder.fill(QColor(0, 200, 0));
    panel.setPlaceholder(placeholder);
    panel.resize(168, 400);
    panel.setDisplayMode(ContentsPanel::Thumbnails);
    panel.updateContents(pageList(TripTitles));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QListView *view = panel.thumbnailView();
    QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), ContentsPanel::ThumbnailRowHeight);
    const QRect second = view->visualRect(view->model()->index(1, 0));
    const QImage shot = view->viewport()->grab().toImage();
    const QColor middle = shot.pixelColor(second.center().x(), second.top() + 50);
    QCOMPARE(middle, QColor(0, 200, 0));
}

// Widths are in pixels. "shortened" means the result ends with "..". Surrounding blanks are
// trimmed without counting as shortening. Even at width 1, a long word keeps at least four
// characters, dots included, and text of three characters is returned whole.
void TestContentsPanel::shortenToWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("fits") << "Rome" << 200 << false;
    QTest::newRow("trimmed") << "   Rome   " << 200 << false;
    QTest::newRow("too wide") << "The long summer of the harbour town" << 80 << true;
    QTest::newRow("5000 characters") << QString(5000, u'W') << 150 << true;
    QTest::newRow("no room keeps four characters") << "Wonderful" << 1 << true;
    QTest::newRow("short text is never cut") << "Abc" << 1 << false;
}

// The same metrics are passed to shortenToWidth and used for the checks, so the result does not
// depend on which font stands in for Arial.
void TestContentsPanel::shortenToWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, shortened);
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 9));
    const QString result = PageCellDelegate::shortenToWidth(text, metrics, width);
    QCOMPARE(result.endsWith(QStringLiteral("..")), shortened);
    if (!shortened) {
        QCOMPARE(result, text.trimmed());
        return;
    }
    // A shortened result is a start of the trimmed text plus "..". Results of exactly four
    // characters are the floor and may overflow the width, so only longer ones are checked against
    // it.
    QVERIFY(result.size() >= 4);
    QVERIFY(text.trimmed().startsWith(result.chopped(2)));
    if (result.size() > 4) {
        QVERIFY(metrics.horizontalAdvance(result) <= width);
        // The longest start that fits: one more character would not.
        const QString longer = text.trimmed().left(result.size() - 1) + QStringLiteral("..");
        QVERIFY(metrics.horizontalAdvance(longer) > width);
    }
}

// Covers an empty cover title, titles of 5000 characters, a line separator and tab, a
// right-to-left override, emoji, and an arrowed title of 5000 characters. Each mode is run in a
// fresh panel.
void TestContentsPanel::oddTitlesKeepTheLayout()
{
    const QStringList titles{"", QString(5000, u'x'), QStringLiteral("line\u2028break and\ttab"),
                             QStringLiteral("\u202Eright to left override"), QStringLiteral("emoji 🦜🦜🦜"),
                             ">" + QString(5000, u'y')};
    for (int mode : {int(ContentsPanel::Tree), int(ContentsPanel::Thumbnails)}) {
        ContentsPanel panel;
        panel.setPreferredWidth(168);
        panel.resize(168, 500);
        panel.setDisplayMode(mode);
        panel.updateContents(pageList(titles));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QAbstractItemView *view = activeView(panel);
        // Rows keep their height and the panel its width however long a title is.
        QCOMPARE(panel.sizeHint().width(), 168);
        const int rows = view->model()->rowCount();
        QVERIFY(rows >= 2);
        // Row 1 holds the title of 5000 x characters in both modes: it has no bracket or arrow, so
        // the tree makes it a chapter, and in the thumbnail column it is page 1.
        const QModelIndex longTitle = view->model()->index(1, 0); // a chapter in the tree
        QVERIFY(longTitle.isValid());
        QCOMPARE(longTitle.data().toString().size(), 5000);
        const QRect row = view->visualRect(longTitle);
        // Row height, the column's size hint and the panel's width must stay bounded whatever the
        // title length. The full title is still kept in the model's data.
        QVERIFY2(row.height() <= 140, qPrintable(QString::number(row.height())));
        QVERIFY(view->sizeHintForColumn(0) < 1000);
        QVERIFY(!view->viewport()->grab().isNull()); // painting them does not fail
        // The empty cover title shows the default name.
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("Cover Page"));
    }
}

// QTEST_MAIN creates a full application object, because these tests show widgets and grab their
// pixels.
QTEST_MAIN(TestContentsPanel)
#include "tst_contentspanel.moc"
