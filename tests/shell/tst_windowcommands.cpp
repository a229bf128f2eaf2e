// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "base/messageservice.h"
#include "contents/contentsmodel.h"
#include "contents/ui/contentspanel.h"
#include "page/ui/pagearea.h"
#include "page/ui/pagesurface.h"
#include "page/ui/pageturnpanel.h"
#include "shell/commandtable.h"
#include "shell/ui/mainwindow.h"
#include "thumbnails/ui/imageindexwindow.h"
#include "../support/quietstart.h"
#include "../support/examplealbumcopy.h"

namespace {

/** Closes every dialog that opens over the window and remembers what it was. */
class DialogCloser : public QObject
{
public:
    // Uses a 30 ms polling timer rather than waiting for dialog events. A dialog run with exec()
    // inside a triggered command still gets rejected from within its own nested event loop, so
    // trigger() returns and the test goes on.
    explicit DialogCloser(QWidget *window)
        : m_window(window)
    {
        m_timer.setInterval(30);
        connect(&m_timer, &QTimer::timeout, this, &DialogCloser::closeDialogs);
        m_timer.start();
    }
    // Class names are recorded in the order the dialogs were closed. resetWindow calls clear() so
    // that each test sees only the windows its own command opened.
    QStringList seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    // Scans every top-level widget on each tick. The main window and hidden widgets are skipped,
    // so a dialog that was already rejected is not recorded again on the next pass.
    void closeDialogs()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget == m_window || !widget->isVisible())
                continue;
            if (auto *dialog = qobject_cast<QDialog *>(widget)) {
                // className() gives the most-derived class name, which is what the "dialog:" rows
                // name, for example QMessageBox for About or FindDialog for Find.
                m_seen.append(QString::fromLatin1(dialog->metaObject()->className()));
                dialog->reject();
            } else if (widget->isWindow() && widget->inherits("ImageIndexWindow")) {
                m_seen.append(QStringLiteral("ImageIndexWindow"));
                widget->close();
            }
        }
    }
    QWidget *m_window;
    QTimer m_timer;
    QStringList m_seen;
};

// Returns an empty string when the file cannot be opened. Before any fake tool has run, launched()
// therefore reads "" and the contains() checks simply keep failing until the log appears.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Every command of the window, from its menu item, button or key, reaches
// its feature; the keys the window answers on release; full screen and kiosk
// mode on the real window.
class TestWindowCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandReachesItsFeature_data();
    void commandReachesItsFeature();
    void keyRunsItsCommand_data();
    void keyRunsItsCommand();
    // Qt Test runs these slots in the order they are declared. exitClosesTheWindow therefore runs
    // after every other test that uses the shared window.
    void releaseKeysChangeBarsAndFullScreen();
    void kioskModeNeedsItsPasswordToEnd();
    void albumThatHidesBarsKeepsThemHidden();
    void exitClosesTheWindow();
    void cleanupTestCase();

private:
    // Returns a bool instead of using QVERIFY itself, so the caller wraps the result in QVERIFY
    // and a failed start fails the calling test.
    bool startWindow(MainWindow &window, RecordingMessageService &messages);
    // Brings the one shared window back to a known state before each test: slideshow stopped, not
    // full screen, contents hidden, view settings reset, cover page shown, and the window active.
    void resetWindow();
    // The log that the fake xdg-open and xdg-email scripts append to. It is empty when no tool has
    // run since the last reset.
    QString launched() const { return readAll(m_tools.filePath(QStringLiteral("launched.log"))); }
    QTemporaryDir m_home;
    QTemporaryDir m_tools;
    QTemporaryDir m_config;
    // Hold the HOME and PATH values from before the test, which cleanupTestCase puts back.
    QByteArray m_oldHome;
    QByteArray m_oldPath;
    // A single window serves every test except albumThatHidesBarsKeepsThemHidden, which builds its
    // own.
    std::unique_ptr<MainWindow> m_window;
    RecordingMessageService m_messages;
    std::unique_ptr<DialogCloser> m_closer;
    // Counts calls to the album chooser stub. The stub returns an empty path, and the Open Album
    // row checks that the count rose by exactly one.
    int m_albumChoices = 0;
    QTemporaryDir m_albumFolder;
    QString m_album;
};

