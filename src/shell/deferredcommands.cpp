// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/deferredcommands.h"

QVector<PostedMessage> doidle(PendingRequests &pending, const IdleContext &context)
{
    QVector<PostedMessage> posted;
    if (pending.ExitRequested) {
        posted.append({WindowMessage::CloseMavoAlbum});
        return posted;
    }
    if (context.showViewingHelpSetting && pending.ViewingHelpDue && context.albumOpen && !pending.AutoSlideshowActive
        && !context.albumDisablesViewHelp) {
        pending.ViewingHelpDue = false;
        posted.append({WindowMessage::ShowQuickHelp});
    }
    pending.Ready = true;
    if (pending.PendingImageRepaint && context.albumOpen && !context.mainWindowOrSurfaceActive) {
        pending.PendingImageRepaint = false;
        posted.append({WindowMessage::RepaintImageObjects});
        return posted;
    }
    if (pending.PendingPage >= 0) {
        posted.append({WindowMessage::OpenPage, pending.PendingPage});
        pending.PendingPage = -1;
    }
    if (pending.PendingFullScreen) {
        posted.append({WindowMessage::FullScreen}); // the full-screen routine clears the flag itself
        return posted;
    }
    if (pending.AutoSlideshowActive && pending.PendingSlideshow) {
        pending.PendingSlideshow = false;
        posted.append({WindowMessage::CommenceSlideshow});
    }
    if (pending.ContentsNeedRefresh && context.contentsHasDisplayMode) {
        pending.ContentsNeedRefresh = false;
        posted.append({WindowMessage::UpdateContents});
    }
    if (!pending.PendingAlbumLoad.isEmpty()) {
        posted.append({WindowMessage::LoadAlbum, 0, pending.PendingAlbumLoad});
        pending.PendingAlbumLoad.clear();
    }
    if (pending.PendingMusicPlayback) {
        pending.PendingMusicPlayback = false;
        posted.append({WindowMessage::BgMusicPlayback});
    }
    return posted;
}
