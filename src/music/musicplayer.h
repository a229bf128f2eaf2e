// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "page/objects/mediastatus.h"

/**
 * What plays the background music: one file at a time, with a status, a
 * pause that holds the position and a report when the file has ended or
 * could not be played. The real one plays through the multimedia display;
 * tests use a fake.
 */
class MusicPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MusicPlayer() override;

    /** Opens @p fileName and plays it from the start; false when it cannot even start. */
    virtual bool play(const QString &fileName) = 0;
    /** Holds a playing file where it is; nothing otherwise. */
    virtual void pause() = 0;
    /** Plays a paused file on from where it was held; nothing otherwise. */
    virtual void resume() = 0;
    /** Stops and forgets the file; the status becomes none and no end is reported. */
    virtual void close() = 0;
    virtual MediaStatus status() const = 0;

Q_SIGNALS:
    /** The file played to its end, or (@p failed) turned out not to be playable; the player is closed. */
    void trackFinished(bool failed);
    /** The play position moved. */
    void positionChanged();
    void statusChanged(MediaStatus status);
};
