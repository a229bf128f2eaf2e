// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/deferredcommands.h"

// Turns the pending requests into the commands of one idle pass, checked in a fixed order and
// cleared as they are taken. An exit request gives only CloseMavoAlbum and leaves every other
// request pending. A repaint while the window is inactive, or a full-screen request, ends the pass
// early, so the requests after it wait for a later pass.
QVector<IdleCommand> collectIdleCommands(PendingRequests &pending, const IdleContext &context)
{
    using namespace IdleCommands;
    QVector<IdleCommand> commands;
    if (pending.exitRequested) {
        commands.append(CloseMavoAlbum{});
        return commands;
    }
    if (context.showViewingHelpSetting && pending.viewingHelpDue && context.albumOpen && !pending.autoSlideshowActive
        && !context.albumDisablesViewHelp) {
        pending.viewingHelpDue = false;
        commands.append(ShowQuickHelp{});
    }
    // Ready becomes true on every pass that gets past an exit request, even one that returns no
    // commands.
    pending.ready = true;
    if (pending.pendingImageRepaint && context.albumOpen && !context.mainWindowOrSurfaceActive) {
        pending.pendingImageRepaint = false;
        commands.append(RepaintImageObjects{});
        return commands;
    }
    // -1 means no page waits; index 0 is a real page and is opened.
    if (pending.pendingPage >= 0) {
        commands.append(OpenPage{pending.pendingPage});
        pending.pendingPage = -1;
    }
    if (pending.pendingFullScreen) {
        commands.append(FullScreen{}); // the full-screen routine clears the flag itself
        return commands;
    }
    if (pending.autoSlideshowActive && pending.pendingSlideshow) {
        pending.pendingSlideshow = false;
        commands.append(CommenceSlideshow{});
    }
    if (pending.contentsNeedRefresh && context.contentsHasDisplayMode) {
        pending.contentsNeedRefresh = false;
        commands.append(UpdateContents{});
    }
    if (!pending.pendingAlbumLoad.isEmpty()) {
        commands.append(LoadAlbum{pending.pendingAlbumLoad});
        pending.pendingAlbumLoad.clear();
    }
    if (pending.pendingMusicPlayback) {
        pending.pendingMusicPlayback = false;
        commands.append(BgMusicPlayback{});
    }
    return commands;
}
