// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "base/messageservice.h"
#include "navigation/launcher.h"
#include "shell/commandrules.h"
#include "shell/commandtable.h"
#include "shell/helpbook.h"
#include "shell/keyboardshortcutspage.h"

// Exercises the viewer's command layer through Qt Test: the static command table (captions, hints,
// shortcuts, key bindings, menu and toolbar placement), the CommandRules functions that turn a
// ViewState and a place into visible and enabled flags or bar visibility, the generated
// keyboard-shortcuts page, and HelpBook's search for help files. Each data-driven slot has a
// *_data twin that fills named rows, which the slot then reads with QFETCH; Command and ViewState
// are declared as metatypes here so they can be table columns. RecordingLauncher records the URLs
// HelpBook asks it to open, and RecordingMessageService is read back through texts() and
// messages(). openAlbum and writeFile supply the baseline state and fixture files that several
// slots build on.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(ViewState)

namespace {

// Launcher double that appends every openUrl target to urls and reports success for all four
// operations without doing anything else, so a test can see which address HelpBook chose.
class RecordingLauncher : public Launcher
{
public:
    // Appending keeps the calls in order; helpTopicsAndMissingHelp drains entries from either end
    // and expects the list to stay empty when nothing was opened.
    bool openUrl(const QUrl &url) override { urls.append(url); return true; }
    bool openFile(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
    bool composeMail(const QString &, const QString &, const QString &) override { return true; }
    // Public so tests can read and drain it directly.
    QList<QUrl> urls;
};

// Baseline for the rule tests: an open album that permits printing and export, with 10 pages and
// page 3 current, so both neighbours exist; the rows below treat 0 as the cover and 9 as the last
// page. All other ViewState fields keep their defaults, and each case copies this state and flips
// one or two fields.
ViewState openAlbum()
{
    ViewState s;
    s.albumOpen = true;
    s.pagePrint = true;
    s.pageExport = true;
    s.pageCount = 10;
    s.currentPage = 3;
    return s;
}

// Creates the parent folders first, because opening a QFile for writing does not create
// directories. A failed QVERIFY records a failure and returns from this helper only, so the caller
// keeps running.
void writeFile(const QString &path, const QByteArray &bytes = "<html></html>")
{
    // QFileInfo::path() is the directory part, so ".../help/index.html" creates ".../help".
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without it.
class TestCommandTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableIsCompleteAndInEnumOrder();
    void captionsHintsAndShortcuts_data();
    void captionsHintsAndShortcuts();
    void everyKeyReachesItsCommand_data();
    void everyKeyReachesItsCommand();
    void windowKeysAreNoActionShortcuts();
    void placesListOnlyKnownCommands();
    void commandRules_data();
    void commandRules();
    void bars_data();
    void bars();
    void escapeAndCtrlT_data();
    void escapeAndCtrlT();
    void goToPageAndWebSite();
    void keysPageListsEveryShortcut();
    void builtKeysPageMatchesTheTable();
    void helpTopicsAndMissingHelp();
};

// Entry i must carry enum value i, which is what lets a command's entry be found by its number.
// Every entry also needs a caption and a name that no other entry uses.
void TestCommandTable::tableIsCompleteAndInEnumOrder()
{
    const QVector<CommandInfo> &all = CommandTable::commands();
    QSet<QString> names;
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(int(all.at(i).command), i);
        // The entry's name is passed as the failure message so that a failing row can be
        // identified.
        QVERIFY2(!all.at(i).caption.isEmpty(), qPrintable(all.at(i).name));
        QVERIFY2(!names.contains(all.at(i).name), qPrintable(all.at(i).name));
        names.insert(all.at(i).name);
    }
    // Together with the per-index check, an equal size means that each value from 0 to LastPage
    // has exactly one entry and that none follow it.
    QCOMPARE(all.size(), int(Command::LastPage) + 1);
}

// Expected caption, hint and first shortcut for a sample of commands. An empty shortcut string
// means the command must have no shortcuts at all.
void TestCommandTable::captionsHintsAndShortcuts_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("open") << Command::OpenAlbum << "Open Album..." << "Open an album" << "Ctrl+O";
    QTest::newRow("shelf") << Command::DisplayShelf << "Display Shelf..."
                           << "Display the album shelf which provides quick access to your favorite albums" << "";
    QTest::newRow("info") << Command::AlbumInformation << "Album Information..." << "Display information on this album" << "";
    QTest::newRow("print") << Command::Print << "Print..." << "Print the current page or object" << "Ctrl+P";
    QTest::newRow("previous") << Command::PreviousPage << "Go to previous page"
                              << "Go to the previous page of the album (PgUp)" << "";
    QTest::newRow("next") << Command::NextPage << "Go to next page" << "Go to the next page of the album (PgDn)" << "";
    QTest::newRow("start show") << Command::StartSlideshow << "Display as Slideshow" << "Display album pages in sequence" << "";
    // The three slideshow commands share one caption and differ only in hint and shortcut, so a
    // test on caption alone could not tell them apart.
    QTest::newRow("stop show") << Command::StopSlideshow << "Display as Slideshow" << "Stops the slideshow" << "";
    QTest::newRow("slideshow") << Command::Slideshow << "Display as Slideshow" << "Display album pages in sequence" << "Alt+S";
    QTest::newRow("contents") << Command::ContentsPanel << "Display Contents Panel"
                              << "Display the album contents or page thumbnails on the left of the page" << "";
    QTest::newRow("index") << Command::ImageIndex << "Display Album Image Index..."
                           << "Display all images contained within the album" << "";
    QTest::newRow("find") << Command::Find << "Find..." << "Search for a specfic word or phrases within the album" << "Ctrl+F";
    QTest::newRow("music") << Command::PlayMusic << "Play Background Music"
                           << "Start/Stop the playback of background music for the album" << "";
    QTest::newRow("full screen") << Command::FullScreen << "View Full Screen" << "Display the album full screen" << "F11";
    // This command puts its whole text in the caption and has an empty hint.
    QTest::newRow("hide bars") << Command::HideBars << "Hide the menu and toolbars (press Esc to undo the change)" << "" << "";
    QTest::newRow("help") << Command::Help << "Help" << "Display the Help file" << "F1";
    QTest::newRow("exit") << Command::Exit << "Exit" << "Exit this program" << "Alt+F4";
    QTest::newRow("kiosk") << Command::Kiosk << "Preview album in Kiosk mode" << "" << "Ctrl+Alt+K";
    QTest::newRow("menu") << Command::MenuVisible << "Menu Visible" << "" << "";
    QTest::newRow("main bar") << Command::MainToolbar << "Main Toolbar" << "" << "";
    QTest::newRow("media bar") << Command::MultimediaToolbar << "Multimedia Toolbar" << "" << "";
    QTest::newRow("reset") << Command::ResetViewSettings << "Reset View Settings" << "" << "";
    QTest::newRow("keys") << Command::KeyboardShortcuts << "Keyboard Shortcuts" << "" << "";
    QTest::newRow("download") << Command::DownloadEditor << "Download the Mavo Album Editor..." << "" << "";
}

