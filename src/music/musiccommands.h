// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/** What the music commands of the window depend on. */
struct MusicCommandInput {
    bool hasMusic = false;  ///< an album is open and its music mode is not Never
    bool musicOn = false;   ///< the music plays or is paused
    int playlistCount = 0;  ///< entries left in the playlist
    bool checked = false;   ///< the music is meant to play (the toolbar button is down)
};

/**
 * How the window shows its music commands: the toolbar button "Play
 * Background Music" (with the separator before it) and the View menu's
 * "Play Background Music", "Stop Background Music" and "Skip current
 * Background Track". Play and Stop take turns; Skip only makes sense with a
 * track playing and another one to go to.
 */
struct MusicCommandState {
    bool toolbarButtonVisible = false;
    bool toolbarButtonEnabled = false;
    bool toolbarButtonChecked = false;
    bool playVisible = false;
    bool stopVisible = false;
    bool skipVisible = false;

    static MusicCommandState forInput(const MusicCommandInput &input);

    friend bool operator==(const MusicCommandState &, const MusicCommandState &) = default;
};
