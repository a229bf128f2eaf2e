// SPDX-License-Identifier: GPL-3.0-or-later
// A contents list on the page surface: real clicks on its rows ask for their pages.
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "../support/pagecontext.h"
#include "page/objects/contents/contentsobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectlist.h"
#include "page/ui/contentsobjectwidget.h"
#include "page/ui/pageobjectcontrols.h"
#include "storage/pagelist.h"

namespace {

// Builds a page surface holding one contents list over a generated page list and shows its
// controls on a real widget. QTest mouse and wheel events then drive the list, and the tests check
// which pages PageObjectControls::contentsPageRequested reports and which row stays picked.
// Surface holds the pieces in order: the PageList must exist before createPageObject reads it
// through the context, and PageObjectControls::show makes the ContentsObjectWidget the tests
// click. Rows are RowHeight pixels tall and start at that widget's top, since the list has no
// border, so rowCentre turns a shown row number into a click point.
constexpr int RowHeight = 20;

PageList pageList(int pages)
{
    // The first entry is the cover; each later entry i reads "Page i" with a four-digit file name,
    // so 3 gives T0003.pag and the list holds the given number of pages.
    QStringList lines{QStringLiteral("Cover   {C:\\A\\T0000.pag}")};
    for (int i = 1; i < pages; ++i)
        lines << QStringLiteral("Page %1   {C:\\A\\T%2.pag}").arg(i).arg(i, 4, 10, QLatin1Char('0'));
    PageList list;
    list.setLines(lines);
    return list;
}

// Builds a contents object over every page, with 20-pixel rows on white, 240 pixels wide at (40,
// 30), page numbers on and no border. The first option says whether one click opens a row.
ObjectRecord contentsRecord(bool singleClick, int height)
{
    ObjectRecord r;
    r.kind = ObjectKind::Contents;
    r.rect = QRect(40, 30, 240, height);
    r.style.angle = 1; // every page
    r.style.shadowDepth = RowHeight;
    r.style.shadowColor = VclColor::White;
    r.autostart = true;
    r.transparent = false;
    r.options[0] = singleClick;
    return r;
}

/** A page surface showing one contents list over @p pages pages. */
struct Surface {
    // Members are built in declaration order, so pages is already filled when the body hands its
    // address to the context.
    Surface(int pages, bool singleClick, int height = 200)
        : pages(pageList(pages))
    {
        PageObjectContext context = pageContext();
        context.pages = &this->pages;
        object = createPageObject(list, contentsRecord(singleClick, height), context);
        widget.resize(800, 600);
        controls.show(list, &widget);
        widget.show();
        // The control shown for object 1, or null when it is not a ContentsObjectWidget; each test
        // checks it before use.
        control = qobject_cast<ContentsObjectWidget *>(controls.control(1));
    }
    /** The middle of row @p row as the list shows it now. */
    QPoint rowCentre(int row) const { return QPoint(60, row * RowHeight + RowHeight / 2); }

    PageList pages;
    PageObjectList list;
    PageObject *object = nullptr;
    QWidget widget;
    PageObjectControls controls;
    ContentsObjectWidget *control = nullptr;
};

} // namespace

class TestContentsObjectWidget : public QObject
{
    Q_OBJECT

private slots:
    void clicksOpenTheRowsPage_data();
    void clicksOpenTheRowsPage();
    void longListScrolls();
    void listLeavesTheKeysToThePage();
};

void TestContentsObjectWidget::clicksOpenTheRowsPage_data()
{
    // pages lists, in order, the page numbers the controls should request; an empty list means no
    // request.
    QTest::addColumn<bool>("singleClick");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<int>("releaseRow");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("single click") << true << "click" << 3 << 3 << QList<int>{3};
    QTest::newRow("single click on the cover") << true << "click" << 0 << 0 << QList<int>{0};
    QTest::newRow("single-click list, double click opens once") << true << "double" << 2 << 2 << QList<int>{2};
    QTest::newRow("released on another row") << true << "click" << 1 << 4 << QList<int>{};
    // Row 7 lies below rows 0 to 5 of the six-page list.
    QTest::newRow("below the last row") << true << "click" << 7 << 7 << QList<int>{};
    QTest::newRow("right click") << true << "right" << 2 << 2 << QList<int>{};
    // With the first option off, only a double click opens a row.
    QTest::newRow("double-click list, single click") << false << "click" << 3 << 3 << QList<int>{};
    QTest::newRow("double-click list, double click") << false << "double" << 4 << 4 << QList<int>{4};
    QTest::newRow("double-click list, below the rows") << false << "double" << 8 << 8 << QList<int>{};
}

