// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "contents/ui/quickhelpdialog.h"
#include "contents/ui/contentspanel.h"
#include "find/ui/finddialog.h"
#include "navigation/pagecodes.h"
#include "output/rendercommand.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/buttons/specialbutton.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/pagearea.h"
#include "page/ui/pageturnpanel.h"
#include "page/ui/pagesurface.h"
#include "page/ui/specialbuttonwidget.h"
#include "shell/ui/mainwindow.h"
#include "shell/progressdisplay.h"
#include "shell/ui/pageobjectactions.h"
#include "thumbnails/ui/imageindexwindow.h"
#include "thumbnails/ui/thumbnailgridview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QLabel>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include "navigation/pagenumbertext.h"

#include "../support/examplealbumcopy.h"
#include "../support/quietstart.h"

// The window end to end: start-up with an album, turning pages through the
// idle loop, and the settings written when it closes.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensAlbumAndTurnsPagesThroughIdleLoop();
    void closingWritesSettingsWithRecentAndLastAlbum();
    void quickHelpGreetsTheReaderOnceAfterTheAlbumOpens();
    void pageKeyInTheQuickHelpTurnsThePage();
    void pageLoadingShowsItsProgress();
    void contentsPanelOpensAsLeftOrAsTheAlbumAsks_data();
    void contentsPanelOpensAsLeftOrAsTheAlbumAsks();
    void renderCommandDrawsWhatTheWindowShows();
    void mediaPageButtonsPlayAndTurnPages();
    void pageKeysWorkWhateverHasTheFocus_data();
    void pageKeysWorkWhateverHasTheFocus();
    void enterInThePageBoxGivesTheFocusBackToThePage();
    void ctrlQLeavesTheViewer();
    void ctrlFFindsTextAndOpensItsPage();
    void imageIndexListsEveryPictureAndOpensItsPage();
    void clickBeyondTheLastPageSaysSo_data();
    void clickBeyondTheLastPageSaysSo();
    void handCursorOnlyWhereAClickTurnsThePage();
    void missingOrWrongArgumentIsReportedBeforeTheOpenDialog_data();
    void missingOrWrongArgumentIsReportedBeforeTheOpenDialog();
    void wrongFileChosenKeepsTheAlbumOnDisplay_data();
    void wrongFileChosenKeepsTheAlbumOnDisplay();
    void relativePathsAreStoredAbsolute();
    void pageSizeInTheStatusBarIsTheAreaInsideTheBorder();
    void cleanupTestCase();

private:
    // Returns one window shared by the key, click and open tests. It is created and started on
    // first use, then reactivated and its message log cleared on every call, so each test sees
    // only its own messages.
    MainWindow &keysWindow();
    std::unique_ptr<MainWindow> m_keysWindow;
    // Message log of the shared window. keysWindow clears it, and the shared-window tests compare
    // against it.
    RecordingMessageService m_keysMessages;
    void waitForPage(MainWindow &window, int page);
    bool startWindow(MainWindow &window, RecordingMessageService &messages);
    // Temporary folder holding the settings files that every window of this test case reads and
    // writes.
    QTemporaryDir m_config;
    QString m_settingsFile;
    const QString m_album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
};

void TestMainWindow::initTestCase()
{
    // Test mode makes QStandardPaths use test locations, so the viewer does not touch the user's
    // real folders.
    QStandardPaths::setTestModeEnabled(true);
    // Several tests delete or pre-fill this file before starting a window, so it can describe a
    // first start or a chosen option.
    m_settingsFile = m_config.filePath("Mavo Album.ini");
    QVERIFY(QFile::exists(m_album));
}

void TestMainWindow::waitForPage(MainWindow &window, int page)
{
    // Page requests are opened by a later idle pass, not by the call itself, so the current page
    // is polled for up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(window.navigator().currentPage(), page, 5000);
    // A forward turn wipes the new page in over the old one; wait until it is over.
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<PageTurnPanel *>(), 5000);
}

// Prepares a window and starts it. The message recorder and a settings store inside m_config must
// be set before start(), because the start reads them. Returns true only if startupFinished
// arrives within 10 s.
bool TestMainWindow::startWindow(MainWindow &window, RecordingMessageService &messages)
{
    window.setMessageService(&messages);
    // Runs before the store is handed over, so the start sees the settings file as this call
    // leaves it.
    turnOffStartUpHelp(m_settingsFile);
    window.setSettingsStore(SettingsStore(m_settingsFile, m_config.filePath("Common.ini"), m_config.path()));
    QSignalSpy started(&window, &MainWindow::startupFinished);
    window.start();
    return started.wait(10000);
}