// Only the first shortcut is compared. QList::value(0) yields an empty QKeySequence when the list
// is empty, so a missing shortcut fails the comparison instead of reading out of range.
void TestCommandTable::captionsHintsAndShortcuts()
{
    QFETCH(Command, command);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    const CommandInfo &info = CommandTable::info(command);
    QCOMPARE(info.caption, caption);
    QCOMPARE(info.hint, hint);
    if (shortcut.isEmpty())
        QVERIFY(info.shortcuts.isEmpty());
    else
        QCOMPARE(info.shortcuts.value(0), QKeySequence(shortcut));
}

// Keys travel as the int from toCombined and are rebuilt with fromCombined in the test. FullScreen
// is reached by four combinations; keypad Enter carries KeypadModifier, which makes it a different
// combination from Ctrl+Return, so it must be listed separately.
void TestCommandTable::everyKeyReachesItsCommand_data()
{
    QTest::addColumn<int>("combined");
    QTest::addColumn<Command>("command");
    QTest::newRow("F11") << QKeyCombination(Qt::Key_F11).toCombined() << Command::FullScreen;
    QTest::newRow("F7") << QKeyCombination(Qt::Key_F7).toCombined() << Command::FullScreen;
    QTest::newRow("Ctrl+Enter") << QKeyCombination(Qt::CTRL | Qt::Key_Return).toCombined() << Command::FullScreen;
    // Key_Enter with KeypadModifier is the Enter on the number pad, as distinct from the main
    // Return key.
    QTest::newRow("Ctrl+keypad Enter") << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter).toCombined() << Command::FullScreen;
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape).toCombined() << Command::Escape;
    QTest::newRow("Ctrl+T") << QKeyCombination(Qt::CTRL | Qt::Key_T).toCombined() << Command::ToggleBars;
    QTest::newRow("Alt+Enter") << QKeyCombination(Qt::ALT | Qt::Key_Return).toCombined() << Command::AlbumInformation;
    QTest::newRow("Ctrl+Alt+K") << QKeyCombination(Qt::CTRL | Qt::ALT | Qt::Key_K).toCombined() << Command::Kiosk;
    QTest::newRow("Ctrl+O") << QKeyCombination(Qt::CTRL | Qt::Key_O).toCombined() << Command::OpenAlbum;
    QTest::newRow("Ctrl+P") << QKeyCombination(Qt::CTRL | Qt::Key_P).toCombined() << Command::Print;
    QTest::newRow("Ctrl+F") << QKeyCombination(Qt::CTRL | Qt::Key_F).toCombined() << Command::Find;
    QTest::newRow("F1") << QKeyCombination(Qt::Key_F1).toCombined() << Command::Help;
    QTest::newRow("Alt+S") << QKeyCombination(Qt::ALT | Qt::Key_S).toCombined() << Command::Slideshow;
    QTest::newRow("Alt+G") << QKeyCombination(Qt::ALT | Qt::Key_G).toCombined() << Command::GoToPage;
    QTest::newRow("Alt+F4") << QKeyCombination(Qt::ALT | Qt::Key_F4).toCombined() << Command::Exit;
    QTest::newRow("Ctrl+Alt+S") << QKeyCombination(Qt::CTRL | Qt::ALT | Qt::Key_S).toCombined() << Command::OpenPageFile;
    QTest::newRow("Shift+Ctrl+D") << QKeyCombination(Qt::SHIFT | Qt::CTRL | Qt::Key_D).toCombined() << Command::RenderPageBitmap;
    QTest::newRow("PgUp") << QKeyCombination(Qt::Key_PageUp).toCombined() << Command::PageBackward;
    QTest::newRow("Ctrl+Right") << QKeyCombination(Qt::CTRL | Qt::Key_Right).toCombined() << Command::ChapterForward;
    QTest::newRow("End") << QKeyCombination(Qt::Key_End).toCombined() << Command::LastPage;
}

