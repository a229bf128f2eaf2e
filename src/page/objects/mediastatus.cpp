// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/mediastatus.h"

MediaStatus mediaStatusForMode(MediaDeviceMode mode)
{
    switch (mode) {
    case MediaDeviceMode::Playing:
        return MediaStatus::Playing;
    case MediaDeviceMode::Paused:
        return MediaStatus::Paused;
    case MediaDeviceMode::Stopped:
        return MediaStatus::Stopped;
    case MediaDeviceMode::NotReady:
    case MediaDeviceMode::Open:
        break;
    }
    // NotReady and Open leave the switch and map to None, as does any value outside the enum.
    return MediaStatus::None;
}

bool mediaStatusChangeIsAnnounced(MediaStatus current, MediaStatus next)
{
    // Only playing followed by playing is silent, so a repeated paused or stopped setting is still
    // announced.
    return !(current == MediaStatus::Playing && next == MediaStatus::Playing);
}

MediaEndAction decideMediaEnd(const MediaEndContext &context)
{
    if (context.endAlreadyReported)
        return MediaEndAction::Ignore;
    // An end reported by the device loops only for a player without a window of its own; an end
    // found by the timer loops whenever looping is on and allowed.
    if (context.loop && context.loopAllowed
        && (context.source == MediaEndSource::Timer || !context.ownVideoWindow))
        return MediaEndAction::PlayAgain;
    return MediaEndAction::Close;
}

bool mediaPositionReachedEnd(qint64 positionMs, qint64 lengthMs)
{
    // A length of 0 or less means unknown, so such a file never counts as ended here.
    return lengthMs > 0 && positionMs >= lengthMs;
}

qint64 mediaStepMs(bool hasPicture, qint64 frameDurationMs)
{
    if (!hasPicture)
        return 1000;
    return frameDurationMs > 0 ? frameDurationMs : 40;
}
