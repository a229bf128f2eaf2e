// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/** PageFlipAnimation: how a page change looks. */
enum class PageFlipMode : int {
    Foreground = 0,  ///< the reader sees the new page being built
    Background = 1,  ///< the old page's picture hides the building
    Animated = 2,    ///< as Background, then the old picture is turned away
};

/** PageTurnEffect: how an animated turn moves. */
enum class PageTurnEffect : int {
    Wipe = 0,  ///< the old picture narrows from the right, forward turns only
    Curl = 1,  ///< the old page curls away from its lower corner, both ways
};

/** What is known when a page changes. */
struct PageTurnConditions {
    bool withTransition = true;      ///< the caller asked for the transition
    bool ready = true;               ///< the application is idle (Ready)
    bool forward = true;             ///< the new index is greater than the old one
    int flipMode = 0;                ///< PageFlipAnimation as stored
    int effect = 0;                  ///< PageTurnEffect as stored
    bool flipSound = true;           ///< PageFlipSound
    bool mainWindowActive = true;    ///< the main window is the active window
    bool applicationActive = true;   ///< the application is in the foreground of the desktop
    bool viewMode = true;            ///< the album is shown in view mode
    bool slideshowRunning = false;
};

/** How a page turns. */
struct PageTurnPlan {
    enum class Motion : int { None = 0, Wipe = 1, CurlForward = 2, CurlBackward = 3 };
    enum class Sound : int { None = 0, Play = 1, PlayAndHoldShow = 2 };

    bool snapshot = false;      ///< the old page is rendered before it is cleared
    bool showSnapshot = false;  ///< its picture covers the page while the new one is built
    Motion motion = Motion::None;
    Sound sound = Sound::None;

    friend bool operator==(const PageTurnPlan &, const PageTurnPlan &) = default;
};

/**
 * When a page change takes a snapshot, shows it, moves it away and plays the
 * flip sound. A turn moves only in mode 2 with the main window active in the
 * foreground of the desktop, in view mode or during the slideshow; the wipe
 * only forward, the curl both ways. During the slideshow the sound holds the
 * show for its length.
 */
PageTurnPlan planPageTurn(const PageTurnConditions &conditions);
