// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVector>

/**
 * Every command of the viewer's window with its caption, hint and shortcut
 * keys, the keys the window answers itself, and the order of the commands
 * in the menus and bars. The window builds its actions from this table and
 * the help's keys page is written from it, so the two always agree.
 */
enum class Command {
    // File
    AlbumInformation,
    OpenAlbum,
    DisplayShelf,
    Print,
    EmailAlbum,
    EmailPage,
    Options,
    Exit,
    // Page
    CoverPage,
    PreviousPage,
    NextPage,
    GoToPage,
    WallpaperCentered,
    WallpaperTiled,
    WallpaperStretched,
    // View
    MainToolbar,
    MultimediaToolbar,
    MenuVisible,
    FullScreen,
    Kiosk,
    Slideshow,
    StartSlideshow,
    StopSlideshow,
    ImageIndex,
    ContentsPanel,
    DisplayContents,
    DisplayThumbnails,
    HideContents,
    Find,
    PlayMusic,
    SkipMusicTrack,
    StopMusic,
    HideBars,
    ResetViewSettings,
    // Help
    QuickHelp,
    Help,
    KeyboardShortcuts,
    WebSite,
    DownloadEditor,
    About,
    // Multimedia toolbar
    MediaRewind,
    MediaFastForward,
    MediaPlay,
    MediaPause,
    MediaStop,
    // Keys only
    Escape,
    ToggleBars,
    OpenPageFile,
    RenderPageBitmap,
    PageBackward,
    PageForward,
    ChapterBackward,
    ChapterForward,
    FirstPage,
    LastPage,
};

/** One command: what its menu item and button show. */
struct CommandInfo
{
    Command command;
    /** The name the window gives its action (objectName), e.g. "actOpenAlbum". */
    QString name;
    QString caption;
    /** The status-bar and tool-tip text; empty when the command has none of its own. */
    QString hint;
    /** The keys that run the command as a menu shortcut. */
    QList<QKeySequence> shortcuts;
    bool checkable = false;
};

/** A key the window answers, and what it does. */
struct KeyBinding
{
    QKeySequence key;
    Command command;
    /** What the key does, as the keys page says it. */
    QString effect;
    /** Answered when the key is released (the window's own key handler), not as a menu shortcut. */
    bool onRelease = false;
};

namespace CommandTable {

/** Every command, in the order of the enum. */
const QVector<CommandInfo> &commands();
const CommandInfo &info(Command command);

/**
 * The shortcuts a command's action fires itself: its keys without those the
 * window answers on release (the full-screen keys must work while kiosk
 * mode hides the full-screen command, so the window handles them).
 */
QList<QKeySequence> actionShortcuts(Command command);

/** Every key the window answers, in the order the keys page lists them. */
const QVector<KeyBinding> &keys();

/**
 * The command a key of the table stands for; @p key is one key with its
 * modifiers (the keypad's Enter counts as Enter). Nothing for other keys.
 */
std::optional<Command> commandForKey(QKeyCombination key);

/** The order of the main toolbar; Command::GoToPage stands for the drop-down page list and the page-number box follows it. */
const QVector<Command> &mainToolbar();
const QVector<Command> &multimediaToolbar();
/** The page context menu, in order. */
const QVector<Command> &pageMenu();
/** The toolbar context menu. */
const QVector<Command> &toolbarMenu();

/** The menus of the menu bar and their commands; a separator is not listed. */
struct Menu
{
    QString title;
    QVector<Command> commands;
};
const QVector<Menu> &menuBar();

} // namespace CommandTable
