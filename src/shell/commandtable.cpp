// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandtable.h"

#include <QHash>

namespace CommandTable {

namespace {

using Keys = QList<QKeySequence>;

// Wraps one key combination into a one-chord sequence; commandForKey compares only such sequences.
QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// The rows must stay in the order of the Command enum, because info() indexes this vector by the
// enum value. A new command therefore needs its row at the matching position. Each row gives the
// command, an identifier string, the caption, the tip (empty for none), the shortcuts and a
// trailing flag.
QVector<CommandInfo> buildCommands()
{
    // Turns each UTF-8 literal into a QString.
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // F11 appears both under FullScreen here and in the key table with onRelease set.
    // actionShortcuts strips it from the action's list, so only the key table acts on it.
    QVector<CommandInfo> list = {
        {Command::AlbumInformation, s("actAlbumInfo"), s("Album Information..."), s("Display information on this album"),
         Keys{}, false},
        {Command::OpenAlbum, s("actOpenAlbum"), s("Open Album..."), s("Open an album"), Keys{key(Qt::CTRL | Qt::Key_O)},
         false},
        {Command::DisplayShelf, s("actShelf"), s("Display Shelf..."),
         s("Display the album shelf which provides quick access to your favorite albums"), Keys{}, false},
        {Command::Print, s("actPrint"), s("Print..."), s("Print the current page or object"),
         Keys{key(Qt::CTRL | Qt::Key_P)}, false},
        {Command::EmailAlbum, s("actEmailAlbum"), s("E-mail Album..."), QString(), Keys{}, false},
        {Command::EmailPage, s("actEmailPage"), s("E-mail Current Page..."), QString(), Keys{}, false},
        {Command::Options, s("actOptions"), s("Options..."), QString(), Keys{}, false},
        // Alt+F4 is usually the window manager's; Ctrl+Q is the desktop's usual key.
        {Command::Exit, s("actExit"), s("Exit"), s("Exit this program"),
         Keys{key(Qt::ALT | Qt::Key_F4), key(Qt::CTRL | Qt::Key_Q)}, false},

        {Command::CoverPage, s("actCoverPage"), s("Go to cover page"), QString(), Keys{}, false},
        {Command::PreviousPage, s("actPrevPage"), s("Go to previous page"),
         s("Go to the previous page of the album (PgUp)"), Keys{}, false},
        {Command::NextPage, s("actNextPage"), s("Go to next page"), s("Go to the next page of the album (PgDn)"),
         Keys{}, false},
        {Command::GoToPage, s("actGotoPage"), s("Go to page..."), QString(), Keys{key(Qt::ALT | Qt::Key_G)}, false},
        {Command::WallpaperCentered, s("actWallpaperCentered"), s("Centered"), QString(), Keys{}, false},
        {Command::WallpaperTiled, s("actWallpaperTiled"), s("Tiled"), QString(), Keys{}, false},
        {Command::WallpaperStretched, s("actWallpaperStretched"), s("Stretched"), QString(), Keys{}, false},

        {Command::MainToolbar, s("actTbrMain"), s("Main Toolbar"), QString(), Keys{}, true},
        {Command::MultimediaToolbar, s("acttbrMM"), s("Multimedia Toolbar"), QString(), Keys{}, true},
        {Command::MenuVisible, s("actMenuVisible"), s("Menu Visible"), QString(), Keys{}, true},
        {Command::FullScreen, s("actFullScreen"), s("View Full Screen"), s("Display the album full screen"),
         Keys{key(Qt::Key_F11)}, true},
        {Command::Kiosk, s("actKiosk"), s("Preview album in Kiosk mode"), QString(),
         Keys{key(Qt::CTRL | Qt::ALT | Qt::Key_K)}, true},
        {Command::Slideshow, s("actSlideShow"), s("Display as Slideshow"), s("Display album pages in sequence"),
         Keys{key(Qt::ALT | Qt::Key_S)}, true},
        {Command::StartSlideshow, s("btnStartSlideshow"), s("Display as Slideshow"),
         s("Display album pages in sequence"), Keys{}, false},
        {Command::StopSlideshow, s("btnStopSlideshow"), s("Display as Slideshow"), s("Stops the slideshow"), Keys{},
         false},
        {Command::ImageIndex, s("actImageIndex"), s("Display Album Image Index..."),
         s("Display all images contained within the album"), Keys{}, false},
        {Command::ContentsPanel, s("actContentsPanel"), s("Display Contents Panel"),
         s("Display the album contents or page thumbnails on the left of the page"), Keys{}, false},
        {Command::DisplayContents, s("actDisplayContents"), s("Display Album Contents"), QString(), Keys{}, true},
        {Command::DisplayThumbnails, s("actDisplayThumbnails"), s("Display Page Thumbnails"), QString(), Keys{}, true},
        {Command::HideContents, s("actHideContents"), s("Hide Contents Panel"), QString(), Keys{}, true},
        {Command::Find, s("actFind"), s("Find..."), s("Search for a specfic word or phrases within the album"),
         Keys{key(Qt::CTRL | Qt::Key_F)}, false},
        {Command::PlayMusic, s("actBGMusic"), s("Play Background Music"),
         s("Start/Stop the playback of background music for the album"), Keys{}, false},
        {Command::SkipMusicTrack, s("actSkipBGTrack"), s("Skip current Background Track"), QString(), Keys{}, false},
        {Command::StopMusic, s("actStopBGMusic"), s("Stop Background Music"), QString(), Keys{}, false},
        {Command::HideBars, s("btnHideBars"), s("Hide the menu and toolbars (press Esc to undo the change)"),
         QString(), Keys{}, false},
        {Command::ResetViewSettings, s("actResetView"), s("Reset View Settings"), QString(), Keys{}, false},

        {Command::QuickHelp, s("actQuickHelp"), s("Quick Help"), QString(), Keys{}, false},
        {Command::Help, s("actHelp"), s("Help"), s("Display the Help file"), Keys{key(Qt::Key_F1)}, false},
        {Command::KeyboardShortcuts, s("actKeyboardShortcuts"), s("Keyboard Shortcuts"), QString(), Keys{}, false},
        {Command::WebSite, s("actWebSite"), s("Branot Web Site..."), QString(), Keys{}, false},
        {Command::DownloadEditor, s("actDownloadEditor"), s("Download the Mavo Album Editor..."), QString(), Keys{},
         false},
        {Command::About, s("actAbout"), s("About..."), QString(), Keys{}, false},

        {Command::MediaRewind, s("btnRewind"), s("Rewind"), s("Rewind"), Keys{}, false},
        {Command::MediaFastForward, s("btnFastForward"), s("Fast Forward"), s("Fast Forward"), Keys{}, false},
        {Command::MediaPlay, s("btnPlay"), s("Play"), s("Play"), Keys{}, false},
        {Command::MediaPause, s("btnPause"), s("Pause"), s("Pause"), Keys{}, false},
        {Command::MediaStop, s("btnStop"), s("Stop"), s("Stop"), Keys{}, false},

        {Command::Escape, s("keyEscape"), s("Stop the slideshow, leave full screen, or show the menu and toolbars again"),
         QString(), Keys{}, false},
        {Command::ToggleBars, s("keyToggleBars"), s("Hide or show the menu bar and all toolbars"), QString(), Keys{},
         false},
        {Command::OpenPageFile, s("keyOpenPageFile"), s("Open the current page file in the text editor"), QString(),
         Keys{}, false},
        {Command::RenderPageBitmap, s("keyRenderPage"),
         s("Save the current page as \"Output.bmp\" in the pictures folder and open it"), QString(), Keys{}, false},
        {Command::PageBackward, s("keyPageBackward"), s("Previous page"), QString(), Keys{}, false},
        {Command::PageForward, s("keyPageForward"), s("Next page"), QString(), Keys{}, false},
        {Command::ChapterBackward, s("keyChapterBackward"), s("Start of the chapter"), QString(), Keys{}, false},
        {Command::ChapterForward, s("keyChapterForward"), s("Next chapter"), QString(), Keys{}, false},
        {Command::FirstPage, s("keyFirstPage"), s("Cover"), QString(), Keys{}, false},
        {Command::LastPage, s("keyLastPage"), s("Last page"), QString(), Keys{}, false},
    };
    return list;
}

// Each row gives the key, the command, a description and the onRelease flag. Several keys may lead
// to one command: F11, F7 and Ctrl+Return all toggle full screen. commandForKey takes the first
// matching row, so row order decides when a key is listed twice.
QVector<KeyBinding> buildKeys()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {key(Qt::Key_F11), Command::FullScreen, s("Full screen on or off"), true},
        {key(Qt::Key_F7), Command::FullScreen, s("Full screen on or off"), true},
        {key(Qt::CTRL | Qt::Key_Return), Command::FullScreen, s("Full screen on or off"), true},
        {key(Qt::Key_Escape), Command::Escape,
         s("Stops the slideshow; otherwise leaves full screen; otherwise shows the menu bar and both toolbars again"),
         true},
        {key(Qt::CTRL | Qt::Key_T), Command::ToggleBars, s("Hides the menu bar and all toolbars, or shows them again"),
         true},
        {key(Qt::ALT | Qt::Key_Return), Command::AlbumInformation, s("Album Information..."), true},
        {key(Qt::CTRL | Qt::ALT | Qt::Key_K), Command::Kiosk,
         s("Kiosk mode on or off (leaving it asks for the kiosk password)"), false},
        {key(Qt::CTRL | Qt::Key_O), Command::OpenAlbum, s("Open Album... (not in kiosk mode)"), false},
        {key(Qt::CTRL | Qt::Key_P), Command::Print, s("Print... (when the album allows it)"), false},
        {key(Qt::CTRL | Qt::Key_F), Command::Find, s("Find..."), false},
        {key(Qt::Key_F1), Command::Help, s("Help"), false},
        {key(Qt::ALT | Qt::Key_S), Command::Slideshow, s("Display as Slideshow (start or stop)"), false},
        {key(Qt::ALT | Qt::Key_G), Command::GoToPage, s("Choose a page to go to"), false},
        {key(Qt::ALT | Qt::Key_F4), Command::Exit, s("Exit (not in kiosk mode)"), false},
        {key(Qt::CTRL | Qt::Key_Q), Command::Exit, s("Exit (not in kiosk mode)"), false},
        {key(Qt::CTRL | Qt::ALT | Qt::Key_S), Command::OpenPageFile, s("Opens the current page file in the text editor"),
         false},
        {key(Qt::SHIFT | Qt::CTRL | Qt::Key_D), Command::RenderPageBitmap,
         s("Saves the current page as \"Output.bmp\" in the pictures folder and opens it"), false},
        {key(Qt::Key_PageUp), Command::PageBackward, s("Previous page"), false},
        {key(Qt::Key_Left), Command::PageBackward, s("Previous page"), false},
        {key(Qt::Key_Backspace), Command::PageBackward, s("Previous page (outside the page-number box)"), false},
        {key(Qt::Key_PageDown), Command::PageForward, s("Next page"), false},
        {key(Qt::Key_Right), Command::PageForward, s("Next page"), false},
        {key(Qt::Key_Space), Command::PageForward, s("Next page (outside the page-number box)"), false},
        {key(Qt::CTRL | Qt::Key_PageUp), Command::ChapterBackward, s("Start of the chapter"), false},
        {key(Qt::CTRL | Qt::Key_Left), Command::ChapterBackward, s("Start of the chapter"), false},
        {key(Qt::CTRL | Qt::Key_PageDown), Command::ChapterForward, s("Next chapter"), false},
        {key(Qt::CTRL | Qt::Key_Right), Command::ChapterForward, s("Next chapter"), false},
        {key(Qt::Key_Home), Command::FirstPage, s("Cover"), false},
        {key(Qt::Key_End), Command::LastPage, s("Last page"), false},
    };
}

} // namespace

