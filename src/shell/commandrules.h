// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "shell/commandtable.h"

/** What decides which commands and bars the window shows: the album, the page and the viewing modes. */
struct ViewState
{
    bool albumOpen = false;
    /** The album was opened from a package file (it can be e-mailed as a whole). */
    bool albumFromPackage = false;
    // The album's restrictions and permissions (false while no album is open).
    bool hideToolbar = false;
    bool hideMenu = false;
    bool hideHints = false;
    bool hideHelp = false;
    bool pagePrint = false;
    bool pageExport = false;
    /** The page on display has a video or sound button. */
    bool mediaOnPage = false;
    // The reader's choices (the checked flags of the bar commands).
    bool menuChecked = true;
    bool mainToolbarChecked = true;
    bool multimediaToolbarChecked = false;
    bool fullScreen = false;
    bool kiosk = false;
    bool slideshowRunning = false;
    int currentPage = 0;
    /** Pages including the cover and the back cover. */
    int pageCount = 0;
    /** The album plays background music (its music mode is not 0). */
    bool hasMusic = false;
    /** The music plays or is paused. */
    bool musicPlaying = false;
    int musicTracks = 0;
    /** The shelf command's own rule (whether a shelf is offered). */
    bool shelfAvailable = true;
    // "custom.dat"
    bool disableOptions = false;
    bool disableExtraMenu = false;
    QString companyName;
    QString companyUrl;
};

/** Where a command is shown; a few commands follow other rules in the page context menu. */
enum class CommandPlace { MenuBar, MainToolbar, PageMenu };

struct CommandState
{
    bool visible = true;
    bool enabled = true;

    friend bool operator==(const CommandState &, const CommandState &) = default;
};

/** Which bars are shown (updatetoolbars, _menuviz). */
struct BarState
{
    bool menuBar = false;
    bool helpMenu = true;
    bool mainToolbar = false;
    bool multimediaToolbar = false;
    bool statusBar = false;
    /** The multimedia-toolbar command can be checked only on pages with media. */
    bool multimediaCommandEnabled = false;
    /** The menu-bar command cannot be used in full screen. */
    bool menuCommandEnabled = true;
    /** Tool tips and status hints are shown. */
    bool hints = true;

    friend bool operator==(const BarState &, const BarState &) = default;
};

/** What Esc does: the first that applies. */
enum class EscapeEffect { StopSlideshow, LeaveFullScreen, ShowBars };

namespace CommandRules {

/** Visible and enabled flags of @p command in @p place (UpdateButtons, seteditmode and the menu rules). */
CommandState commandState(Command command, const ViewState &state, CommandPlace place = CommandPlace::MenuBar);

/** The bars (updatetoolbars). */
BarState barState(const ViewState &state);

/** Esc, released: stop the slideshow, else leave full screen, else show the menu and toolbars. */
EscapeEffect escapeEffect(const ViewState &state);

/** Ctrl+T: hide the menu bar and all toolbars together, or show them again (ResetEverything). */
bool barsAfterToggle(const ViewState &state);

/** Albums of up to 140 pages get a submenu of their pages; longer albums open the page chooser. */
bool goToPageAsSubmenu(int pageCount);

/** "Go to the NAME Web Site" when "custom.dat" names the company, else the item's own caption. */
QString webSiteCaption(const ViewState &state);

/** The address the web-site item opens: the company's from "custom.dat", else the project's page. */
QString webSiteUrl(const ViewState &state);

/** The address of the project's own page; empty while the project has none (the item is hidden then). */
QString projectPageUrl();

} // namespace CommandRules
