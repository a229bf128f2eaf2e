// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include "music/musicalbum.h"
#include "music/musiccommands.h"
#include "music/musicplayer.h"
#include "music/musicplaylist.h"

/**
 * The album's background music: plays the music index behind the pages,
 * always or only during slideshows, in list order or at random, skipping
 * files that are missing or cannot be played; holds the music while a
 * page's own sound or video plays and plays it on afterwards; and carries
 * out the reader's Play, Stop and Skip. It opens no file itself: the
 * player does, and the idle pass starts the first track once the page has
 * opened (playbackDeferred(), then playPendingTrack()).
 */
class BackgroundMusic : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundMusic(QObject *parent = nullptr);

    /** The player the music plays in; not owned. Without one nothing sounds, but the rules still run. */
    void setPlayer(MusicPlayer *player);
    MusicPlayer *player() const { return m_player; }

    /** An album was opened: its playlist from the start, the music off and nothing pending. */
    void setAlbum(const MusicAlbum &album);
    const MusicAlbum &album() const { return m_album; }
    const MusicPlaylist &playlist() const { return m_playlist; }
    /** Makes the random order repeatable (tests). */
    void setRandomSeed(quint32 seed) { m_playlist.setRandomSeed(seed); }

    /** The album plays background music (its mode is not Never). */
    bool hasMusic() const { return m_album.hasMusic(); }
    /** The player's status; the music is on while it plays or is paused. */
    MediaStatus status() const;
    bool isOn() const;
    bool isPlaying() const { return status() == MediaStatus::Playing; }
    /** The music is meant to play: the toolbar button is down. */
    bool isChecked() const { return m_checked; }
    /** The reader chose Stop, and has not chosen Play since; no start plays music meanwhile. */
    bool isStoppedByReader() const { return m_stoppedByReader; }
    /** A track waits for the idle pass (PendingMusicPlayback). */
    bool isPlaybackPending() const { return m_pending; }
    bool isSlideshowRunning() const { return m_slideshowRunning; }
    /** A page's own sound or video plays, so the music holds. */
    bool isPageMediaPlaying() const { return m_pageMediaPlaying; }
    /** How the window shows its music commands now. */
    MusicCommandState commandState() const;

public Q_SLOTS:
    /** Starts the music when the mode and the slideshow call for it, unless it is on already (StartBGMusic). */
    void startMusic();
    /** The music goes off: the button pops up, the player closes, a waiting track is forgotten (StopBGMusic). */
    void stopMusic();
    /** The album closes: the music stops and the album's playlist is forgotten. */
    void closeAlbum();
    /**
     * Plays the next playable track now, or with @p pending leaves it to the
     * idle pass; with an empty playlist or after the reader's Stop the button
     * pops up instead (DoPlayBGMusic).
     */
    void playNextTrack(bool pending = false);
    /** The idle pass's turn: plays the track that waits, if one still does. */
    void playPendingTrack();
    /** "Play Background Music": clears the reader's stop and plays the next track now. */
    void playByReader();
    /** "Stop Background Music": the reader's stop. */
    void stopByReader();
    /** "Skip current Background Track". */
    void skipTrack();
    /** The toolbar button was pressed and is now @p down (actBGMusicExecute). */
    void setMusicEnabled(bool down);
    /** A link turns the music on or off, as the toolbar button would. */
    void toggleMusic() { setMusicEnabled(!m_checked); }
    /** The slideshow started or stopped (music that plays only during slideshows follows it). */
    void setSlideshowRunning(bool running) { m_slideshowRunning = running; }
    /** A page's own sound or video is about to play, or plays: the music holds. */
    void pageMediaStarting();
    /** The page's sound or video ended (or its page was left): held music plays on where it stopped. */
    void pageMediaEnded();

Q_SIGNALS:
    /** A track waits for the idle pass: set PendingMusicPlayback and run playPendingTrack() from it. */
    void playbackDeferred();
    /** The toolbar button's state changed. */
    void checkedChanged(bool checked);
    /** The commands' state may have changed (music on or off, playlist shorter, button up or down). */
    void stateChanged();
    /** A track started playing. */
    void trackStarted(const QString &fileName);

private:
    void setChecked(bool checked);
    void onTrackFinished(bool failed);
    void onPositionChanged();

    QPointer<MusicPlayer> m_player;
    MusicAlbum m_album;
    MusicPlaylist m_playlist;
    bool m_checked = false;
    bool m_stoppedByReader = false;
    bool m_pending = false;
    bool m_slideshowRunning = false;
    bool m_pageMediaPlaying = false;
};