void TestCommandTable::everyKeyReachesItsCommand()
{
    QFETCH(int, combined);
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    QFETCH(Command, command);
    // Wrapping the expected value in an optional lets a key with no command (nullopt) fail the
    // comparison.
    QCOMPARE(CommandTable::commandForKey(key), std::optional<Command>(command));
    // Another modifier makes another key: Alt+T is no Ctrl+T.
    const QKeyCombination other(key.keyboardModifiers() ^ Qt::ShiftModifier, key.key());
    // XOR toggles Shift alone: Ctrl+T becomes Ctrl+Shift+T, and Shift+Ctrl+D becomes Ctrl+D. The
    // toggled key may map to another command or to none, but never to the same one.
    const std::optional<Command> otherCommand = CommandTable::commandForKey(other);
    QVERIFY(!otherCommand || *otherCommand != command);
}

// actionShortcuts are the sequences attached to a command's action, while keys() lists every
// binding, including those the window handles.
void TestCommandTable::windowKeysAreNoActionShortcuts()
{
    // The window answers these itself (kiosk mode hides the full-screen command), so an
    // action firing on them too would switch twice.
    const QList<QKeySequence> fullScreen = CommandTable::actionShortcuts(Command::FullScreen);
    QVERIFY(!fullScreen.contains(QKeySequence(Qt::Key_F11)));
    QVERIFY(CommandTable::actionShortcuts(Command::Kiosk).contains(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)));
    // OpenAlbum must have exactly one action shortcut, not merely contain Ctrl+O.
    QCOMPARE(CommandTable::actionShortcuts(Command::OpenAlbum), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_O)});
    // No key belongs to two commands.
    QHash<QKeySequence, Command> owner;
    // owner remembers the command first seen for each sequence. Repeating a binding for the same
    // command passes, but a second command on the same sequence fails and reports the key text.
    for (const KeyBinding &binding : CommandTable::keys()) {
        QVERIFY2(!owner.contains(binding.key) || owner.value(binding.key) == binding.command,
                 qPrintable(binding.key.toString()));
        owner.insert(binding.key, binding.command);
    }
}