void TestMainWindow::opensAlbumAndTurnsPagesThroughIdleLoop()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    QVERIFY(window.session().isAlbumOpen());
    // The title is "Mavo Album - Example, " followed by the current page's name.
    QCOMPARE(window.windowTitle(), QStringLiteral("Mavo Album - Example, A Summer by the Sea"));

    window.loadPageByCode(PageCode::Next);
    QCOMPARE(window.pending().pendingPage, 1); // only recorded; the idle pass opens it
    waitForPage(window, 1);
    // From page 1 the next chapter is page 4.
    window.loadPageByCode(PageCode::NextChapter);
    waitForPage(window, 4);
    // Back returns to page 1, the page shown before the jump, not to page 3. So Back follows the
    // viewing history rather than page order.
    window.loadPageByCode(PageCode::Back);
    waitForPage(window, 1);
    window.loadPageByCode(PageCode::EndOfAlbum);
    // EndOfAlbum reaches page 15.
    waitForPage(window, 15); // the back cover
    QCOMPARE(window.windowTitle(), QStringLiteral("Mavo Album - Example, Back Cover"));
    QVERIFY(!window.pageArea()->size().isEmpty());
    // Any recorded message fails the test, and all texts joined by '|' are shown.
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    window.close();
}

void TestMainWindow::closingWritesSettingsWithRecentAndLastAlbum()
{
    // The file is removed so that what is read afterwards was written by this window alone.
    QFile::remove(m_settingsFile);
    {
        RecordingMessageService messages;
        MainWindow window(m_album);
        QVERIFY(startWindow(window, messages));
        window.close();
    }
    QFile file(m_settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("LastOpenedAlbum=" + m_album.toUtf8()));
    QVERIFY(text.contains("PageFlipAnimation=2")); // the album's page-turn settings become the user's
}

void TestMainWindow::quickHelpGreetsTheReaderOnceAfterTheAlbumOpens()
{
    // With no settings file the help is on, so start-up shows the quick help dialog.
    QFile::remove(m_settingsFile); // the first start: the help is on
    RecordingMessageService messages;
    MainWindow window(m_album);
    window.setMessageService(&messages);
    window.setSettingsStore(SettingsStore(m_settingsFile, m_config.filePath("Common.ini"), m_config.path()));
    // The reader unticks "Always display this information on start up" and presses Esc.
    int shown = 0;
    // Records whether the album was already open when the dialog appeared, which shows the help
    // follows the album load.
    bool albumOpenWhenShown = false;
    QTimer reader;
    reader.setInterval(20);
    // The dialog is modal and runs its own event loop, so a 20 ms timer is what can act on it. The
    // "answered" property makes each dialog be handled once, even if it is still open on the next
    // tick.
    connect(&reader, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<QuickHelpDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        ++shown;
        albumOpenWhenShown = window.session().isAlbumOpen();
        QCheckBox *box = dialog->startUpCheck();
        QVERIFY(box->isChecked());
        // The click at x = 6, half-way down, lands on the check box's indicator and unticks it.
        // Escape then closes the dialog.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    reader.start();
    QSignalSpy started(&window, &MainWindow::startupFinished);
    window.start();
    QVERIFY(started.wait(10000));
    // Exactly one greeting is expected after start-up.
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 5000);
    QVERIFY(albumOpenWhenShown);
    QVERIFY(!QApplication::activeModalWidget());
    // Later idle passes do not greet again.
    window.loadPageByCode(PageCode::Next);
    waitForPage(window, 1);
    // The 100 ms wait gives further idle passes time to show the help again, if they were going
    // to.
    QTest::qWait(100);
    QCOMPARE(shown, 1);
    window.close();
    QFile file(m_settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The unticked box is saved as ShowViewingHelp=False when the window closes.
    QVERIFY(file.readAll().contains("ShowViewingHelp=False"));
}

void TestMainWindow::pageKeyInTheQuickHelpTurnsThePage()
{
    QFile::remove(m_settingsFile); // the first start: the help is on
    RecordingMessageService messages;
    MainWindow window(m_album);
    window.setMessageService(&messages);
    window.setSettingsStore(SettingsStore(m_settingsFile, m_config.filePath("Common.ini"), m_config.path()));
    // The reader presses Page Down over the help, as over the page.
    int shown = 0;
    QTimer reader;
    reader.setInterval(20);
    connect(&reader, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<QuickHelpDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        ++shown;
        // Page Down goes to the dialog's focus widget, or to the dialog itself if none has focus.
        // The test expects the dialog closed and page 1 shown.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_PageDown);
    });
    reader.start();
    QSignalSpy started(&window, &MainWindow::startupFinished);
    window.start();
    QVERIFY(started.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 5000);
    waitForPage(window, 1);
    QVERIFY(!QApplication::activeModalWidget());
    window.close();
    // Removing the file afterwards keeps this help-on start from shaping later tests.
    QFile::remove(m_settingsFile);
}

