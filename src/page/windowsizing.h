// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

/** What the window sizing rules need to know about the main window and its screen. */
struct WindowSizingState {
    QRect screen;          ///< the screen's geometry; positions are clamped to it
    QRect bounds;          ///< the window's outer bounds when not maximised
    bool maximised = false;
    bool fullScreen = false;
    QSize pageAreaSize;    ///< the current size of the page area inside the window
};

/** How to change the window: each step applies in this order. */
struct WindowPlacementChange {
    bool restore = false;          ///< leave the maximised state first
    std::optional<QRect> bounds;   ///< new outer bounds, only when they differ
    bool maximise = false;         ///< maximise at the end

    bool isNoChange() const { return !restore && !bounds && !maximise; }
    friend bool operator==(const WindowPlacementChange &, const WindowPlacementChange &) = default;
};

/**
 * Places the main window with screen checks: a size within 9 pixels of the
 * screen maximises; a side below 50 keeps the current one; a side larger than
 * the screen (+5) becomes the screen less 40; a window running off the right
 * or bottom (+5) is moved back 20 pixels inside; negative positions become 0.
 */
WindowPlacementChange placeApplicationWindow(const WindowSizingState &state, int left, int top, bool maximise, int width,
                                   int height);

/** What the album's requested display size asks of the window. */
struct AlbumDisplaySizeDecision {
    enum class Action {
        Nothing,         ///< no request (a side below 100), or full screen already on
        FullScreen,      ///< switch full screen on (width 77777)
        Maximise,        ///< keep the bounds and maximise (width 99999 or more)
        Place,           ///< apply placement
    };
    Action action = Action::Nothing;
    WindowPlacementChange placement;
};

constexpr int AlbumDisplayFullScreenWidth = 77777;
constexpr int AlbumDisplayMaximisedWidth = 99999;

/**
 * Sizes the window so that its page area gets @p requested (AlbumDisplayWidth,
 * AlbumDisplayHeight): the window grows by the difference between the
 * requested and current page area, each side clipped to the screen when
 * @p clipToScreen, centred on the screen by its unclipped size, then placed by
 * placeApplicationWindow (UpdateAlbumDisplaySize).
 */
AlbumDisplaySizeDecision updateAlbumDisplaySize(const WindowSizingState &state, const QSize &requested,
                                                bool clipToScreen);