const QVector<CommandInfo> &commands()
{
    // The list is built on the first call and kept for the program's life. C++ initialises a
    // function-local static only once, even when first calls run concurrently, so the returned
    // reference stays valid.
    static const QVector<CommandInfo> List = buildCommands();
    return List;
}

const CommandInfo &info(Command command)
{
    // The table is in the order of the enum (checked by the tests).
    return commands().at(int(command));
}

QList<QKeySequence> actionShortcuts(Command command)
{
    // Example: FullScreen's row lists F11, and the F11 binding has onRelease set, so the result is
    // empty. Exit keeps Alt+F4 and Ctrl+Q, and Kiosk keeps Ctrl+Alt+K, because their bindings are
    // not on release. removeAll compares whole sequences.
    QList<QKeySequence> list = info(command).shortcuts;
    for (const KeyBinding &binding : keys()) {
        if (binding.onRelease)
            list.removeAll(binding.key);
    }
    return list;
}

const QVector<KeyBinding> &keys()
{
    // Built once on the first call, like the list in commands().
    static const QVector<KeyBinding> List = buildKeys();
    return List;
}

std::optional<Command> commandForKey(QKeyCombination combination)
{
    // Dropping the keypad flag and mapping Enter to Return lets keypad keys match the main ones,
    // so Ctrl with keypad Enter becomes Ctrl+Return and toggles full screen. Other modifiers must
    // match exactly, so Shift+F11 finds nothing.
    Qt::KeyboardModifiers modifiers = combination.keyboardModifiers() & ~Qt::KeypadModifier;
    Qt::Key pressed = combination.key();
    if (pressed == Qt::Key_Enter)
        pressed = Qt::Key_Return;
    const QKeyCombination wanted(modifiers, pressed);
    for (const KeyBinding &binding : keys()) {
        // The count() check guards the [0] read; every row built with key() holds exactly one
        // chord.
        if (binding.key.count() == 1 && binding.key[0] == wanted)
            return binding.command;
    }
    // A combination with no binding gives no command.
    return std::nullopt;
}