void TestMainWindow::pageLoadingShowsItsProgress()
{
    // The reader chose the progress window in the options; the other tests' windows go without it.
    QFile::remove(m_settingsFile);
    // The guard deletes the settings file on every exit path, including a failed QVERIFY that
    // returns early.
    const auto forget = qScopeGuard([this] { QFile::remove(m_settingsFile); });
    // The temporary QSettings writes ShowDlgProgress before the window starts and reads it.
    QSettings(m_settingsFile, QSettings::IniFormat).setValue(QStringLiteral("ShowDlgProgress"), QStringLiteral("True"));
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    window.resize(1200, 800); // room on the toolbar for the bar
    // Visibility checks on the bar need the window actually exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());
    // What the reader sees while the page's objects are built.
    QList<int> percents;
    QStringList texts;
    bool barShown = false;
    // On each progress change while the bar is meant to be visible, this records the bar's value
    // and whether it shows. It also records the label text of the dlgProgress window if that
    // window is visible.
    connect(&window.controller().progress(), &ProgressDisplay::changed, this, [&] {
        const ProgressDisplay::State &state = window.controller().progress().state();
        if (!state.barVisible)
            return;
        percents.append(bar->value());
        barShown = barShown || bar->isVisibleTo(&window);
        auto *progressWindow = window.findChild<QDialog *>(QStringLiteral("dlgProgress"));
        if (progressWindow && progressWindow->isVisible()) {
            if (auto *label = progressWindow->findChild<QLabel *>())
                texts.append(label->text());
        }
    });
    QTest::keyClick(&window, Qt::Key_PageDown);
    waitForPage(window, 1);
    // More than one step must be seen, and the values may only rise. For example 10, 40, 40, 100
    // passes, but 40, 10 fails.
    QVERIFY(percents.size() > 1);
    QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
    QVERIFY(barShown);
    QVERIFY(!texts.isEmpty());
    // The first text the progress window shows is "Loading Page".
    QCOMPARE(texts.first(), QStringLiteral("Loading Page"));
    // Hidden again at the end.
    QVERIFY(!bar->isVisibleTo(&window));
    // At the end the bar is hidden again and reset to 0.
    QCOMPARE(bar->value(), 0);
    auto *progressWindow = window.findChild<QDialog *>(QStringLiteral("dlgProgress"));
    QVERIFY(progressWindow && !progressWindow->isVisible());
    window.close();
}

void TestMainWindow::contentsPanelOpensAsLeftOrAsTheAlbumAsks_data()
{
    QTest::addColumn<int>("setting");    // ContentsPanelDisplay, as the reader left it
    QTest::addColumn<int>("albumAsks");  // AlbumContentsDisplay, -1 for nothing
    QTest::addColumn<int>("shown");
    // -1 lets the reader's setting decide: 2 shows thumbnails and 1 shows the tree. The album's
    // value wins otherwise: 1 gives the tree over setting 0, and 0 hides the panel over setting 2.
    QTest::newRow("thumbnails as left") << 2 << -1 << int(ContentsPanel::Thumbnails);
    QTest::newRow("tree as left") << 1 << -1 << int(ContentsPanel::Tree);
    QTest::newRow("album asks for the tree") << 0 << 1 << int(ContentsPanel::Tree);
    QTest::newRow("album hides the panel") << 2 << 0 << int(ContentsPanel::Hidden);
}