void TestWindowCommands::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Pictures, wallpapers and mail attachments go into a home of the test's own.
    m_oldHome = qgetenv("HOME");
    // HOME is replaced before the window is created, so the Pictures location that the bitmap row
    // writes to resolves inside m_home. The check at the Output.bmp branch relies on this.
    qputenv("HOME", m_home.path().toUtf8());
    // With both desktop variables unset, no desktop is recognised, which is why the three
    // wallpaper rows expect a message instead of a change.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    // The desktop's opener and mail composer only write down what they were asked.
    for (const char *tool : {"xdg-open", "xdg-email"}) {
        const QString path = m_tools.filePath(QString::fromLatin1(tool));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // ">>" appends, so several launches in one test all remain in the log. resetWindow deletes
        // the file between tests.
        script.write(QByteArray("#!/bin/sh\necho \"") + tool + " $*\" >> \"" + m_tools.path().toUtf8()
                     + "/launched.log\"\n");
        script.close();
        // Only the owner's execute bit is set, and that is enough for the shell lookup through
        // PATH to run the script.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    m_oldPath = qgetenv("PATH");
    // The tools directory goes first in PATH, so these scripts shadow any real xdg-open or
    // xdg-email. ':' is the Unix PATH separator.
    qputenv("PATH", m_tools.path().toUtf8() + ':' + m_oldPath);

    // A copy: printing writes page thumbnails beside the album's pages.
    m_album = copyExampleAlbum(m_albumFolder.path());
    // An empty path means the example album could not be copied, and no window should be started.
    QVERIFY(!m_album.isEmpty());
    m_window = std::make_unique<MainWindow>(m_album);
    // The stub replaces the album chooser. It only counts the call and returns an empty path, so
    // the open album stays as it is.
    m_window->setAlbumChooser([this](const QString &) {
        ++m_albumChoices;
        return QString();
    });
    QVERIFY(startWindow(*m_window, m_messages));
    m_window->resize(1000, 760);
    // The closer is given the main window so that it never closes that window, only what opens
    // over it.
    m_closer = std::make_unique<DialogCloser>(m_window.get());
}

bool TestWindowCommands::startWindow(MainWindow &window, RecordingMessageService &messages)
{
    // The message service is set before start(), so messages raised during start-up are recorded
    // too.
    window.setMessageService(&messages);
    // Start-up help is turned off in the settings file before the store is pointed at it, so no
    // help dialog interrupts the start.
    turnOffStartUpHelp(m_config.filePath("Mavo Album.ini"));
    // Both settings files live in m_config, which keeps the reader's real settings out of the
    // test.
    window.setSettingsStore(SettingsStore(m_config.filePath("Mavo Album.ini"), m_config.filePath("Common.ini"),
                                          m_config.path()));
    // The spy is created before start(), so a startupFinished emitted during start() is not
    // missed.
    QSignalSpy started(&window, &MainWindow::startupFinished);
    window.start();
    // Waits at most 10 s. Both the signal and an open album are needed for success.
    return started.wait(10000) && window.session().isAlbumOpen();
}

void TestWindowCommands::resetWindow()
{
    MainWindow &window = *m_window;
    window.controller().slideshow().stop();
    // FullScreen toggles, so it is run only while full screen is checked. Running it otherwise
    // would enter full screen.
    if (window.viewModes().isFullScreenChecked())
        window.runCommand(Command::FullScreen);
    window.runCommand(Command::HideContents);
    window.runCommand(Command::ResetViewSettings);
    // openPageNow is called only when the window is not already on the cover, page 0.
    if (window.navigator().currentPage() != 0)
        window.controller().openPageNow(0);
    // Waits until no PageTurnPanel child remains, so the next test does not start in the middle of
    // a page turn.
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<PageTurnPanel *>(), 5000);
    QTest::qWait(100); // the closer has had its turn
    // Shortcuts reach the active window only.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Records from earlier tests are dropped here, so each check sees only what its own command
    // caused.
    m_closer->clear();
    m_messages.clear();
    QFile::remove(m_tools.filePath(QStringLiteral("launched.log")));
}

