// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "base/messageservice.h"
#include "storage/pagelist.h"
#include "thumbnails/thumbnailsource.h"
#include "thumbnails/ui/imageindexwindow.h"
#include "thumbnails/ui/thumbnailgridview.h"

class TestImageIndexWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void statusAndButtonsFollowTheSelection();
    void goToPageOpensThePictureOfTheFocusedItem();
    void keysCloseAndRefresh();
    void displayStylesAreOffered();
    void emptyAlbumAndMissingFolder();
    void folderOfPictures();
    void folderPaneShowsAnotherFolder();

private:
    QToolButton *buttonOf(const QString &text) const;
    void clickItem(int index);

    // Holds the album page files and the pictures that initTestCase writes once for the whole run,
    // so every test reads the same three pictures.
    QTemporaryDir m_temp;
    QString m_folder;
    // Built once in initTestCase and shown again in each fresh window by init, so no test changes
    // it.
    ImageIndex m_index;
    // Records the messages the window reports; init clears it so each test sees only its own
    // messages.
    RecordingMessageService m_messages;
    // Owned by the test: init creates a new window before each test and cleanup deletes it, so no
    // state passes from one test to the next.
    ImageIndexWindow *m_window = nullptr;
};

void TestImageIndexWindow::initTestCase()
{
    // The trailing slash lets the file names below be joined to the folder by plain concatenation.
    m_folder = m_temp.path() + QLatin1Char('/');
    // Points the XDG cache location into the temporary folder before any window exists, so cache
    // files written during the run stay inside that folder.
    qputenv("XDG_CACHE_HOME", (m_folder + QStringLiteral("xdgcache")).toLocal8Bit());
    QStringList lines;
    for (int page = 0; page < 3; ++page) {
        QFile file(m_folder + QStringLiteral("p%1.pag").arg(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each page names its picture under a different folder, "C:\Old\picN.jpg"; the preview
        // test expects that name to come back as the picN.jpg saved in m_folder, which is the
        // folder handed to FileResolver.
        file.write("[PageInfo]\r\nItems=1\r\n[Item_1]\r\nItemType=Image\r\nFileName=C:\\Old\\pic"
                   + QByteArray::number(page) + ".jpg\r\n");
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(m_folder + QStringLiteral("pic%1.jpg").arg(page)));
        // Each album line wraps the full page path in braces after the "[Album Page] " tag.
        lines.append(QStringLiteral("[Album Page] {") + m_folder + QStringLiteral("p%1.pag}").arg(page));
    }
    PageList pages;
    pages.setLines(lines);
    // Three pages with one image each must give an index of three entries, matching the status
    // text the tests expect.
    QVERIFY(m_index.generate(pages, m_folder, false, 0));
    QCOMPARE(m_index.count(), 3);
}

void TestImageIndexWindow::init()
{
    m_messages.clear();
    m_window = new ImageIndexWindow(&m_messages);
    // Called before showAlbumIndex, so this setting is already in place when the first thumbnails
    // of the window load.
    m_window->grid()->source()->setSharedCache(false);
    m_window->showAlbumIndex(m_index, FileResolver(m_folder));
    m_window->show();
    // Waits until the window is on screen, so later mouse clicks hit a laid-out viewport.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestImageIndexWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

// Matches a button by the text of its default action if it has one, and by its own text otherwise.
// It returns the first match in findChildren order, or nullptr when nothing matches, so callers
// check the result before use.
QToolButton *TestImageIndexWindow::buttonOf(const QString &text) const
{
    const QList<QToolButton *> buttons = m_window->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
        if (!button->defaultAction() && button->text() == text)
            return button;
    }
    return nullptr;
}

void TestImageIndexWindow::clickItem(int index)
{
    ThumbnailGridView *grid = m_window->grid();
    // Clicks the centre of cell index, counted from the row that is currently first visible, so
    // the index is relative to the top of the visible grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->gridLayout().cellRect(index, grid->firstVisibleRow()).center());
}

void TestImageIndexWindow::statusAndButtonsFollowTheSelection()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Image Index"));
    QCOMPARE(m_window->statusText(), QStringLiteral(" Album contains 3 images"));
    QToolButton *goTo = buttonOf(QStringLiteral("Go to Page"));
    QToolButton *preview = buttonOf(QStringLiteral("Preview"));
    QVERIFY(goTo && preview);
    // Nothing is selected when the window opens, so both actions start disabled.
    QVERIFY(!goTo->isEnabled());
    QVERIFY(!preview->isEnabled());
    // E-mail is not offered until sharing exists.
    QVERIFY(!buttonOf(QStringLiteral("E-mail")) || !buttonOf(QStringLiteral("E-mail"))->isVisible());
    clickItem(1);
    QVERIFY(goTo->isEnabled());
    QVERIFY(preview->isEnabled());
    QSignalSpy previewed(m_window, &ImageIndexWindow::previewRequested);
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(previewed.size(), 1);
    // Preview sends the resolved path of the clicked item, which is pic1.jpg in m_folder, not the
    // old path stored in the page.
    QCOMPARE(previewed.at(0).at(0).toString(), m_folder + QStringLiteral("pic1.jpg"));
}