void TestMainWindow::contentsPanelOpensAsLeftOrAsTheAlbumAsks()
{
    QFETCH(int, setting);
    QFETCH(int, albumAsks);
    QFETCH(int, shown);
    QTemporaryDir folder;
    // Copies the example album into the temporary folder with the "AlbumContentsDisplay=-1" text
    // exchanged for the row's value. An empty path means the copy failed.
    const QString album = copyExampleAlbumWith(
        folder.path(), {{"AlbumContentsDisplay=-1", "AlbumContentsDisplay=" + QByteArray::number(albumAsks)}});
    QVERIFY(!album.isEmpty());
    QFile::remove(m_settingsFile);
    const auto forget = qScopeGuard([this] { QFile::remove(m_settingsFile); });
    // The reader's setting is written before the window starts, so the start reads it.
    QSettings(m_settingsFile, QSettings::IniFormat).setValue(QStringLiteral("ContentsPanelDisplay"), setting);

    RecordingMessageService messages;
    MainWindow window(album);
    QVERIFY(startWindow(window, messages));
    // Polled, because the panel mode may be applied only after start-up has finished.
    QTRY_COMPARE(window.contentsPanel()->displayMode(), shown);
    QCOMPARE(window.contentsPanel()->isVisible(), shown != ContentsPanel::Hidden);
    window.close();
    // What was shown is what the next start shows.
    QSettings stored(m_settingsFile, QSettings::IniFormat);
    // The mode actually shown is written back as the reader's setting. So "album hides the panel"
    // stores Hidden, not the 2 it started with.
    QCOMPARE(stored.value(QStringLiteral("ContentsPanelDisplay")).toInt(), shown);
}

void TestMainWindow::renderCommandDrawsWhatTheWindowShows()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    window.loadPageByCode(3);
    waitForPage(window, 3);
    // Pending paint events are handled so the grab shows page 3 fully drawn.
    QApplication::processEvents();
    // Both images are converted to RGB32 so the comparison depends only on pixels, not on the
    // pixel format each source uses.
    const QImage shown = window.pageArea()->surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir out;
    QString errors;
    QTextStream err(&errors);
    // Renders page 3 of the same album at the surface's size into a PNG. A result of 0 means
    // success, and any error text goes to the errors string.
    QCOMPARE(RenderCommand(err).run(m_album, 3, shown.size(), out.filePath("page.png")), 0);
    const QImage rendered = QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(rendered.size(), shown.size());
    // The file render and the on-screen surface must match pixel for pixel.
    QVERIFY(rendered == shown);
    window.close();
}

void TestMainWindow::mediaPageButtonsPlayAndTurnPages()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    window.navigator().openPage(13, false, true);
    waitForPage(window, 13);
    QVERIFY(window.objectActions().media().mediaOnPage());

    MediaButtonWidget *sound = nullptr;
    const QList<MediaButtonWidget *> buttons = window.findChildren<MediaButtonWidget *>();
    // Of the media buttons on page 13, the last one of kind Sound is kept.
    for (MediaButtonWidget *button : buttons) {
        if (button->button().kind() == ObjectKind::Sound)
            sound = button;
    }
    QVERIFY(sound && sound->isVisible());
    QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.objectActions().media().activeMedia(), sound);
    // The wait ends either when the sound plays or when any message arrives. A playback failure
    // therefore stops waiting early, and the next check prints the message.
    QTRY_VERIFY_WITH_TIMEOUT(sound->status() == MediaStatus::Playing || !messages.messages().isEmpty(), 5000);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    // Stopping the sound here keeps it from playing on after the page is left.
    sound->stop();

    SpecialButtonWidget *next = nullptr;
    const QList<SpecialButtonWidget *> specials = window.findChildren<SpecialButtonWidget *>();
    for (SpecialButtonWidget *button : specials) {
        // The special button whose link goes to the next page is kept.
        if (button->button().link().type == AlbumLink::Type::NextPage)
            next = button;
    }
    QVERIFY(next && next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, 5));
    waitForPage(window, 14);
    // Page 14 has no media, so the media list is empty again.
    QVERIFY(!window.objectActions().media().mediaOnPage());
    window.close();
}

MainWindow &TestMainWindow::keysWindow()
{
    if (!m_keysWindow) {
        // Created only once. A failed start aborts the whole run, since every shared-window test
        // depends on this window.
        m_keysWindow = std::make_unique<MainWindow>(m_album);
        if (!startWindow(*m_keysWindow, m_keysMessages))
            qFatal("the window did not start");
    }
    // Other tests' windows may have taken the activation (and with it the shortcuts).
    m_keysWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(m_keysWindow.get()))
        qWarning("the window is not active");
    // Clearing here means each test counts only the messages it caused itself.
    m_keysMessages.clear();
    return *m_keysWindow;
}

void TestMainWindow::cleanupTestCase()
{
    // The shared window is closed and destroyed before the test application ends.
    if (m_keysWindow)
        m_keysWindow->close();
    m_keysWindow.reset();
}