// Pins both ends of the main toolbar and the page menu, the exact order of the toolbar menu, and
// the menu-bar titles, whose & marks the mnemonic letter.
void TestCommandTable::placesListOnlyKnownCommands()
{
    QCOMPARE(CommandTable::mainToolbar().first(), Command::DisplayShelf);
    QCOMPARE(CommandTable::mainToolbar().last(), Command::Exit);
    QCOMPARE(CommandTable::pageMenu().first(), Command::PreviousPage);
    QCOMPARE(CommandTable::pageMenu().last(), Command::Exit);
    QCOMPARE(CommandTable::toolbarMenu(),
             (QVector<Command>{Command::MainToolbar, Command::MultimediaToolbar, Command::MenuVisible}));
    QStringList titles;
    for (const CommandTable::Menu &menu : CommandTable::menuBar())
        titles << menu.title;
    QCOMPARE(titles, (QStringList{"&File", "&Page", "&View", "&Help"}));
    // The kiosk command is reached by its key only.
    for (const CommandTable::Menu &menu : CommandTable::menuBar())
        QVERIFY(!menu.commands.contains(Command::Kiosk));
}

// The place column is an int cast from CommandPlace because only Command and ViewState are
// declared as metatypes. Visible and enabled are independent: for example, "previous on cover" is
// shown but disabled, and "stop button stopped" is hidden but enabled.
void TestCommandTable::commandRules_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("place");
    QTest::addColumn<ViewState>("state");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    const ViewState album = openAlbum();
    // Kiosk states also set fullScreen, so the kiosk rows cover both flags at once.
    ViewState kiosk = album;
    kiosk.kiosk = true;
    kiosk.fullScreen = true;
    ViewState fullScreen = album;
    fullScreen.fullScreen = true;
    ViewState noPrint = album;
    noPrint.pagePrint = false;
    noPrint.pageExport = false;
    ViewState cover = album;
    cover.currentPage = 0;
    ViewState last = album;
    last.currentPage = 9;
    ViewState noHelp = album;
    noHelp.hideHelp = true;
    ViewState running = album;
    running.slideshowRunning = true;
    ViewState music = album;
    music.hasMusic = true;
    music.musicTracks = 3;
    ViewState playing = music;
    playing.musicPlaying = true;
    // Derived from playing so that only the track count differs; skipping is offered with 3 tracks
    // but not with 1.
    ViewState oneTrack = playing;
    oneTrack.musicTracks = 1;
    ViewState media = album;
    media.mediaOnPage = true;
    ViewState barsHidden = album;
    barsHidden.mainToolbarChecked = false;
    ViewState hiddenByAlbum = album;
    hiddenByAlbum.hideToolbar = true;
    ViewState noShelf = album;
    noShelf.shelfAvailable = false;
    ViewState branded = album;
    branded.companyUrl = QStringLiteral("https://example.org/");
    branded.companyName = QStringLiteral("Example");
    ViewState brandedNoExtras = branded;
    brandedNoExtras.disableExtraMenu = true;
    ViewState noOptions = album;
    noOptions.disableOptions = true;
    ViewState package = album;
    package.albumFromPackage = true;
    // A default ViewState has no album open; the "without album" rows use it.
    ViewState none;

    const int menu = int(CommandPlace::MenuBar);
    const int bar = int(CommandPlace::MainToolbar);
    const int popup = int(CommandPlace::PageMenu);
    // Keeps each case on one line, with the fields in column order.
    auto row = [&](const char *name, Command c, int place, const ViewState &s, bool visible, bool enabled) {
        QTest::newRow(name) << c << place << s << visible << enabled;
    };
    // Exit sits in the menu bar while windowed. In the page menu it appears only in full screen,
    // where kiosk mode shows it disabled, and kiosk mode hides it from the menu bar entirely.
    row("exit", Command::Exit, menu, album, true, true);
    row("exit in kiosk", Command::Exit, menu, kiosk, false, false);
    row("exit in page menu, windowed", Command::Exit, popup, album, false, true);
    row("exit in page menu, full screen", Command::Exit, popup, fullScreen, true, true);
    row("exit in page menu, kiosk", Command::Exit, popup, kiosk, true, false);
    row("open", Command::OpenAlbum, bar, album, true, true);
    row("open in kiosk", Command::OpenAlbum, popup, kiosk, false, false);
    row("print allowed", Command::Print, bar, album, true, true);
    row("print refused", Command::Print, menu, noPrint, false, false);
    row("print without album", Command::Print, menu, none, false, false);
    row("wallpaper allowed", Command::WallpaperTiled, popup, album, true, true);
    row("wallpaper refused", Command::WallpaperTiled, popup, noPrint, false, false);
    row("e-mail page refused", Command::EmailPage, menu, noPrint, false, false);
    // Mailing the whole album is offered only when the album came from a package.
    row("e-mail album of a project", Command::EmailAlbum, menu, album, false, false);
    row("e-mail album of a package", Command::EmailAlbum, menu, package, true, true);
    row("previous on cover", Command::PreviousPage, bar, cover, true, false);
    row("cover on cover", Command::CoverPage, menu, cover, true, false);
    row("previous inside", Command::PreviousPage, bar, album, true, true);
    row("next inside", Command::NextPage, bar, album, true, true);
    row("next on last", Command::NextPage, bar, last, true, false);
    row("next without album", Command::NextPage, bar, none, true, false);
    // The start and stop buttons swap visibility with slideshowRunning, and both stay enabled in
    // either state.
    row("start button stopped", Command::StartSlideshow, bar, album, true, true);
    row("stop button stopped", Command::StopSlideshow, bar, album, false, true);
    row("start button running", Command::StartSlideshow, bar, running, false, true);
    row("stop button running", Command::StopSlideshow, bar, running, true, true);
    row("music button without music", Command::PlayMusic, bar, album, false, false);
    row("music button with music", Command::PlayMusic, bar, playing, true, true);
    // The play and stop menu items swap with musicPlaying, and each is hidden and disabled while
    // the other applies. The toolbar button instead stays visible whenever music is present.
    row("play item while stopped", Command::PlayMusic, menu, music, true, true);
    row("play item while playing", Command::PlayMusic, menu, playing, false, false);
    row("stop item while playing", Command::StopMusic, menu, playing, true, true);
    row("stop item while stopped", Command::StopMusic, menu, music, false, false);
    row("skip with tracks", Command::SkipMusicTrack, menu, playing, true, true);
    row("skip with one track", Command::SkipMusicTrack, menu, oneTrack, false, false);
    row("full screen", Command::FullScreen, bar, album, true, true);
    row("full screen in kiosk", Command::FullScreen, popup, kiosk, false, false);
    // The multimedia toolbar command is always listed but is enabled only when the page has media.
    row("media bar command without media", Command::MultimediaToolbar, menu, album, true, false);
    row("media bar command with media", Command::MultimediaToolbar, menu, media, true, true);
    row("menu command in full screen", Command::MenuVisible, popup, fullScreen, true, false);
    // Reset is offered only when the main toolbar is unchecked or the album hides the toolbars.
    row("reset with main toolbar", Command::ResetViewSettings, popup, album, false, false);
    row("reset without main toolbar", Command::ResetViewSettings, popup, barsHidden, true, true);
    row("reset when the album hides bars", Command::ResetViewSettings, popup, hiddenByAlbum, true, true);
    row("help", Command::Help, bar, album, true, true);
    row("help hidden by album", Command::Help, bar, noHelp, false, false);
    // A missing shelf hides the shelf button on the main toolbar but still leaves the command in
    // the page menu.
    row("shelf without a shelf", Command::DisplayShelf, bar, noShelf, false, true);
    row("shelf in page menu", Command::DisplayShelf, popup, noShelf, true, true);
    row("web site of a branded viewer", Command::WebSite, menu, branded, true, true);
    row("download of a branded viewer", Command::DownloadEditor, menu, branded, true, true);
    row("download without extra menu", Command::DownloadEditor, menu, brandedNoExtras, false, false);
    row("download unbranded", Command::DownloadEditor, menu, album, false, false);
    row("quick help without extra menu", Command::QuickHelp, menu, brandedNoExtras, false, false);
    row("options", Command::Options, menu, album, true, true);
    row("options disabled", Command::Options, menu, noOptions, false, false);
    // Kiosk is enabled but never shown in a menu, consistent with placesListOnlyKnownCommands.
    row("kiosk in no menu", Command::Kiosk, menu, album, false, true);
    row("find without album", Command::Find, bar, none, true, false);
}

