// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musiccommands.h"

// Without music every field stays false, so the button and all three commands are hidden. Skip
// also needs at least two entries left.
MusicCommandState MusicCommandState::forInput(const MusicCommandInput &input)
{
    MusicCommandState state;
    if (!input.hasMusic)
        return state;
    state.toolbarButtonVisible = true;
    state.toolbarButtonEnabled = true;
    state.toolbarButtonChecked = input.checked;
    state.playVisible = !input.musicOn;
    state.stopVisible = input.musicOn;
    state.skipVisible = input.musicOn && input.playlistCount > 1;
    return state;
}