void TestMainWindow::pageKeysWorkWhateverHasTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("boxFocused"); // else the page has the focus
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // The columns hold plain ints, so keys and modifiers are cast back to Qt types when the keys
    // are sent.
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("PgDn in the box") << int(Qt::Key_PageDown) << none << true << 0 << 1;
    QTest::newRow("Right in the box") << int(Qt::Key_Right) << none << true << 2 << 3;
    QTest::newRow("PgUp in the box") << int(Qt::Key_PageUp) << none << true << 3 << 2;
    QTest::newRow("Left on the page") << int(Qt::Key_Left) << none << false << 3 << 2;
    // From page 1 the next chapter is page 4, and from page 5 the chapter start is page 4.
    QTest::newRow("Ctrl+Right: next chapter") << int(Qt::Key_Right) << ctrl << true << 1 << 4;
    QTest::newRow("Ctrl+PgDn: next chapter") << int(Qt::Key_PageDown) << ctrl << false << 1 << 4;
    QTest::newRow("Ctrl+Left: chapter start") << int(Qt::Key_Left) << ctrl << true << 5 << 4;
    QTest::newRow("End in the box") << int(Qt::Key_End) << none << true << 2 << 15;
    QTest::newRow("Home in the box") << int(Qt::Key_Home) << none << true << 6 << 0;
    QTest::newRow("End on the page") << int(Qt::Key_End) << none << false << 0 << 15;
    QTest::newRow("Space on the page") << int(Qt::Key_Space) << none << false << 2 << 3;
    QTest::newRow("Backspace on the page") << int(Qt::Key_Backspace) << none << false << 3 << 2;
    // In the box, Space and Backspace edit text, so the page stays where it started.
    QTest::newRow("Space in the box is text") << int(Qt::Key_Space) << none << true << 2 << 2;
    QTest::newRow("Backspace in the box is text") << int(Qt::Key_Backspace) << none << true << 3 << 3;
}

void TestMainWindow::pageKeysWorkWhateverHasTheFocus()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, boxFocused);
    QFETCH(int, start);
    QFETCH(int, expected);
    MainWindow &window = keysWindow();
    auto *box = window.findChild<QLineEdit *>();
    QVERIFY(box);
    QWidget *page = window.pageArea()->surface();
    QWidget *focus = boxFocused ? static_cast<QWidget *>(box) : page;
    // Sent once to the window itself and once to the control holding the
    // focus, where the desktop delivers keys.
    for (const bool toWindow : {true, false}) {
        // Each delivery starts from the same page, so both deliveries expect the same result.
        window.navigator().openPage(start, false, true);
        waitForPage(window, start);
        focus->setFocus();
        // Polled, because a focus change may take events to settle.
        QTRY_VERIFY(focus->hasFocus());
        QWidget *receiver = toWindow ? static_cast<QWidget *>(&window) : QApplication::focusWidget();
        QVERIFY(receiver);
        QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // When no turn is expected there is nothing to wait for. The test waits 300 ms and then
        // checks that the page did not move.
        if (expected == start) {
            QTest::qWait(300); // an idle pass would have opened a page by now
            QCOMPARE(window.navigator().currentPage(), start);
        } else {
            waitForPage(window, expected);
            // The page box follows the page, in the form PageNumberText::boxText gives for that
            // number.
            QTRY_COMPARE(box->text(), PageNumberText::boxText(expected));
        }
    }
    QVERIFY2(m_keysMessages.messages().isEmpty(), qPrintable(m_keysMessages.texts().join('|')));
}

void TestMainWindow::enterInThePageBoxGivesTheFocusBackToThePage()
{
    MainWindow &window = keysWindow();
    window.navigator().openPage(0, false, true);
    waitForPage(window, 0);
    auto *box = window.findChild<QLineEdit *>();
    QWidget *page = window.pageArea()->surface();
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    // After selectAll the typed "page 5" replaces the box text. Return then opens page 5.
    QTest::keyClicks(box, QStringLiteral("page 5"));
    QTest::keyClick(box, Qt::Key_Return);
    waitForPage(window, 5);
    // Opening a page from the box hands focus back to the page surface. That is why the plain
    // Space sent to the focus widget then turns to page 6.
    QTRY_VERIFY(page->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    waitForPage(window, 6);

    // A click on the page takes the focus from the box.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // The click is made half-way across, 2 px from the top of the page surface.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, 2));
    QTRY_VERIFY(page->hasFocus());
}

void TestMainWindow::ctrlQLeavesTheViewer()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.pageArea()->surface()->hasFocus()); // the page has the focus from the start, not the box
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q hides the window.
    QTRY_VERIFY(!window.isVisible());
}