void TestCommandTable::commandRules()
{
    QFETCH(Command, command);
    QFETCH(int, place);
    QFETCH(ViewState, state);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // The place argument is converted back from the int column, so the same command can be checked
    // once per place.
    const CommandState got = CommandRules::commandState(command, state, CommandPlace(place));
    QCOMPARE(got.visible, visible);
    QCOMPARE(got.enabled, enabled);
}

// Rows build on one another: s gains mediaOnPage at 349 and multimediaToolbarChecked at 351, and
// every later state is copied from that point, so the media bar is both wanted and possible unless
// a row turns it off.
void TestCommandTable::bars_data()
{
    QTest::addColumn<ViewState>("state");
    QTest::addColumn<bool>("menuBar");
    QTest::addColumn<bool>("mainToolbar");
    QTest::addColumn<bool>("multimediaToolbar");
    QTest::addColumn<bool>("helpMenu");
    QTest::addColumn<bool>("hints");

    ViewState s = openAlbum();
    // The multimedia bar stays hidden here because the page has no media, and again after 349
    // until the reader checks it.
    QTest::newRow("normal") << s << true << true << false << true << true;
    s.mediaOnPage = true;
    QTest::newRow("media, bar not wanted") << s << true << true << false << true << true;
    s.multimediaToolbarChecked = true;
    QTest::newRow("media, bar wanted") << s << true << true << true << true << true;
    ViewState noMedia = s;
    noMedia.mediaOnPage = false;
    QTest::newRow("bar wanted, no media") << noMedia << true << true << false << true << true;
    ViewState hidden = s;
    hidden.hideToolbar = true;
    QTest::newRow("album hides toolbars") << hidden << true << false << false << true << true;
    ViewState noMenu = s;
    noMenu.hideMenu = true;
    noMenu.hideHelp = true;
    noMenu.hideHints = true;
    // Album flags hide the menu bar, the help menu and the hints, while the toolbars stay up.
    QTest::newRow("album hides menu, help, hints") << noMenu << false << true << true << false << false;
    ViewState full = s;
    full.fullScreen = true;
    // Full screen drops the menu bar but keeps both toolbars; kiosk behaves the same way.
    QTest::newRow("full screen") << full << false << true << true << true << true;
    ViewState kiosk = full;
    kiosk.kiosk = true;
    QTest::newRow("kiosk") << kiosk << false << true << true << true << true;
    ViewState barsOff = s;
    barsOff.menuChecked = false;
    barsOff.mainToolbarChecked = false;
    barsOff.multimediaToolbarChecked = false;
    QTest::newRow("reader hid all") << barsOff << false << false << false << true << true;
}

