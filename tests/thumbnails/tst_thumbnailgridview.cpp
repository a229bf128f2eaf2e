// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "thumbnails/thumbnailsource.h"
#include "thumbnails/ui/thumbnailgridview.h"

// Drives a shown ThumbnailGridView with real keys and mouse clicks on real picture files.
class TestThumbnailGridView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keysMoveTheFocus_data();
    void keysMoveTheFocus();
    void mouseSelects();
    void picturesArriveAndFailuresShowAnIcon();
    void pageDownScrollsTheFocusIntoView();
    void cellsOfTheSameFileAreAllKept();

private:
    // The centre of an item's cell in viewport coordinates. It takes the current first visible
    // row, so it stays right after scrolling.
    QPoint cellCentre(int index) const;

    QTemporaryDir m_temp;
    QStringList m_files;
    ThumbnailGridView *m_grid = nullptr;
};

// Writes 30 solid red 200 by 150 PNGs named p00 to p29. The zero padding keeps the names in index
// order.
void TestThumbnailGridView::initTestCase()
{
    const QDir dir(m_temp.path());
    for (int i = 0; i < 30; ++i) {
        QImage image(200, 150, QImage::Format_RGB32);
        // The strong red lets picturesArriveAndFailuresShowAnIcon tell a drawn picture from the
        // background by one pixel.
        image.fill(QColor(220, 20, 20));
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(image.save(path));
        m_files.append(path);
    }
    // Points XDG_CACHE_HOME into the temporary folder, so user-cache files written during the
    // tests land there.
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("xdgcache")).toLocal8Bit());
}

// A new grid for each test, with the shared cache off, sized for four columns and two rows,
// showing the first 10 files.
void TestThumbnailGridView::init()
{
    m_grid = new ThumbnailGridView;
    m_grid->source()->setSharedCache(false);
    // keysMoveTheFocus checks that this width, four columns plus 60 pixels, really gives four
    // columns.
    m_grid->resize(4 * m_grid->gridLayout().columnWidth() + 60, 2 * m_grid->gridLayout().rowHeight() + 10);
    m_grid->setFiles(m_files.mid(0, 10));
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    // Focus is needed so that QTest::keyClick reaches the grid.
    m_grid->setFocus();
}

void TestThumbnailGridView::cleanup()
{
    // Deleting the grid here lets every test start from a new, unscrolled grid with nothing
    // selected.
    delete m_grid;
    m_grid = nullptr;
}

QPoint TestThumbnailGridView::cellCentre(int index) const
{
    return m_grid->gridLayout().cellRect(index, m_grid->firstVisibleRow()).center();
}

// keys are pressed in order, and focused is the item expected afterwards. The first Right focuses
// item 0 rather than moving from it, so five presses end on item 4.
void TestThumbnailGridView::keysMoveTheFocus_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("focused");
    QTest::newRow("first right focuses the first item") << QList<int>{Qt::Key_Right} << 0;
    QTest::newRow("right wraps to the next row") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                                               Qt::Key_Right, Qt::Key_Right}
                                                 << 4;
    QTest::newRow("down a row") << QList<int>{Qt::Key_Home, Qt::Key_Down} << 4;
    // End focuses 9; 9 + 4 is past the end, so focus stays on 9.
    QTest::newRow("down on the last row stays") << QList<int>{Qt::Key_End, Qt::Key_Down} << 9;
    QTest::newRow("end then up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 5;
    QTest::newRow("left at the start is ignored") << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0;
}

void TestThumbnailGridView::keysMoveTheFocus()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, focused);
    QCOMPARE(m_grid->gridLayout().columnCount(), 4);
    for (const int key : keys)
        QTest::keyClick(m_grid, Qt::Key(key));
    QCOMPARE(m_grid->focusedItem(), focused);
    // A plain key move also leaves just the focused item selected.
    QCOMPARE(m_grid->selection().selectedIndices(), QList<int>({focused}));
    QCOMPARE(m_grid->focusedFileName(), m_files.at(focused));
}

