// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "storage/objectkind.h"

/** The standard pictures of media and file buttons, in the order albums know them by. */
enum class ButtonPicture {
    File = 0,
    Sound = 1,
    SoundPlaying = 2,
    VideoOwnWindow = 3,
    VideoOwnWindowPlaying = 4,
    VideoOnPage = 5,
};

/** Width and height of a standard button picture. */
inline constexpr int StandardButtonSize = 50;

/**
 * The picture a button of @p kind shows: a file button its file, a sound
 * button the sound (playing while playing or paused), a video button the
 * page frame or, with a window of its own, the video (playing likewise) (ButtonPictureFor).
 */
ButtonPicture buttonPictureFor(ObjectKind kind, bool ownVideoWindow, bool playing);

/**
 * Draws a standard picture, 50 x 50 on a transparent background;
 * @p highlighted is the look of a button that starts by itself (StandardButtonPicture).
 */
QImage standardButtonPicture(ButtonPicture picture, bool highlighted);