void TestWindowCommands::commandReachesItsFeature_data()
{
    QTest::addColumn<int>("command");
    // dialog:CLASS, launched:TEXT, message:TEXT, hidden, or state:NAME
    QTest::addColumn<QString>("effect");
    // Adds one row. The Command is stored as an int because the column is typed int, and
    // commandReachesItsFeature converts it back.
    const auto row = [](const char *name, Command command, const char *effect) {
        QTest::newRow(name) << int(command) << QString::fromLatin1(effect);
    };
    row("Album Information", Command::AlbumInformation, "dialog:AlbumInfoDialog");
    row("Open Album", Command::OpenAlbum, "state:albumChooser");
    row("Display Shelf", Command::DisplayShelf, "dialog:ShelfWindow");
    row("Print", Command::Print, "dialog:PrintWizard");
    // A "hidden" row only checks that the action is invisible. The command is never triggered.
    row("E-mail Album (a project cannot be sent)", Command::EmailAlbum, "hidden");
    row("E-mail Current Page", Command::EmailPage, "launched:xdg-email");
    row("Options", Command::Options, "dialog:OptionsDialog");
    row("Go to next page", Command::NextPage, "state:page1");
    row("Go to page", Command::GoToPage, "dialog:PageChooserDialog");
    row("Wallpaper centred (no known desktop)", Command::WallpaperCentered, "message:wallpaper");
    row("Wallpaper tiled", Command::WallpaperTiled, "message:wallpaper");
    row("Wallpaper stretched", Command::WallpaperStretched, "message:wallpaper");
    row("Main Toolbar", Command::MainToolbar, "state:mainToolbarHidden");
    row("Menu Visible", Command::MenuVisible, "state:menuBarHidden");
    row("View Full Screen", Command::FullScreen, "state:fullScreen");
    row("Display as Slideshow", Command::Slideshow, "state:slideshow");
    row("Start slideshow button", Command::StartSlideshow, "state:slideshow");
    row("Image Index", Command::ImageIndex, "dialog:ImageIndexWindow");
    // The digit after "state:contents" is the contents panel display mode: 1 for album contents
    // and 2 for page thumbnails.
    row("Contents Panel button", Command::ContentsPanel, "state:contents1");
    row("Display Album Contents", Command::DisplayContents, "state:contents1");
    row("Display Page Thumbnails", Command::DisplayThumbnails, "state:contents2");
    row("Find", Command::Find, "dialog:FindDialog");
    row("Play Background Music (album without music)", Command::PlayMusic, "hidden");
    row("Hide the menu and toolbars", Command::HideBars, "state:barsHidden");
    row("Quick Help", Command::QuickHelp, "dialog:QuickHelpDialog");
    // The help book is installed beside the program, not beside the tests.
    row("Help", Command::Help, "message:The help file, ");
    row("Keyboard Shortcuts", Command::KeyboardShortcuts, "message:The help file, ");
    row("About", Command::About, "dialog:QMessageBox");
    row("Open the page file", Command::OpenPageFile, "launched:Example0000.pag");
    row("Render the page into Output.bmp", Command::RenderPageBitmap, "state:outputBitmap");
}

