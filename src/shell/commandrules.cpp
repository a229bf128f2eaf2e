// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandrules.h"

namespace CommandRules {

namespace {

// The threshold for goToPageAsSubmenu is inclusive: 140 pages still get the submenu, and 141 open
// the page chooser.
constexpr int SubmenuPageLimit = 140;

// Visible and enabled move together, so a hidden command is also disabled.
CommandState both(bool on)
{
    return {on, on};
}

// The command is always visible; only the enabled flag follows the condition, so the item shows
// greyed out.
CommandState enabledWhen(bool on)
{
    return {true, on};
}

} // namespace

// Commands without a case fall to the default, which keeps CommandState's defaults of visible and
// enabled. These include MainToolbar, HideBars, the media buttons and the key-only commands.
CommandState commandState(Command command, const ViewState &state, CommandPlace place)
{
    const bool album = state.albumOpen;
    const bool pageMenu = place == CommandPlace::PageMenu;
    switch (command) {
    case Command::Exit:
        // The page menu offers Exit only in full screen, where the window has no other close box.
        if (pageMenu)
            return {state.fullScreen, !state.kiosk};
        return both(!state.kiosk);
    case Command::OpenAlbum:
        return both(!state.kiosk);
    case Command::DisplayShelf:
        // The page menu always shows the shelf item; elsewhere shelfAvailable decides. The item is
        // never disabled.
        return {pageMenu || state.shelfAvailable, true};
    case Command::Print:
        return both(album && state.pagePrint);
    case Command::EmailAlbum:
        return both(album && state.albumFromPackage);
    case Command::EmailPage:
    case Command::WallpaperCentered:
    case Command::WallpaperTiled:
    case Command::WallpaperStretched:
        return both(album && state.pageExport);
    case Command::Options:
        return both(!state.disableOptions);
    case Command::AlbumInformation:
    case Command::GoToPage:
    case Command::ImageIndex:
    case Command::Find:
    case Command::ContentsPanel:
    case Command::DisplayContents:
    case Command::DisplayThumbnails:
    case Command::HideContents:
    case Command::OpenPageFile:
    case Command::RenderPageBitmap:
        return enabledWhen(album);
    case Command::CoverPage:
    case Command::PreviousPage:
        // Page 0 is the cover, so both commands are disabled there.
        return enabledWhen(album && state.currentPage > 0);
    case Command::NextPage:
        // With 10 pages the last index is 9, so Next is disabled on page 9. With 0 pages the bound
        // is -1, so Next is always disabled.
        return enabledWhen(album && state.currentPage < state.pageCount - 1);
    case Command::Slideshow:
        return enabledWhen(album);
    case Command::StartSlideshow:
        // Start and Stop both sit in the main toolbar, and slideshowRunning makes exactly one of
        // them visible. Start is greyed out without an album.
        return {!state.slideshowRunning, album};
    case Command::StopSlideshow:
        return {state.slideshowRunning, true};
    case Command::PlayMusic:
        // The toolbar button starts and stops; the View menu shows it while the music is stopped.
        if (place == CommandPlace::MainToolbar)
            return both(album && state.hasMusic);
        return both(album && state.hasMusic && !state.musicPlaying);
    case Command::StopMusic:
        return both(album && state.hasMusic && state.musicPlaying);
    case Command::SkipMusicTrack:
        // Skipping needs more than one track.
        return both(album && state.hasMusic && state.musicPlaying && state.musicTracks > 1);
    case Command::FullScreen:
        return both(!state.kiosk);
    case Command::MultimediaToolbar:
        return enabledWhen(state.mediaOnPage);
    case Command::MenuVisible:
        return enabledWhen(!state.fullScreen);
    case Command::ResetViewSettings:
        // Offered where the reader has no toolbar left to get the bars back with.
        return both(!barState(state).mainToolbar);
    case Command::Help:
        return both(!state.hideHelp);
    case Command::QuickHelp:
        return both(!state.hideHelp && !state.disableExtraMenu && album);
    case Command::KeyboardShortcuts:
    case Command::About:
        return both(!state.hideHelp);
    case Command::WebSite:
        // With no company address, webSiteUrl falls back to projectPageUrl, which returns an empty
        // string. The item therefore stays hidden unless "custom.dat" gives an address.
        return both(!state.hideHelp && !webSiteUrl(state).isEmpty());
    case Command::DownloadEditor:
        // Only a rebranded viewer has an editor to offer.
        return both(!state.hideHelp && !state.disableExtraMenu && !state.companyUrl.isEmpty());
    case Command::Kiosk:
        // Never in a menu or bar; the key alone reaches it.
        return {false, true};
    default:
        return {};
    }
}

BarState barState(const ViewState &state)
{
    // The status bar is never shown. The multimedia toolbar needs three things: toolbars allowed,
    // its command checked and media on the page. The menu bar goes away in full screen whatever
    // the reader checked.
    BarState bars;
    bars.multimediaCommandEnabled = state.mediaOnPage;
    bars.multimediaToolbar = !state.hideToolbar && state.multimediaToolbarChecked && state.mediaOnPage;
    bars.mainToolbar = !state.hideToolbar && state.mainToolbarChecked;
    bars.statusBar = false;
    bars.menuBar = state.menuChecked && !state.hideMenu && !state.fullScreen;
    bars.helpMenu = !state.hideHelp;
    bars.menuCommandEnabled = !state.fullScreen;
    bars.hints = !state.hideHints;
    return bars;
}

EscapeEffect escapeEffect(const ViewState &state)
{
    // Order matters: in a full-screen slideshow the first Esc only stops the slideshow, and a
    // second Esc leaves full screen.
    if (state.slideshowRunning)
        return EscapeEffect::StopSlideshow;
    if (state.fullScreen)
        return EscapeEffect::LeaveFullScreen;
    return EscapeEffect::ShowBars;
}

bool barsAfterToggle(const ViewState &state)
{
    // Only the main toolbar's checked flag decides. If it is checked, everything is hidden
    // (false); if it is unchecked, everything is shown again (true).
    return !state.mainToolbarChecked;
}

bool goToPageAsSubmenu(int pageCount)
{
    return pageCount <= SubmenuPageLimit;
}

QString webSiteCaption(const ViewState &state)
{
    if (state.companyName.isEmpty())
        return CommandTable::info(Command::WebSite).caption;
    // %1 takes the company name; a name "X" gives "Go to the X Web Site".
    return QStringLiteral("Go to the %1 Web Site").arg(state.companyName);
}

QString webSiteUrl(const ViewState &state)
{
    return state.companyUrl.isEmpty() ? projectPageUrl() : state.companyUrl;
}

QString projectPageUrl()
{
    return QString();
}

} // namespace CommandRules
