// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

/**
 * Private window messages of the main window. Requests are recorded as
 * pending and turned into these messages by the idle pass, so that the work
 * runs on a clean call stack, outside the handler of whatever asked for it.
 */
enum class WindowMessage : int {
    FullScreen = 2026,
    CommenceSlideshow = 2027,
    UpdateContents = 2028,
    HideContents = 2029,
    CloseMavoAlbum = 2031,
    OpenPage = 2032,
    LoadAlbum = 2035,
    ShowQuickHelp = 2036,
    BgMusicPlayback = 2039,
    ResetDragPoints = 2040,
    UpdateRichTextColor = 2044,
    RepaintImageObjects = 2047,
    DisplayImage = 2048,
    ResumeSlideshow = 2049,
};

struct PostedMessage {
    WindowMessage message;
    int wParam = 0;
    QString text{}; ///< the album path of LoadAlbum

    friend bool operator==(const PostedMessage &, const PostedMessage &) = default;
};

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
 * returns the messages to post, clearing what it handled. Short, never blocks.
 */
QVector<PostedMessage> collectIdleMessages(PendingRequests &pending, const IdleContext &context);
