// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include <variant>

/**
 * What the idle pass asks the viewer to do. Requests are recorded as pending
 * and turned into these commands by the idle pass, so that the work runs on a
 * clean call stack, outside the handler of whatever asked for it.
 */
namespace IdleCommands {
/** Close the viewer (the reader or a link asked to exit). */
struct CloseMavoAlbum {
    friend bool operator==(const CloseMavoAlbum &, const CloseMavoAlbum &) = default;
};
struct ShowQuickHelp {
    friend bool operator==(const ShowQuickHelp &, const ShowQuickHelp &) = default;
};
/** Redraw the pictures of the page (a dialog in front hid them). */
struct RepaintImageObjects {
    friend bool operator==(const RepaintImageObjects &, const RepaintImageObjects &) = default;
};
struct OpenPage {
    int pageIndex = -1;
    friend bool operator==(const OpenPage &, const OpenPage &) = default;
};
struct FullScreen {
    friend bool operator==(const FullScreen &, const FullScreen &) = default;
};
struct CommenceSlideshow {
    friend bool operator==(const CommenceSlideshow &, const CommenceSlideshow &) = default;
};
struct UpdateContents {
    friend bool operator==(const UpdateContents &, const UpdateContents &) = default;
};
/** Open another album in place of the one on display. */
struct LoadAlbum {
    QString path;
    friend bool operator==(const LoadAlbum &, const LoadAlbum &) = default;
};
struct BgMusicPlayback {
    friend bool operator==(const BgMusicPlayback &, const BgMusicPlayback &) = default;
};
} // namespace IdleCommands

using IdleCommand = std::variant<IdleCommands::CloseMavoAlbum, IdleCommands::ShowQuickHelp,
                                 IdleCommands::RepaintImageObjects, IdleCommands::OpenPage, IdleCommands::FullScreen,
                                 IdleCommands::CommenceSlideshow, IdleCommands::UpdateContents,
                                 IdleCommands::LoadAlbum, IdleCommands::BgMusicPlayback>;

/** Requests waiting for the next idle pass. */
struct PendingRequests {
    bool exitRequested = false;
    bool viewingHelpDue = true;
    bool ready = false;
    bool pendingImageRepaint = false;
    int pendingPage = -1;
    bool pendingFullScreen = false;
    bool pendingSlideshow = false;
    bool autoSlideshowActive = false;
    bool contentsNeedRefresh = false;
    QString pendingAlbumLoad;
    bool pendingMusicPlayback = false;
};

/** What the idle pass needs to know about the rest of the program. */
struct IdleContext {
    bool showViewingHelpSetting = true;
    bool albumOpen = false;
    bool albumDisablesViewHelp = false;
    bool mainWindowOrSurfaceActive = true;
    bool contentsHasDisplayMode = false;
};

/**
 * One idle pass: looks at the pending requests in their fixed order and
 * returns the commands to run, clearing what it handled. Short, never blocks.
 */
QVector<IdleCommand> collectIdleCommands(PendingRequests &pending, const IdleContext &context);