void TestImageIndexWindow::goToPageOpensThePictureOfTheFocusedItem()
{
    QSignalSpy pages(m_window, &ImageIndexWindow::pageRequested);
    clickItem(2);
    QTest::mouseClick(buttonOf(QStringLiteral("Go to Page")), Qt::LeftButton);
    QCOMPARE(pages.size(), 1);
    // The clicked item 2 is sent as page 2; a double click on cell 1 of row 0 then asks for page 1
    // without pressing the button.
    QCOMPARE(pages.at(0).at(0).toInt(), 2);
    ThumbnailGridView *grid = m_window->grid();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                       grid->gridLayout().cellRect(1, 0).center());
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(1).at(0).toInt(), 1);
    // Neither path reports a message.
    QVERIFY(m_messages.messages().isEmpty());
}

void TestImageIndexWindow::keysCloseAndRefresh()
{
    QSignalSpy refresh(m_window, &ImageIndexWindow::refreshRequested);
    QSignalSpy closing(m_window, &ImageIndexWindow::closing);
    QSignalSpy pages(m_window, &ImageIndexWindow::pageRequested);
    clickItem(0);
    // Delete on the grid neither removes a file nor asks for a page: all three files remain.
    QTest::keyClick(m_window->grid(), Qt::Key_Delete);
    QCOMPARE(m_window->grid()->files().size(), 3);
    QCOMPARE(pages.size(), 0);
    QTest::keyClick(m_window->grid(), Qt::Key_F5);
    QCOMPARE(refresh.size(), 1);
    QTest::keyClick(m_window->grid(), Qt::Key_F4);
    QCOMPARE(closing.size(), 1);
    // F4 sends closing and hides the window; cleanup still deletes the hidden window.
    QVERIFY(!m_window->isVisible());
}

void TestImageIndexWindow::displayStylesAreOffered()
{
    QSignalSpy changed(m_window, &ImageIndexWindow::displayModeChanged);
    // The trailing space is part of the button text, so buttonOf needs it for an exact match.
    QToolButton *display = buttonOf(QStringLiteral("File Display "));
    QVERIFY(display && display->menu());
    QStringList texts;
    for (QAction *action : display->menu()->actions())
        texts.append(action->text());
    QCOMPARE(texts, QStringList({QStringLiteral("Thumbnails"), QStringLiteral("Small Thumbs"),
                                 QStringLiteral("Filenames"), QStringLiteral("Images")}));
    // The third entry, "Filenames", reports mode 0 and the Icon layout, so a menu position is not
    // the same as a mode number.
    display->menu()->actions().at(2)->trigger();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 0);
    QCOMPARE(m_window->displayMode(), 0);
    QCOMPARE(m_window->grid()->gridLayout().display(), ThumbnailDisplay::Icon);
    // Setting mode 3 from code also checks the fourth menu entry and puts both the layout and the
    // source into image mode.
    m_window->setDisplayMode(3);
    QVERIFY(display->menu()->actions().at(3)->isChecked());
    QCOMPARE(m_window->grid()->gridLayout().display(), ThumbnailDisplay::Image);
    QVERIFY(m_window->grid()->source()->imageMode());
}