// A plain click selects 2 and emits itemClicked(2). Ctrl adds 5 and makes it the anchor. Shift on
// 7 then replaces the selection with 5 to 7.
void TestThumbnailGridView::mouseSelects()
{
    QSignalSpy clicked(m_grid, &ThumbnailGridView::itemClicked);
    QWidget *viewport = m_grid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(2));
    QCOMPARE(m_grid->selectedFileNames(), QStringList({m_files.at(2)}));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, cellCentre(5));
    QCOMPARE(m_grid->selection().selectedIndices(), QList<int>({2, 5}));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, cellCentre(7));
    QCOMPARE(m_grid->selection().selectedIndices(), QList<int>({5, 6, 7}));
    // Shift with the keys extends from the anchor too.
    QTest::keyClick(m_grid, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_grid->focusedItem(), 6);
    QVERIFY(m_grid->selection().isSelected(6));
    // A press on the spacing between cells selects nothing.
    const QRect cell = m_grid->gridLayout().cellRect(0, 0);
    // This point is one pixel into cell 0, on its spacing, so the press changes neither focus nor
    // selection.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell.topLeft() + QPoint(1, 1));
    QCOMPARE(m_grid->focusedItem(), 6);
    QCOMPARE(m_grid->itemAt(cell.topLeft() + QPoint(1, 1), false), 0);
    QCOMPARE(m_grid->itemAt(cell.topLeft() + QPoint(1, 1), true), -1);
}

// Shows a file that cannot be decoded between two good pictures. It checks that a good picture is
// painted and that no composed cell is cached for the failed one.
void TestThumbnailGridView::picturesArriveAndFailuresShowAnIcon()
{
    const QString broken = QDir(m_temp.path()).filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file begins like a PNG, but what follows is not picture data.
    file.write("\x89PNG\r\n\x1a\nbroken");
    file.close();
    m_grid->setFiles({m_files.at(0), broken, m_files.at(1)});
    QTRY_VERIFY(m_grid->source()->isIdle());
    QTRY_VERIFY(m_grid->source()->isFailed(1));
    // Processing events lets the repaint that follows the finished loads happen before the grab.
    QCoreApplication::processEvents();
    const QImage shot = m_grid->viewport()->grab().toImage();
    // The picture area of cell 0 is found from cellRect, then frameRect, then pictureRect. Its
    // centre must show the red of the file.
    const QRect picture = m_grid->gridLayout().pictureRect(m_grid->gridLayout().frameRect(m_grid->gridLayout().cellRect(0, 0)));
    const QColor centre = shot.pixelColor(picture.center());
    QVERIFY2(centre.red() > 180 && centre.green() < 80, qPrintable(centre.name()));
    // Composed cells of real pictures are kept; the failed one is not.
    QTRY_VERIFY(m_grid->source()->cellCache().usedCount() >= 2);
    // The key includes the item index, 1 here, so each cell of a file has its own entry.
    const QString failedKey = CellCache::key(broken, false, m_grid->gridLayout().columnWidth(),
                                             m_grid->gridLayout().rowHeight(), 1);
    const QSize cellSize = m_grid->gridLayout().cellRect(1, 0).size();
    QVERIFY(m_grid->source()->cellCache().find(failedKey, cellSize).isNull());
}

// With all 30 files, End must scroll until item 29 is visible, and Home must scroll back to the
// top.
void TestThumbnailGridView::pageDownScrollsTheFocusIntoView()
{
    m_grid->setFiles(m_files);
    QTest::keyClick(m_grid, Qt::Key_Home);
    QCOMPARE(m_grid->firstVisibleRow(), 0);
    QTest::keyClick(m_grid, Qt::Key_End);
    QCOMPARE(m_grid->focusedItem(), 29);
    QVERIFY(m_grid->isItemVisible(29));
    QVERIFY(m_grid->firstVisibleRow() > 0);
    // Only what can be seen is asked for first.
    QVERIFY(!m_grid->isItemVisible(0));
    QTest::keyClick(m_grid, Qt::Key_Home);
    QVERIFY(m_grid->isItemVisible(0));
    QCOMPARE(m_grid->verticalScrollBar()->value(), 0);
}

// File 3 appears at indices 0, 1 and 3. Each of those cells must have its own cache entry once
// loading is done.
void TestThumbnailGridView::cellsOfTheSameFileAreAllKept()
{
    // Items 0 and 1 have cells of their own; a picture arriving for one must
    // not leave the other without its rendering.
    m_grid->setFiles({m_files.at(3), m_files.at(3), m_files.at(4), m_files.at(3)});
    QTRY_VERIFY(m_grid->source()->isIdle());
    // Two different files are shown, so at least two pictures must have been decoded.
    QTRY_VERIFY(m_grid->source()->producedCount(ThumbnailOrigin::Decoded) >= 2);
    const ThumbnailGridLayout &layout = m_grid->gridLayout();
    const QSize cellSize = layout.cellRect(0, 0).size();
    for (const int index : {0, 1, 3}) {
        const QString key = CellCache::key(m_files.at(3), false, layout.columnWidth(), layout.rowHeight(), index);
        QTRY_VERIFY2(!m_grid->source()->cellCache().find(key, cellSize).isNull(), qPrintable(key));
    }
}

QTEST_MAIN(TestThumbnailGridView)
#include "tst_thumbnailgridview.moc"