void TestMainWindow::ctrlFFindsTextAndOpensItsPage()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F creates the find dialog as a child of the window, where findChild looks for it.
    auto *dialog = window.findChild<FindDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("searchBox"));
    QVERIFY(box);
    QTest::keyClicks(box, QStringLiteral("satellite"));
    QTest::keyClick(box, Qt::Key_Return);
    auto *list = dialog->findChild<QListWidget *>();
    QVERIFY(list);
    // The search may run in the background, so the test waits up to 10 s until it has stopped and
    // shows exactly one result.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSearching() && list->count() == 1, 10000);
    const QRect row = list->visualItemRect(list->item(0));
    // A double-click arrives as a click followed by the double-click press and its release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    waitForPage(window, 11); // the night-sky story
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    window.close();
}

void TestMainWindow::imageIndexListsEveryPictureAndOpensItsPage()
{
    RecordingMessageService messages;
    MainWindow window(m_album);
    QVERIFY(startWindow(window, messages));
    QAction *command = nullptr;
    // The action is matched by its menu text with '&' mnemonic markers removed. If several match,
    // the last one found is used.
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Display Album Image Index..."))
            command = action;
    }
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    command->trigger();
    auto *index = window.findChild<ImageIndexWindow *>();
    QVERIFY(index);
    QTRY_VERIFY(index->isVisible());
    // Pages never displayed are read too: every picture of the album is listed.
    const ImageIndex &pictures = window.controller().imageIndex();
    QVERIFY(pictures.count() > 1);
    QCOMPARE(index->grid()->files().size(), pictures.count());
    // The index built when the window opens the image index is current, not stale.
    QVERIFY(!pictures.isStale());
    // The first picture that is not on the cover, double-clicked, opens its page.
    int item = -1;
    for (int n = 0; n < pictures.count() && item < 0; ++n) {
        // A page number above 0 means the picture is not on the cover, which is page 0.
        if (ImageIndex::entryPageNumber(pictures.entries().at(n)) > 0)
            item = n;
    }
    QVERIFY(item >= 0);
    const int page = ImageIndex::entryPageNumber(pictures.entries().at(item));
    ThumbnailGridView *grid = index->grid();
    QPoint point(-1, -1);
    // Scans the viewport on a 4-pixel grid from (2, 2) until a point falls inside the chosen
    // picture's cell. The outer loop stops once a point has been found.
    for (int y = 2; y < grid->viewport()->height() && point.x() < 0; y += 4) {
        for (int x = 2; x < grid->viewport()->width(); x += 4) {
            if (grid->itemAt(QPoint(x, y), true) == item) {
                point = QPoint(x, y);
                break;
            }
        }
    }
    // Fails if the cell lies outside the visible viewport.
    QVERIFY2(point.x() >= 0, "the picture's cell is on screen");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
    // The double-click must open the page the index lists for that picture.
    waitForPage(window, page);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('|')));
    window.close();
}

void TestMainWindow::clickBeyondTheLastPageSaysSo_data()
{
    QTest::addColumn<bool>("onEdge"); // else in the right tenth of the page
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("messages");
    const QStringList last{"warning: You are already at the last page of the album."};
    QTest::newRow("edge turns a middle page") << true << 3 << 4 << QStringList{};
    QTest::newRow("right tenth turns a middle page") << false << 3 << 4 << QStringList{};
    // On the last page, 15, both kinds of click stay put and give exactly this one warning.
    QTest::newRow("edge on the last page") << true << 15 << 15 << last;
    QTest::newRow("right tenth on the last page") << false << 15 << 15 << last;
}

void TestMainWindow::clickBeyondTheLastPageSaysSo()
{
    QFETCH(bool, onEdge);
    QFETCH(int, start);
    QFETCH(int, expected);
    QFETCH(QStringList, messages);
    MainWindow &window = keysWindow();
    window.navigator().openPage(start, false, true);
    waitForPage(window, start);
    QWidget *page = window.pageArea()->surface();
    if (onEdge)
        QTest::mouseClick(window.pageArea(), Qt::LeftButton, {}, window.pageArea()->layout().rightEdge.center());
    else
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 2, page->height() - 2));
    if (expected != start)
        waitForPage(window, expected);
    // The test waits up to 3 s for the expected count. The 200 ms pause after it catches any extra
    // message that arrives late.
    QTRY_COMPARE_WITH_TIMEOUT(m_keysMessages.messages().size(), qsizetype(messages.size()), 3000);
    QTest::qWait(200); // and no more than that
    QStringList lines;
    for (const auto &m : m_keysMessages.messages())
        lines << MessageService::kindName(m.kind) + QStringLiteral(": ") + m.text;
    QCOMPARE(lines, messages);
    QCOMPARE(window.navigator().currentPage(), expected);
}