void TestImageIndexWindow::emptyAlbumAndMissingFolder()
{
    // An empty index still shows an album status, with a count of 0.
    m_window->showAlbumIndex(ImageIndex(), FileResolver(m_folder));
    QCOMPARE(m_window->statusText(), QStringLiteral(" Album contains 0 images"));
    // A missing folder makes showFolder return false and report exactly one message that names the
    // path.
    QVERIFY(!m_window->showFolder(m_folder + QStringLiteral("gone"), true));
    QCOMPARE(m_messages.texts(), QStringList({QStringLiteral("Error setting folder to ") + m_folder
                                              + QStringLiteral("gone")}));
}

void TestImageIndexWindow::folderOfPictures()
{
    // MAVO_CORPUS_DIR comes from the build; without the photos folder the test is skipped instead
    // of failing.
    const QString photos = QStringLiteral(MAVO_CORPUS_DIR) + QStringLiteral("/photos");
    if (!QDir(photos).exists())
        QSKIP("corpus photos absent");
    QVERIFY(m_window->showFolder(photos, true));
    // Only files ending in .jpg or .JPG are counted for the comparison with the grid.
    QCOMPARE(m_window->grid()->files().size(),
             QDir(photos).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files).size());
    // Going to a page only applies to an album, so the button is hidden while a folder is shown;
    // QTRY_VERIFY lets the event loop run until it is.
    QTRY_VERIFY(!buttonOf(QStringLiteral("Go to Page"))->isVisible());
    // Allows up to 60 seconds for all thumbnails of the folder to finish loading before the loader
    // state is checked.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->grid()->source()->isIdle(), 60000);
    QVERIFY(m_window->grid()->source()->loaderState().isEmpty());
}

void TestImageIndexWindow::folderPaneShowsAnotherFolder()
{
    QTreeView *pane = m_window->findChild<QTreeView *>(QStringLiteral("FolderPane"));
    QVERIFY(pane);
    QVERIFY(!pane->isVisible());
    // A width of -1 stands for a hidden pane, both when read and when set.
    QCOMPARE(m_window->folderPaneWidth(), -1);
    m_window->setFolderPaneWidth(150);
    QVERIFY(pane->isVisible());
    QVERIFY(m_window->folderPaneWidth() > 0);

    QTemporaryDir other;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(other.path() + QStringLiteral("/only.png")));
    QSignalSpy chosen(m_window, &ImageIndexWindow::folderChosen);
    // The pane is pointed at the new folder first; Return on the focused pane then chooses it,
    // which sends folderChosen and fills the grid from that folder.
    m_window->setFolderPaneFolder(other.path());
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), other.path());
    QCOMPARE(m_window->grid()->files(), QStringList({other.path() + QStringLiteral("/only.png")}));
    // A folder status reads "Folder contains", while an album status reads "Album contains".
    QCOMPARE(m_window->statusText(), QStringLiteral(" Folder contains 1 images"));
    // Back to the album's pictures.
    QToolButton *album = buttonOf(QStringLiteral("Album Images"));
    QVERIFY(album);
    // The button that returns to the album shows once a folder is on display.
    QTRY_VERIFY(album->isVisible());
    QTest::mouseClick(album, Qt::LeftButton);
    QCOMPARE(m_window->statusText(), QStringLiteral(" Album contains 3 images"));
    // Setting -1 hides the pane again.
    m_window->setFolderPaneWidth(-1);
    QVERIFY(!pane->isVisible());
}

QTEST_MAIN(TestImageIndexWindow)
#include "tst_imageindexwindow.moc"