void TestWindowCommands::commandReachesItsFeature()
{
    QFETCH(int, command);
    QFETCH(QString, effect);
    resetWindow();
    MainWindow &window = *m_window;
    QAction *action = window.commandAction(Command(command));
    QVERIFY(action);
    // Hidden rows return here, before the enabled check, because a hidden action is not expected
    // to be usable.
    if (effect == QLatin1String("hidden")) {
        QVERIFY(!action->isVisible());
        return;
    }
    // The action's objectName is the failure text, which shows which command was disabled.
    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    // The count is taken before trigger(), so the albumChooser branch can require an increase of
    // exactly one.
    const int choicesBefore = m_albumChoices;
    // A command that runs a modal dialog returns only after the closer's timer has rejected that
    // dialog.
    action->trigger();

    if (effect.startsWith(QLatin1String("dialog:"))) {
        // mid(7) drops the 7-character "dialog:" prefix. For example, "dialog:FindDialog" gives
        // "FindDialog".
        const QString name = effect.mid(7);
        QTRY_VERIFY2_WITH_TIMEOUT(m_closer->seen().contains(name), qPrintable(m_closer->seen().join(u',')), 5000);
    } else if (effect.startsWith(QLatin1String("launched:"))) {
        // mid(9) drops "launched:". The failure text shows the log together with any messages, so
        // a tool that never ran can be told apart from an error message.
        QTRY_VERIFY2_WITH_TIMEOUT(launched().contains(effect.mid(9)),
                                  qPrintable(launched() + m_messages.texts().join(u'|')), 5000);
    } else if (effect.startsWith(QLatin1String("message:"))) {
        // mid(8) drops "message:". All recorded texts are joined with '|' and searched without
        // regard to letter case.
        QTRY_VERIFY2(m_messages.texts().join(u'|').contains(effect.mid(8), Qt::CaseInsensitive),
                     qPrintable(m_messages.texts().join(u'|')));
    } else if (effect == QLatin1String("state:albumChooser")) {
        QCOMPARE(m_albumChoices, choicesBefore + 1);
    } else if (effect == QLatin1String("state:page1")) {
        QTRY_COMPARE(window.navigator().currentPage(), 1);
    } else if (effect == QLatin1String("state:mainToolbarHidden")) {
        // Only the main toolbar goes away. The menu bar must still be visible, which tells this
        // command apart from HideBars.
        QVERIFY(!window.findChild<QToolBar *>(QStringLiteral("tbrMain"))->isVisible());
        QVERIFY(window.menuBar()->isVisible());
    } else if (effect == QLatin1String("state:menuBarHidden")) {
        QVERIFY(!window.menuBar()->isVisible());
        QVERIFY(window.findChild<QToolBar *>(QStringLiteral("tbrMain"))->isVisible());
    } else if (effect == QLatin1String("state:barsHidden")) {
        QVERIFY(!window.menuBar()->isVisible());
        QVERIFY(!window.findChild<QToolBar *>(QStringLiteral("tbrMain"))->isVisible());
    } else if (effect == QLatin1String("state:fullScreen")) {
        // The checked state changes at once, but the window's full-screen state may follow later,
        // hence QTRY.
        QVERIFY(window.viewModes().isFullScreenChecked());
        QTRY_VERIFY(window.isFullScreen());
        QVERIFY(!window.menuBar()->isVisible()); // no menu bar in full screen
    } else if (effect == QLatin1String("state:slideshow")) {
        // While the slideshow runs, the Stop action is shown in place of Start. This holds for
        // both slideshow rows.
        QVERIFY(window.controller().slideshow().isRunning());
        QVERIFY(window.commandAction(Command::StopSlideshow)->isVisible());
        QVERIFY(!window.commandAction(Command::StartSlideshow)->isVisible());
    } else if (effect.startsWith(QLatin1String("state:contents"))) {
        // right(1) takes the last character. For example, "state:contents2" gives 2.
        const int mode = effect.right(1).toInt();
        QCOMPARE(window.contentsPanel()->displayMode(), mode);
        QVERIFY(window.contentsPanel()->isVisible());
        QVERIFY(window.contentsPanel()->width() > 0);
        // The action for the expected mode must be the checked one.
        QVERIFY(window.commandAction(mode == 1 ? Command::DisplayContents : Command::DisplayThumbnails)->isChecked());
        // The idle pass fills the panel with the album's pages.
        QTRY_VERIFY(mode != 1 || window.contentsPanel()->contentsModel()->rowCount() > 0);
    } else if (effect == QLatin1String("state:outputBitmap")) {
        // The file is expected in the Pictures location, which lies under the fake HOME.
        const QString file = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
            + QStringLiteral("/Output.bmp");
        QVERIFY2(file.startsWith(m_home.path()), qPrintable(file));
        // Rendering hands Output.bmp to the opener, so its name in the log shows that the file was
        // written and then launched.
        QTRY_VERIFY(launched().contains(QStringLiteral("Output.bmp")));
        QImage written(file);
        QVERIFY(!written.isNull());
        // The bitmap must have the same size as the page surface it was rendered from.
        QCOMPARE(written.size(), window.pageArea()->surface()->size());
    } else {
        // Any effect string not handled above fails, so a mistyped row cannot pass unnoticed.
        QFAIL(qPrintable(QStringLiteral("unknown effect ") + effect));
    }
}

