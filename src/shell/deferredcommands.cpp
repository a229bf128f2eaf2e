// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/deferredcommands.h"

QVector<PostedMessage> collectIdleMessages(PendingRequests &pending, const IdleContext &context)
{
    QVector<PostedMessage> posted;
    if (pending.exitRequested) {
        posted.append({WindowMessage::CloseMavoAlbum, 0, {}});
        return posted;
    }
    if (context.showViewingHelpSetting && pending.viewingHelpDue && context.albumOpen && !pending.autoSlideshowActive
        && !context.albumDisablesViewHelp) {
        pending.viewingHelpDue = false;
        posted.append({WindowMessage::ShowQuickHelp, 0, {}});
    }
    pending.ready = true;
    if (pending.pendingImageRepaint && context.albumOpen && !context.mainWindowOrSurfaceActive) {
        pending.pendingImageRepaint = false;
        posted.append({WindowMessage::RepaintImageObjects, 0, {}});
        return posted;
    }
    if (pending.pendingPage >= 0) {
        posted.append({WindowMessage::OpenPage, pending.pendingPage, {}});
        pending.pendingPage = -1;
    }
    if (pending.pendingFullScreen) {
        posted.append({WindowMessage::FullScreen, 0, {}}); // the full-screen routine clears the flag itself
        return posted;
    }
    if (pending.autoSlideshowActive && pending.pendingSlideshow) {
        pending.pendingSlideshow = false;
        posted.append({WindowMessage::CommenceSlideshow, 0, {}});
    }
    if (pending.contentsNeedRefresh && context.contentsHasDisplayMode) {
        pending.contentsNeedRefresh = false;
        posted.append({WindowMessage::UpdateContents, 0, {}});
    }
    if (!pending.pendingAlbumLoad.isEmpty()) {
        posted.append({WindowMessage::LoadAlbum, 0, pending.pendingAlbumLoad});
        pending.pendingAlbumLoad.clear();
    }
    if (pending.pendingMusicPlayback) {
        pending.pendingMusicPlayback = false;
        posted.append({WindowMessage::BgMusicPlayback, 0, {}});
    }
    return posted;
}