void TestMainWindow::handCursorOnlyWhereAClickTurnsThePage()
{
    MainWindow &window = keysWindow();
    PageAreaView *area = window.pageArea();
    PageSurface *page = area->surface();
    // Gives the cursor of the child under the point, or of the widget itself if there is no child.
    // That is the shape a pointer there would show.
    const auto cursorAt = [](QWidget *widget, const QPoint &pos) {
        QWidget *under = widget->childAt(pos);
        return (under ? under : widget)->cursor().shape();
    };
    // The point half-way into the left border, 3 px down. The check below it needs a border wider
    // than 2 px, so that the point is inside the border and not at x = 0.
    const QPoint strip(page->leftBorderWidth() / 2, 3);
    const QPoint middle(page->width() / 2, 3);
    const QPoint edge = area->layout().rightEdge.center();
    QVERIFY(page->leftBorderWidth() > 2);

    window.navigator().openPage(0, false, true);
    waitForPage(window, 0);
    // On the cover the left strip has no page before it and shows an arrow. The right edge still
    // turns forward.
    QCOMPARE(cursorAt(page, strip), Qt::ArrowCursor); // nothing before the cover
    QCOMPARE(cursorAt(page, middle), Qt::ArrowCursor);
    QCOMPARE(cursorAt(area, edge), Qt::PointingHandCursor);

    window.navigator().openPage(3, false, true);
    waitForPage(window, 3);
    // On a middle page the left strip turns back and shows a hand.
    QCOMPARE(cursorAt(page, strip), Qt::PointingHandCursor);
    QCOMPARE(cursorAt(page, middle), Qt::ArrowCursor); // the page itself is no link
    QCOMPARE(cursorAt(area, edge), Qt::PointingHandCursor);

    window.navigator().openPage(15, false, true);
    waitForPage(window, 15);
    // On the last page the right edge leads nowhere, while the left strip still turns back.
    QCOMPARE(cursorAt(area, edge), Qt::ArrowCursor); // no next page
    QCOMPARE(cursorAt(page, strip), Qt::PointingHandCursor);
}

void TestMainWindow::missingOrWrongArgumentIsReportedBeforeTheOpenDialog_data()
{
    QTest::addColumn<QString>("name");    // created in a temporary folder unless "missing"
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message"); // "<path>" stands for the argument
    QTest::newRow("missing album") << "missing.alp" << QByteArray() << "warning: The specified Mavo Album album file could not be located!";
    QTest::newRow("missing package") << "missing.alb" << QByteArray() << "warning: The specified Mavo Album album file could not be located!";
    QTest::newRow("project file that is no album") << "notes.alp" << QByteArray("just some notes\n")
                                                   << "warning: <path> is not a valid Mavo Album album file!";
    QTest::newRow("picture given as album") << "photo.jpg" << QByteArray("\xff\xd8\xff\xe0 not really")
                                            << "warning: ";
    // A .txt list passed as an argument causes no message before the dialog.
    QTest::newRow("list file is skipped quietly") << "albums.txt" << QByteArray("a.alp\n") << "";
}

void TestMainWindow::missingOrWrongArgumentIsReportedBeforeTheOpenDialog()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Rows whose names start with "missing" get no file, so their path does not exist.
    if (!name.startsWith(QLatin1String("missing"))) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    RecordingMessageService messages;
    MainWindow window(path);
    QStringList seenByDialog;
    // The chooser is asked where the Open dialog would be shown. It copies the messages recorded
    // so far, which proves the report came first, and its empty answer cancels.
    window.setAlbumChooser([&](const QString &) {
        for (const auto &m : messages.messages())
            seenByDialog << MessageService::kindName(m.kind) + QStringLiteral(": ") + m.text;
        return QString(); // cancelled; the viewer then asks whether to close
    });
    QVERIFY(startWindow(window, messages));
    QVERIFY(!window.session().isAlbumOpen());
    // Cancelling with no album open asks to close, and the window records an exit request.
    QVERIFY(window.exitRequested());
    if (message.isEmpty()) {
        QCOMPARE(seenByDialog, QStringList());
    } else {
        QCOMPARE(seenByDialog.size(), 1);
        // "<path>" is replaced by the real path. startsWith lets extra detail follow the expected
        // text.
        QVERIFY2(seenByDialog.first().startsWith(QString(message).replace(QStringLiteral("<path>"), path)),
                 qPrintable(seenByDialog.first()));
    }
    // The close question is always the last message, after any report.
    QCOMPARE(messages.texts().last(), QStringLiteral("Are you sure you want to close Mavo Album?"));
    window.close();
}