void TestWindowCommands::keyRunsItsCommand_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("command");
    // There is one row for each key binding in the command table, apart from the commands listed
    // below, which are tested elsewhere or would end the run.
    for (const KeyBinding &binding : CommandTable::keys()) {
        switch (binding.command) {
        case Command::Exit:         // closes the window: exitClosesTheWindow
        case Command::PageBackward: // the page keys have their own tests
        case Command::PageForward:
        case Command::ChapterBackward:
        case Command::ChapterForward:
        case Command::FirstPage:
        case Command::LastPage:
        case Command::Escape: // answered on release: releaseKeysChangeBarsAndFullScreen
        case Command::ToggleBars:
        case Command::FullScreen:
        case Command::Kiosk: // kioskModeNeedsItsPasswordToEnd
            continue;
        default:
            break;
        }
        // The row is named after the key's text, so a failing row shows which key it was.
        QTest::newRow(qPrintable(binding.key.toString())) << binding.key << int(binding.command);
    }
}

void TestWindowCommands::keyRunsItsCommand()
{
    QFETCH(QKeySequence, key);
    QFETCH(int, command);
    resetWindow();
    MainWindow &window = *m_window;
    // Only the first key combination of the sequence is clicked.
    const QKeyCombination combination = key[0];
    bool ran = false;
    // Some commands have no action of their own to watch (Alt+Enter is the window's), so watch what they show.
    if (QAction *action = window.commandAction(Command(command))) {
        QSignalSpy spy(action, &QAction::triggered);
        // The key goes to the page surface, so the shortcut has to reach its action from inside
        // the window.
        QTest::keyClick(window.pageArea()->surface(), combination.key(), combination.keyboardModifiers());
        // Exactly one trigger counts. A key that fired its action twice would fail as well.
        ran = spy.count() == 1;
        // For Album Information, seeing its dialog open and close also counts as the command
        // having run.
        if (!ran && Command(command) == Command::AlbumInformation)
            QTRY_VERIFY_WITH_TIMEOUT(ran = m_closer->seen().contains(QStringLiteral("AlbumInfoDialog")), 3000);
    }
    QVERIFY2(ran, qPrintable(key.toString()));
    // Gives the closer time to close whatever the key opened before the next row resets the
    // window.
    QTest::qWait(100);
}