void TestCommandTable::bars()
{
    QFETCH(ViewState, state);
    QFETCH(bool, menuBar);
    QFETCH(bool, mainToolbar);
    QFETCH(bool, multimediaToolbar);
    QFETCH(bool, helpMenu);
    QFETCH(bool, hints);
    // Beyond the row values, the status bar must be hidden in every row, the multimedia command
    // enabled exactly when the page has media, and the menu command disabled in full screen,
    // matching "menu command in full screen".
    const BarState bars = CommandRules::barState(state);
    QCOMPARE(bars.menuBar, menuBar);
    QCOMPARE(bars.mainToolbar, mainToolbar);
    QCOMPARE(bars.multimediaToolbar, multimediaToolbar);
    QCOMPARE(bars.helpMenu, helpMenu);
    QCOMPARE(bars.hints, hints);
    QVERIFY(!bars.statusBar);
    QCOMPARE(bars.multimediaCommandEnabled, state.mediaOnPage);
    QCOMPARE(bars.menuCommandEnabled, !state.fullScreen);
}

// Escape handling has a precedence: a running slideshow is stopped first, even in full screen;
// otherwise full screen is left; a windowed view brings the bars back.
void TestCommandTable::escapeAndCtrlT_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("effect");
    QTest::newRow("slideshow, full screen") << true << true << int(EscapeEffect::StopSlideshow);
    QTest::newRow("full screen") << false << true << int(EscapeEffect::LeaveFullScreen);
    QTest::newRow("windowed") << false << false << int(EscapeEffect::ShowBars);
}

