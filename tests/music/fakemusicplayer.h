// SPDX-License-Identifier: GPL-3.0-or-later
// A player that plays nothing: it records what it was asked to do and ends
// or fails its track when the test says so.
#pragma once

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "music/musicplayer.h"

class FakeMusicPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    using MusicPlayer::MusicPlayer;

    bool play(const QString &fileName) override
    {
        const QString name = QFileInfo(fileName).fileName();
        played << name;
        if (refused.contains(name)) {
            setStatus(MediaStatus::None);
            return false;
        }
        setStatus(MediaStatus::Playing);
        return true;
    }
    void pause() override
    {
        if (m_status == MediaStatus::Playing)
            setStatus(MediaStatus::Paused);
    }
    void resume() override
    {
        if (m_status == MediaStatus::Paused)
            setStatus(MediaStatus::Playing);
    }
    void close() override
    {
        ++closes;
        setStatus(MediaStatus::None);
    }
    MediaStatus status() const override { return m_status; }

    /** The track played to its end, or turned out to be broken while playing. */
    void finish(bool failed = false)
    {
        setStatus(MediaStatus::None);
        Q_EMIT trackFinished(failed);
    }
    void tick() { Q_EMIT positionChanged(); }
    void setStatus(MediaStatus status)
    {
        if (status == m_status)
            return;
        m_status = status;
        Q_EMIT statusChanged(status);
    }

    QStringList played;  ///< file names without folder, in the order asked for
    QSet<QString> refused; ///< names that cannot even start
    int closes = 0;

private:
    MediaStatus m_status = MediaStatus::None;
};
