// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/displaymusicplayer.h"

DisplayMusicPlayer::DisplayMusicPlayer(QObject *parent) : MusicPlayer(parent)
{
    m_display.setShowCaption(false);
    m_display.setLoop(false);
    m_display.hide();
    connect(&m_display, &MediaDisplay::statusChanged, this, &MusicPlayer::statusChanged);
    connect(&m_display, &MediaDisplay::positionChanged, this, [this] { Q_EMIT positionChanged(); });
    connect(&m_display, &MediaDisplay::playbackFailed, this, [this] { m_failed = true; });
    connect(&m_display, &MediaDisplay::trackEnded, this, &DisplayMusicPlayer::onTrackEnded);
}

bool DisplayMusicPlayer::play(const QString &fileName)
{
    // Always from the start: the display would only resume a paused file of the same name.
    m_display.closeMedia();
    m_failed = false;
    return m_display.playFile(fileName);
}

void DisplayMusicPlayer::pause()
{
    if (m_display.status() == MediaStatus::Playing)
        m_display.pauseMedia();
}

void DisplayMusicPlayer::resume()
{
    if (m_display.status() == MediaStatus::Paused)
        m_display.pauseMedia();
}

void DisplayMusicPlayer::close()
{
    m_display.closeMedia();
    m_failed = false;
}

void DisplayMusicPlayer::onTrackEnded()
{
    // A file that stalled was stopped by the display: it is as unplayable as a broken one.
    const bool failed = m_failed || m_display.error() != MediaDisplay::Error::None;
    m_failed = false;
    Q_EMIT trackFinished(failed);
}