void TestContentsObjectWidget::clicksOpenTheRowsPage()
{
    QFETCH(bool, singleClick);
    QFETCH(QString, gesture);
    QFETCH(int, pressRow);
    QFETCH(int, releaseRow);
    QFETCH(QList<int>, pages);
    // Six pages in a 200-pixel list fill rows 0 to 5 and leave rows 6 to 9 empty.
    Surface surface(6, singleClick);
    QVERIFY(surface.control);
    QVERIFY(QTest::qWaitForWindowExposed(&surface.widget));
    QSignalSpy requests(&surface.controls, &PageObjectControls::contentsPageRequested);
    QSignalSpy plainClicks(&surface.controls, &PageObjectControls::objectClicked);
    ContentsObjectWidget *control = surface.control;
    if (gesture == QLatin1String("click")) {
        QTest::mousePress(control, Qt::LeftButton, {}, surface.rowCentre(pressRow));
        QTest::mouseRelease(control, Qt::LeftButton, {}, surface.rowCentre(releaseRow));
    } else if (gesture == QLatin1String("double")) {
        // As a real double click arrives: a click, then the double click and its release.
        QTest::mouseClick(control, Qt::LeftButton, {}, surface.rowCentre(pressRow));
        QTest::mouseDClick(control, Qt::LeftButton, {}, surface.rowCentre(pressRow));
        QTest::mouseRelease(control, Qt::LeftButton, {}, surface.rowCentre(pressRow));
    } else {
        QTest::mouseClick(control, Qt::RightButton, {}, surface.rowCentre(pressRow));
    }
    QList<int> seen;
    for (const QList<QVariant> &args : requests)
        seen << args.at(0).toInt();
    QCOMPARE(seen, pages);
    // A row is no link of the object: the click never runs the object's own action.
    QCOMPARE(plainClicks.count(), 0);
    // The pressed row stays picked for the object menu's "Go to page...".
    auto *contents = static_cast<ContentsObject *>(surface.object);
    // A press on an existing row picks it, even when released elsewhere or made with the right
    // button; a press below the rows (7 or 8) leaves -1.
    QCOMPARE(contents->selectedPage(), pressRow < 6 ? pressRow : -1);
}

void TestContentsObjectWidget::longListScrolls()
{
    // 40 pages in a 100-pixel list show 5 rows at once, so the bar runs from 0 to 40 - 5 = 35.
    Surface surface(40, true, 5 * RowHeight);
    QVERIFY(surface.control);
    QVERIFY(QTest::qWaitForWindowExposed(&surface.widget));
    QScrollBar *bar = surface.control->scrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), 35);
    QSignalSpy requests(&surface.controls, &PageObjectControls::contentsPageRequested);

    // One wheel notch down, an angle delta of -120, moves the first shown row from 0 to 3.
    QWheelEvent down(QPointF(60, 50), surface.control->mapToGlobal(QPointF(60, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface.control, &down);
    QCOMPARE(surface.control->firstRow(), 3);
    // Shown row 1 is then list row 3 + 1 = 4.
    QTest::mouseClick(surface.control, Qt::LeftButton, {}, surface.rowCentre(1));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.takeFirst().at(0).toInt(), 4);

    // The last rows can be reached, and a click on the scroll bar opens nothing.
    bar->setValue(bar->maximum());
    // At the bar's maximum of 35, shown row 4 is page 35 + 4 = 39, the last one.
    QTest::mouseClick(surface.control, Qt::LeftButton, {}, surface.rowCentre(4));
    QCOMPARE(requests.takeFirst().at(0).toInt(), 39);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    QCOMPARE(requests.count(), 0);

    // A short list has no scroll bar and leaves the wheel to the page.
    Surface shortList(3, true, 5 * RowHeight);
    // Three pages fit in five rows, so the bar stays hidden.
    QVERIFY(!shortList.control->scrollBar()->isVisibleTo(shortList.control));
}

void TestContentsObjectWidget::listLeavesTheKeysToThePage()
{
    Surface surface(6, true);
    surface.widget.setFocusPolicy(Qt::StrongFocus);
    surface.widget.activateWindow();
    surface.widget.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&surface.widget));
    // Clicking a row must leave keyboard focus on the page widget, not move it to the list or its
    // scroll bar.
    QTest::mouseClick(surface.control, Qt::LeftButton, {}, surface.rowCentre(2));
    QVERIFY(surface.widget.hasFocus());
    QVERIFY(!surface.control->hasFocus());
    QVERIFY(!surface.control->scrollBar()->hasFocus());
}

QTEST_MAIN(TestContentsObjectWidget)
#include "tst_contentsobjectwidget.moc"
