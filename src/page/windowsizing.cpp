// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/windowsizing.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps one side of the window on the screen; returns the new position and size.
struct Side {
    int pos;
    int size;
};

// A size below 50 keeps the current size. On a 1920 screen, size 2000 becomes 1880, and pos 100
// then ends at 1980, past 1925, so pos moves to 1920-1880-20 = 20.
Side fitSide(int pos, int size, int current, int screen)
{
    if (size < 50)
        size = current;
    if (size > screen + 5)
        size = screen - 40;
    if (pos + size > screen + 5)
        pos = screen - size - 20;
    // Moving left can push pos below zero, so it is clamped to the screen's edge.
    if (pos < 0)
        pos = 0;
    return {pos, size};
}

} // namespace

WindowPlacementChange placeApplicationWindow(const WindowSizingState &state, int left, int top, bool maximise, int width,
                                   int height)
{
    const QRect &screen = state.screen;
    // A size within 9 pixels of the screen on both sides counts as a maximise request; for
    // example, 1915x1075 on a 1920x1080 screen.
    if (std::abs(width - screen.width()) <= 9 && std::abs(height - screen.height()) <= 9)
        maximise = true;
    // Positions are taken relative to the screen's origin for fitting, and the origin is added
    // back when the bounds are built.
    const Side h = fitSide(left - screen.x(), width, state.bounds.width(), screen.width());
    const Side v = fitSide(top - screen.y(), height, state.bounds.height(), screen.height());

    WindowPlacementChange p;
    bool maximised = state.maximised;
    // A maximised window that is not asked to stay maximised is restored first, so the new bounds
    // can then apply.
    if (maximised && !maximise) {
        p.restore = true;
        maximised = false;
    }
    const QRect bounds(screen.x() + h.pos, screen.y() + v.pos, h.size, v.size);
    // Bounds are reported only when they differ from the current ones and the window will not be
    // maximised.
    if (!maximised && bounds != state.bounds)
        p.bounds = bounds;
    p.maximise = maximise && !maximised;
    return p;
}

AlbumDisplaySizeDecision updateAlbumDisplaySize(const WindowSizingState &state, const QSize &requested,
                                                bool clipToScreen)
{
    AlbumDisplaySizeDecision d;
    const int w = requested.width(), h = requested.height();
    // A request below 100 in either direction returns the default decision unchanged.
    if (w < 100 || h < 100)
        return d;
    // The full-screen width is a special value; a window already in full screen gets no action.
    if (w == AlbumDisplayFullScreenWidth) {
        if (!state.fullScreen)
            d.action = AlbumDisplaySizeDecision::Action::FullScreen;
        return d;
    }
    if (w >= AlbumDisplayMaximisedWidth) {
        d.action = AlbumDisplaySizeDecision::Action::Maximise;
        d.placement.maximise = !state.maximised;
        return d;
    }
    // The frame around the page area is added back. With bounds of 1000x800, a page area of
    // 960x700 and a request of 800x600, the window becomes 840x700.
    const int outerW = w + state.bounds.width() - state.pageAreaSize.width();
    const int outerH = h + state.bounds.height() - state.pageAreaSize.height();
    const int sw = state.screen.width(), sh = state.screen.height();
    // The window is centred on the screen: on 1920x1080 at the origin, 840x700 gives left 540 and
    // top 190.
    const int left = state.screen.x() + (sw - outerW) / 2;
    const int top = state.screen.y() + (sh - outerH) / 2;
    const int width = clipToScreen ? std::min(outerW, sw) : outerW;
    const int height = clipToScreen ? std::min(outerH, sh) : outerH;
    d.action = AlbumDisplaySizeDecision::Action::Place;
    // Passing false for maximise means a maximised window is restored to these centred bounds.
    d.placement = placeApplicationWindow(state, left, top, false, width, height);
    return d;
}
