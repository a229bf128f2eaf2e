// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/** The status of a multimedia display as buttons, toolbars and the background music see it. */
enum class MediaStatus : int { None = 0, Stopped = 1, Playing = 2, Paused = 3 };

/** What the media device reports it is doing. */
enum class MediaDeviceMode { NotReady, Open, Stopped, Playing, Paused };

/** Playing and paused map to themselves, stopped to stopped, anything else to none. */
MediaStatus mediaStatusForMode(MediaDeviceMode mode);

/**
 * Whether setting @p next while the status is @p current is announced.
 * Every setting is, except "playing" again while already playing, which the
 * position timer repeats five times a second.
 */
bool mediaStatusChangeIsAnnounced(MediaStatus current, MediaStatus next);

/** How the end of a track was noticed: by the device stopping, or by the position timer. */
enum class MediaEndSource { Device, Timer };

/** What to do at the end of a track. */
enum class MediaEndAction { Ignore, PlayAgain, Close };

/** The display's state that decides the end of a track. */
struct MediaEndContext {
    bool endAlreadyReported = false; ///< the end of this play was handled before
    bool loop = false;
    bool loopAllowed = true;          ///< cleared by a stop, so a stopped track does not start again
    bool ownVideoWindow = false;
    MediaEndSource source = MediaEndSource::Device;
};

/**
 * Decides the end of a track, once per play: a looping display plays again
 * unless it was stopped, except that a player with a window of its own loops
 * only when the timer found the end (its device's stop may be the reader
 * closing that window). Otherwise the file is closed and the end reported.
 */
MediaEndAction decideMediaEnd(const MediaEndContext &context);

/** The position has reached a known, non-zero length. */
bool mediaPositionReachedEnd(qint64 positionMs, qint64 lengthMs);

/**
 * How far the step commands move: one frame for a video (40 ms when the
 * frame duration is not known yet), one second for a file without picture.
 */
qint64 mediaStepMs(bool hasPicture, qint64 frameDurationMs);