const QVector<Command> &mainToolbar()
{
    // Both slideshow commands are listed; commandState shows only one of them at a time, according
    // to slideshowRunning.
    static const QVector<Command> List = {
        Command::DisplayShelf, Command::OpenAlbum,     Command::AlbumInformation, Command::Print,
        Command::GoToPage,     Command::PreviousPage,  Command::NextPage,         Command::StartSlideshow,
        Command::StopSlideshow, Command::ContentsPanel, Command::ImageIndex,      Command::Find,
        Command::PlayMusic,    Command::FullScreen,    Command::HideBars,         Command::Help,
        Command::Exit,
    };
    return List;
}

const QVector<Command> &multimediaToolbar()
{
    // commandState has no case for these media buttons, so under its rules they are always visible
    // and enabled.
    static const QVector<Command> List = {Command::MediaRewind, Command::MediaFastForward, Command::MediaPlay,
                                          Command::MediaPause, Command::MediaStop};
    return List;
}

const QVector<Command> &pageMenu()
{
    // In commandState, CommandPlace::PageMenu changes the rules for Exit and DisplayShelf, and
    // both are listed here.
    static const QVector<Command> List = {
        Command::PreviousPage,      Command::NextPage,         Command::GoToPage,
        Command::WallpaperCentered, Command::WallpaperTiled,   Command::WallpaperStretched,
        Command::Print,             Command::AlbumInformation, Command::FullScreen,
        Command::Slideshow,         Command::ResetViewSettings, Command::OpenAlbum,
        Command::DisplayShelf,      Command::Exit,
    };
    return List;
}