void TestCommandTable::escapeAndCtrlT()
{
    QFETCH(bool, running);
    QFETCH(bool, fullScreen);
    QFETCH(int, effect);
    ViewState s = openAlbum();
    s.slideshowRunning = running;
    s.fullScreen = fullScreen;
    // The effect is compared as an int because the column holds the cast value.
    QCOMPARE(int(CommandRules::escapeEffect(s)), effect);
    // Ctrl+T follows the main toolbar's checked flag, whatever the menu's.
    s.menuChecked = false;
    // barsAfterToggle gives the bars' state after the toggle. With the main toolbar checked it
    // returns false even though the menu is unchecked, and with the toolbar unchecked it returns
    // true.
    QVERIFY(!CommandRules::barsAfterToggle(s));
    s.mainToolbarChecked = false;
    QVERIFY(CommandRules::barsAfterToggle(s));
}

void TestCommandTable::goToPageAndWebSite()
{
    // Up to 140 pages the go-to-page command is offered as a submenu; from 141 pages it is not.
    QVERIFY(CommandRules::goToPageAsSubmenu(140));
    QVERIFY(!CommandRules::goToPageAsSubmenu(141));
    ViewState s;
    // Without a company name the caption falls back to a fixed default.
    QCOMPARE(CommandRules::webSiteCaption(s), QStringLiteral("Branot Web Site..."));
    s.companyName = QStringLiteral("Acme");
    s.companyUrl = QStringLiteral("https://acme.example/");
    // Once a company is set, its name is placed in the caption and its address is returned
    // unchanged as the URL.
    QCOMPARE(CommandRules::webSiteCaption(s), QStringLiteral("Go to the Acme Web Site"));
    QCOMPARE(CommandRules::webSiteUrl(s), QStringLiteral("https://acme.example/"));
}

void TestCommandTable::keysPageListsEveryShortcut()
{
    // Each binding from keys() and each shortcut of each command must appear as <kbd>text</kbd>,
    // with the text escaped for HTML the same way the page escapes it.
    const QString page = KeyboardShortcutsPage::html();
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    for (const KeyBinding &binding : CommandTable::keys()) {
        const QString text = QStringLiteral("<kbd>%1</kbd>").arg(KeyboardShortcutsPage::keyText(binding.key).toHtmlEscaped());
        QVERIFY2(page.contains(text), qPrintable(text));
    }
    for (const CommandInfo &command : CommandTable::commands()) {
        for (const QKeySequence &key : command.shortcuts) {
            const QString text = QStringLiteral("<kbd>%1</kbd>").arg(KeyboardShortcutsPage::keyText(key).toHtmlEscaped());
            QVERIFY2(page.contains(text), qPrintable(command.name + u' ' + text));
        }
    }
    // keyText names Return "Enter" and writes Ctrl before Alt.
    QCOMPARE(KeyboardShortcutsPage::keyText(QKeySequence(Qt::CTRL | Qt::Key_Return)), QStringLiteral("Ctrl+Enter"));
    QCOMPARE(KeyboardShortcutsPage::keyText(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)), QStringLiteral("Ctrl+Alt+K"));
}

