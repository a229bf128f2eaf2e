// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/backgroundmusic.h"

BackgroundMusic::BackgroundMusic(QObject *parent) : QObject(parent) {}

void BackgroundMusic::setPlayer(MusicPlayer *player)
{
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (!player)
        return;
    connect(player, &MusicPlayer::trackFinished, this, &BackgroundMusic::onTrackFinished);
    connect(player, &MusicPlayer::positionChanged, this, &BackgroundMusic::onPositionChanged);
    connect(player, &MusicPlayer::statusChanged, this, &BackgroundMusic::stateChanged);
}

void BackgroundMusic::setAlbum(const MusicAlbum &album)
{
    if (m_player)
        m_player->close();
    m_album = album;
    m_playlist.setEntries(album.hasMusic() ? album.entries : QStringList());
    m_playlist.setRandom(album.random);
    m_pending = false;
    setChecked(false);
    Q_EMIT stateChanged();
}

MediaStatus BackgroundMusic::status() const
{
    return m_player ? m_player->status() : MediaStatus::None;
}

bool BackgroundMusic::isOn() const
{
    const MediaStatus s = status();
    return s == MediaStatus::Playing || s == MediaStatus::Paused;
}

MusicCommandState BackgroundMusic::commandState() const
{
    MusicCommandInput input;
    input.hasMusic = hasMusic();
    input.musicOn = isOn();
    input.playlistCount = m_playlist.count();
    input.checked = m_checked;
    return MusicCommandState::forInput(input);
}

void BackgroundMusic::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    Q_EMIT checkedChanged(checked);
    Q_EMIT stateChanged();
}

void BackgroundMusic::startMusic()
{
    if (isOn())
        return;
    const int mode = m_album.mode;
    if (mode == int(MusicMode::Always) || (mode == int(MusicMode::DuringSlideshow) && m_slideshowRunning))
        playNextTrack(true);
}

void BackgroundMusic::stopMusic()
{
    // A track still waiting for the idle pass would start the music again
    // after it was stopped (a slideshow stopped as soon as it started).
    m_pending = false;
    setChecked(false);
    if (m_player)
        m_player->close();
    Q_EMIT stateChanged();
}

void BackgroundMusic::closeAlbum()
{
    stopMusic();
    m_pageMediaPlaying = false; // the album's pages and their media are gone
    setAlbum(MusicAlbum());
}

void BackgroundMusic::playNextTrack(bool pending)
{
    if (m_playlist.isEmpty() || m_stoppedByReader) {
        setChecked(false);
        return;
    }
    if (pending) {
        m_pending = true;
        Q_EMIT playbackDeferred();
        return;
    }
    m_pending = false;
    // A file that cannot start leaves the playlist like a missing one, so
    // a list of broken files ends instead of being tried for ever.
    for (;;) {
        const QString file = m_playlist.nextTrack(m_album.resolve);
        if (file.isEmpty()) {
            setChecked(false);
            if (m_player)
                m_player->close();
            Q_EMIT stateChanged();
            return;
        }
        setChecked(true);
        if (!m_player || m_player->play(file)) {
            Q_EMIT stateChanged();
            Q_EMIT trackStarted(file);
            // Started while the page's own media plays: it holds at once.
            if (m_pageMediaPlaying && m_player)
                m_player->pause();
            return;
        }
        m_playlist.dropCurrent();
    }
}

void BackgroundMusic::playPendingTrack()
{
    if (m_pending)
        playNextTrack(false);
}

void BackgroundMusic::playByReader()
{
    m_stoppedByReader = false;
    playNextTrack(false);
}

void BackgroundMusic::stopByReader()
{
    m_stoppedByReader = true;
    stopMusic();
}

void BackgroundMusic::skipTrack()
{
    playNextTrack(false);
}

void BackgroundMusic::setMusicEnabled(bool down)
{
    if (down)
        playByReader();
    else
        stopByReader();
}

void BackgroundMusic::pageMediaStarting()
{
    m_pageMediaPlaying = true;
    if (m_player && m_player->status() == MediaStatus::Playing)
        m_player->pause();
}

void BackgroundMusic::pageMediaEnded()
{
    m_pageMediaPlaying = false;
    if (m_player && m_player->status() == MediaStatus::Paused)
        m_player->resume();
}

void BackgroundMusic::onPositionChanged()
{
    // Music started by hand while the page's media plays holds itself.
    if (m_pageMediaPlaying && m_player && m_player->status() == MediaStatus::Playing)
        m_player->pause();
}

void BackgroundMusic::onTrackFinished(bool failed)
{
    if (failed)
        m_playlist.dropCurrent();
    if (m_checked)
        playNextTrack(false);
    else
        Q_EMIT stateChanged();
}
