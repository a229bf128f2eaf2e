// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musicplayer.h"

// The out-of-line destructor gives this polymorphic class one translation unit for its vtable.
MusicPlayer::~MusicPlayer() = default;