void TestCommandTable::builtKeysPageMatchesTheTable()
{
    // The folder comes from a build-time macro. If the generated pages are absent the test is
    // skipped rather than failed.
    QFile built(QStringLiteral(MAVO_BUILT_HELP_DIR "/keys.html"));
    if (!built.open(QIODevice::ReadOnly))
        QSKIP("the help pages are not built");
    // The built page must match the freshly generated HTML exactly, so a table change that is not
    // followed by a rebuild of the help pages fails here.
    QCOMPARE(QString::fromUtf8(built.readAll()), KeyboardShortcutsPage::html());
    QVERIFY(QFileInfo::exists(QStringLiteral(MAVO_BUILT_HELP_DIR "/index.html")));
}

void TestCommandTable::helpTopicsAndMissingHelp()
{
    // Layout under the temporary folder: dir/bin plays the program folder, and help is sought
    // beside it or in dir/share/.../help.
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(app);
    RecordingLauncher launcher;
    RecordingMessageService messages;
    // With no help folder at either place, indexFile is empty, opening a topic returns false,
    // exactly one warning naming app/help/index.html is posted, and no URL is opened.
    const HelpBook missing(app);
    QVERIFY(missing.indexFile().isEmpty());
    QVERIFY(!missing.open(QStringLiteral("index4.htm"), launcher, messages, QStringLiteral("Mavo Album Viewer")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The help file, %1/help/index.html, cannot be found.  Please "
                                                          "reinstall Mavo Album Viewer.").arg(app)});
    QCOMPARE(messages.messages().first().kind, MessageKind::Warning);
    QVERIFY(launcher.urls.isEmpty());
    // A web-address topic needs no help folder.
    QVERIFY(missing.open(QStringLiteral("HTTP://example.org/help"), launcher, messages, QString()));
    QCOMPARE(launcher.urls.takeFirst(), QUrl(QStringLiteral("HTTP://example.org/help")));

    // An installed viewer finds its help in the data folder beside bin.
    const QString installed = dir.filePath(QStringLiteral("share/mavoview/help/"));
    writeFile(installed + QStringLiteral("index.html"));
    writeFile(installed + QStringLiteral("keys.html"));
    writeFile(installed + QStringLiteral("options.html"));
    const HelpBook book(app);
    // Canonical paths are compared so that equivalent spellings of the same file, such as one that
    // passes through bin/.., still match.
    QCOMPARE(QFileInfo(book.indexFile()).canonicalFilePath(), QFileInfo(installed + "index.html").canonicalFilePath());
    // Old-style topic names map to a page plus a fragment. An empty topic and an unknown one both
    // fall back to index.html with no fragment.
    const struct {
        const char *topic;
        const char *page;
        const char *section;
    } topics[] = {{"index4.htm", "keys.html", ""},   {"index42.htm", "options.html", "viewing"},
                  {"index43.htm", "options.html", "other"}, {"", "index.html", ""},
                  {"index99.htm", "index.html", ""}};
    for (const auto &t : topics) {
        QVERIFY(book.open(QLatin1String(t.topic), launcher, messages, QString()));
        // takeLast takes the URL this open just produced, so the list is drained as the loop goes.
        const QUrl url = launcher.urls.takeLast();
        QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), QLatin1String(t.page));
        QCOMPARE(url.fragment(), QLatin1String(t.section));
    }
    // A copy beside the program comes first.
    writeFile(app + QStringLiteral("/help/index.html"));
    QCOMPARE(HelpBook(app).indexFile(), app + QStringLiteral("/help/index.html"));
}

// QTEST_MAIN generates main(), which runs every slot. The .moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