const QVector<Command> &toolbarMenu()
{
    // MenuVisible appears only here and in none of the menu-bar lists.
    static const QVector<Command> List = {Command::MainToolbar, Command::MultimediaToolbar, Command::MenuVisible};
    return List;
}

const QVector<Menu> &menuBar()
{
    // In each caption, & marks the next letter as the menu's mnemonic.
    static const QVector<Menu> List = {
        {QStringLiteral("&File"),
         {Command::AlbumInformation, Command::OpenAlbum, Command::DisplayShelf, Command::Print, Command::EmailAlbum,
          Command::EmailPage, Command::Options, Command::Exit}},
        {QStringLiteral("&Page"), {Command::CoverPage, Command::PreviousPage, Command::NextPage, Command::GoToPage}},
        {QStringLiteral("&View"),
         {Command::MainToolbar, Command::MultimediaToolbar, Command::FullScreen, Command::Slideshow,
          Command::ImageIndex, Command::DisplayContents, Command::DisplayThumbnails, Command::HideContents,
          Command::Find, Command::PlayMusic, Command::SkipMusicTrack, Command::StopMusic}},
        {QStringLiteral("&Help"),
         {Command::QuickHelp, Command::Help, Command::KeyboardShortcuts, Command::WebSite, Command::DownloadEditor,
          Command::About}},
    };
    return List;
}

} // namespace CommandTable