void TestWindowCommands::releaseKeysChangeBarsAndFullScreen()
{
    resetWindow();
    MainWindow &window = *m_window;
    QWidget *surface = window.pageArea()->surface();
    auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("tbrMain"));
    // Ctrl+T hides the menu bar and every toolbar, and shows them again.
    QTest::keyClick(surface, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!window.menuBar()->isVisible());
    QVERIFY(!toolbar->isVisible());
    QTest::keyClick(surface, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.menuBar()->isVisible());
    QVERIFY(toolbar->isVisible());
    // Ctrl may come up before the T does.
    QTest::keyPress(surface, Qt::Key_T, Qt::ControlModifier);
    // Releasing Ctrl first, with T still down, must still count as Ctrl+T when T comes up.
    QTest::keyRelease(surface, Qt::Key_Control, Qt::NoModifier);
    QVERIFY(toolbar->isVisible()); // nothing happens before the key is released
    QTest::keyRelease(surface, Qt::Key_T, Qt::NoModifier);
    QVERIFY(!toolbar->isVisible());
    QTest::keyClick(surface, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(toolbar->isVisible());
    // Esc brings hidden bars back.
    window.runCommand(Command::HideBars);
    // HideBars hides the menu bar and the toolbar together, and a single Esc must bring both back.
    QTest::keyClick(surface, Qt::Key_Escape);
    QVERIFY(window.menuBar()->isVisible());
    QVERIFY(toolbar->isVisible());
    // F11, F7 and Ctrl+Enter switch full screen; Esc leaves it.
    const QList<QKeyCombination> keys = {QKeyCombination(Qt::Key_F11), QKeyCombination(Qt::Key_F7),
                                         QKeyCombination(Qt::ControlModifier, Qt::Key_Return),
                                         QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter)};
    for (const QKeyCombination key : keys) {
        QTest::keyClick(surface, key.key(), key.keyboardModifiers());
        QVERIFY2(window.viewModes().isFullScreenChecked(), qPrintable(QKeySequence(key).toString()));
        QTRY_VERIFY(window.isFullScreen());
        QVERIFY(!window.menuBar()->isVisible());
        // The Menu Visible command is disabled while in full screen.
        QVERIFY(!window.commandAction(Command::MenuVisible)->isEnabled());
        QTest::keyClick(surface, Qt::Key_Escape);
        QVERIFY(!window.viewModes().isFullScreenChecked());
        QTRY_VERIFY(!window.isFullScreen());
        QVERIFY(window.menuBar()->isVisible());
    }
    // While the slideshow runs Esc stops it and does nothing else.
    window.runCommand(Command::FullScreen);
    window.controller().slideshow().start();
    QTest::keyClick(surface, Qt::Key_Escape);
    QVERIFY(!window.controller().slideshow().isRunning());
    QVERIFY(window.viewModes().isFullScreenChecked());
    // Resets again so that the next test does not start in full screen.
    resetWindow();
}