void TestMainWindow::wrongFileChosenKeepsTheAlbumOnDisplay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing album") << "gone.alp" << QByteArray() << "The specified Mavo Album album file could not be located!";
    QTest::newRow("missing package") << "gone.alb" << QByteArray() << "The specified Mavo Album album file could not be located!";
    QTest::newRow("not an album") << "notes.alp" << QByteArray("[General]\r\nAuthor=me\r\n")
                                  << "<path> is not a valid Mavo Album album file!";
    // For a package that is not a zip, only the count of one message is checked, not its text.
    QTest::newRow("package that is no zip") << "broken.alb" << QByteArray("no zip at all") << "";
}

void TestMainWindow::wrongFileChosenKeepsTheAlbumOnDisplay()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Rows with empty contents create no file, so the chosen path is missing.
    if (!contents.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    MainWindow &window = keysWindow();
    window.navigator().openPage(3, false, true);
    waitForPage(window, 3);
    // The chooser answers with the bad path, and Ctrl+O then tries to open it over the displayed
    // album.
    window.setAlbumChooser([path](const QString &) { return path; });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier); // File > Open Album
    // Exactly one message is expected for the failed open.
    QTRY_COMPARE(m_keysMessages.messages().size(), qsizetype(1));
    if (!message.isEmpty())
        QCOMPARE(m_keysMessages.texts().first(), QString(message).replace(QStringLiteral("<path>"), path));
    // Clearing the chooser keeps later tests on the shared window from being answered with this
    // test's path.
    window.setAlbumChooser({});
    // Still the same album, still usable.
    QVERIFY(window.session().isAlbumOpen());
    QCOMPARE(window.session().albumFileName(), m_album);
    QCOMPARE(window.navigator().currentPage(), 3);
    QTest::keyClick(&window, Qt::Key_PageDown);
    waitForPage(window, 4);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("Mavo Album - Example, ")));
}

void TestMainWindow::relativePathsAreStoredAbsolute()
{
    QFile::remove(m_settingsFile);
    const QString before = QDir::currentPath();
    // Makes the album's folder the working directory, so the bare "Example.alp" argument resolves.
    QVERIFY(QDir::setCurrent(QFileInfo(m_album).absolutePath()));
    {
        RecordingMessageService messages;
        MainWindow window(QStringLiteral("Example.alp"));
        // The chooser answers with a relative "./Example.alp", which the Ctrl+O below reopens.
        window.setAlbumChooser([](const QString &) { return QStringLiteral("./Example.alp"); });
        QVERIFY(startWindow(window, messages));
        QVERIFY(window.session().isAlbumOpen());
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier); // the Open dialog answers with a relative path
        QTRY_VERIFY(window.session().isAlbumOpen());
        window.close();
    }
    // The working directory is restored before the settings are read, so other tests are
    // unaffected.
    QVERIFY(QDir::setCurrent(before));
    QString text;
    {
        QFile f(m_settingsFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(f.readAll());
    }
    const QString absolute = QFileInfo(m_album).absoluteFilePath();
    // Both entries must hold the absolute path directly followed by a newline, so a relative form
    // anywhere fails.
    QVERIFY2(text.contains(QStringLiteral("LastOpenedAlbum=") + absolute + u'\n'), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Recent1=") + absolute + u'\n'), qPrintable(text));
}

void TestMainWindow::pageSizeInTheStatusBarIsTheAreaInsideTheBorder()
{
    MainWindow &window = keysWindow();
    // Resizing and then handling events lets the page area recompute its layout before it is read.
    window.resize(1000, 800);
    QApplication::processEvents();
    const PageAreaLayout &l = window.pageArea()->layout();
    // The example album keeps 100 : 75; its page area keeps the 5-pixel
    // container border and the 8-pixel margin inside it.
    const QRect inside = l.container.adjusted(13, 13, -13, -13);
    QVERIFY2(inside.contains(l.pageArea), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(l.pageArea.x()).arg(l.pageArea.y()).arg(l.pageArea.width()).arg(l.pageArea.height())));
    // Keeping its aspect ratio, the page fills one direction fully. So it touches either the left
    // or the top of the inner rectangle.
    QVERIFY(l.pageArea.left() == inside.left() || l.pageArea.top() == inside.top());
    QString status;
    const QList<QLabel *> labels = window.statusBar()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text().contains(QLatin1String("Page Size:")))
            status = label->text();
    }
    // The status bar text must give the page area's own width and height, for example "Page Size:
    // 874 x 655".
    QVERIFY2(status.contains(QStringLiteral("Page Size: %1 x %2").arg(l.pageArea.width()).arg(l.pageArea.height())),
             qPrintable(status));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