void TestWindowCommands::kioskModeNeedsItsPasswordToEnd()
{
    resetWindow();
    MainWindow &window = *m_window;
    QWidget *surface = window.pageArea()->surface();
    QStringList answers;
    QStringList prompts;
    // The stub records each prompt and hands out the queued answers in order. It returns nullopt
    // once none are left, and that is how a cancelled prompt is simulated.
    window.setPasswordPrompt([&](const QString &, const QString &prompt, const QString &) -> std::optional<QString> {
        prompts.append(prompt);
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    });
    // Cancel in the explanation leaves kiosk mode off.
    m_messages.queueAnswer(MessageAnswer::Cancel);
    QTest::keyClick(surface, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!window.viewModes().isKiosk());
    QVERIFY(m_messages.texts().join(u'|').contains(QStringLiteral("Kiosk mode allows you")));
    QVERIFY(prompts.isEmpty());

    // OK and a password: kiosk mode, full screen, no way out through the commands.
    answers = {QStringLiteral("Secret")};
    m_messages.queueAnswer(MessageAnswer::Ok);
    QTest::keyClick(surface, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(window.viewModes().isKiosk());
    QVERIFY(window.viewModes().isFullScreenChecked());
    QTRY_VERIFY(window.isFullScreen());
    // These three commands are hidden in kiosk mode, and Exit is also disabled.
    for (Command hidden : {Command::FullScreen, Command::Exit, Command::OpenAlbum})
        QVERIFY2(!window.commandAction(hidden)->isVisible(), qPrintable(window.commandAction(hidden)->objectName()));
    QVERIFY(!window.commandAction(Command::Exit)->isEnabled());
    // Ctrl+Q does not leave the viewer in kiosk mode.
    QTest::keyClick(surface, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(window.isVisible());
    // Full screen still switches with its keys; kiosk mode stays.
    QTest::keyClick(surface, Qt::Key_F11);
    QVERIFY(!window.viewModes().isFullScreenChecked());
    QVERIFY(window.viewModes().isKiosk());
    QTest::keyClick(surface, Qt::Key_F11);
    QVERIFY(window.viewModes().isFullScreenChecked());

    // Leaving: Cancel keeps kiosk mode; a wrong password asks again; letter case does not count.
    prompts.clear();
    // With no answers the prompt returns nullopt at once, and kiosk mode stays on.
    answers.clear();
    QTest::keyClick(surface, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(window.viewModes().isKiosk());
    // "wrong" is refused and the prompt is shown again. "SECRET" is then accepted although it was
    // set as "Secret", so two prompts are expected.
    answers = {QStringLiteral("wrong"), QStringLiteral("SECRET")};
    prompts.clear();
    QTest::keyClick(surface, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(prompts.size(), 2);
    QVERIFY(!window.viewModes().isKiosk());
    QVERIFY(!window.viewModes().isFullScreenChecked());
    QTRY_VERIFY(!window.isFullScreen());
    QVERIFY(window.commandAction(Command::Exit)->isVisible());
    // An empty function is passed so that the prompt no longer refers to the local lists, which go
    // out of scope after this test.
    window.setPasswordPrompt({});
}

void TestWindowCommands::albumThatHidesBarsKeepsThemHidden()
{
    // This test builds its own folder, settings and window instead of using the shared window,
    // because the album's hide settings must be read at start.
    QTemporaryDir folder;
    // The album's own keys in its album file.
    const QString album = copyExampleAlbumWith(folder.path(), {{"AlbumHideToolbar=False", "AlbumHideToolbar=True"},
                                                               {"AlbumHideMenu=False", "AlbumHideMenu=True"},
                                                               {"AlbumHideHelp=False", "AlbumHideHelp=True"}});
    QVERIFY(!album.isEmpty());

    // The locals are declared before the window, so the window is destroyed first while the
    // messages and the album folder still exist.
    RecordingMessageService messages;
    QTemporaryDir config;
    MainWindow window(album);
    window.setMessageService(&messages);
    turnOffStartUpHelp(config.filePath("Mavo Album.ini"));
    window.setSettingsStore(SettingsStore(config.filePath("Mavo Album.ini"), config.filePath("Common.ini"),
                                          config.path()));
    QSignalSpy started(&window, &MainWindow::startupFinished);
    window.start();
    QVERIFY(started.wait(10000));
    QVERIFY(window.session().isAlbumOpen());
    // Confirms that the replaced line was read into the album record.
    QVERIFY(window.session().document().record().hideToolbar);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("tbrMain"));
    QVERIFY(!toolbar->isVisible());
    QVERIFY(!window.menuBar()->isVisible());
    // AlbumHideHelp hides the Help command as well.
    QVERIFY(!window.commandAction(Command::Help)->isVisible());
    // The reader's choices stay checked, Esc and Ctrl+T change nothing the album hides.
    QVERIFY(window.commandAction(Command::MainToolbar)->isChecked());
    QTest::keyClick(window.pageArea()->surface(), Qt::Key_Escape);
    QVERIFY(!toolbar->isVisible());
    QVERIFY(!window.menuBar()->isVisible());
    // The keys still reach the commands.
    QSignalSpy find(window.commandAction(Command::Find), &QAction::triggered);
    // Ctrl+F must still trigger Find even though the menu that holds it is hidden.
    QTest::keyClick(window.pageArea()->surface(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(find.count(), 1);
    // Gives the closer time to reject the FindDialog before the window is closed.
    QTest::qWait(100);
    window.close();
}

void TestWindowCommands::exitClosesTheWindow()
{
    resetWindow();
    QVERIFY(m_window->isVisible());
    // Alt+F4 is the Exit key, which keyRunsItsCommand skips. It runs last among the tests that use
    // the shared window.
    QTest::keyClick(m_window->pageArea()->surface(), Qt::Key_F4, Qt::AltModifier);
    // Only the visibility is checked. The window object lives on until cleanupTestCase.
    QTRY_VERIFY(!m_window->isVisible());
}

void TestWindowCommands::cleanupTestCase()
{
    // The closer goes first, so its timer stops before the window it points to is destroyed.
    m_closer.reset();
    // The window is destroyed while m_messages, which it was given, still exists. By declaration
    // order alone, m_messages would be destroyed first.
    m_window.reset();
    // HOME and PATH are restored after the window is gone.
    qputenv("HOME", m_oldHome);
    qputenv("PATH", m_oldPath);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
