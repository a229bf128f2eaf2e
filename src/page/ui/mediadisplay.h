// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/mediaprogresswatch.h"
#include "page/objects/mediastatus.h"
#include "page/objects/mediatimetext.h"

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QSize>

class MediaVideoOutput;
class QAudioOutput;
class MediaCaptionLabel;
class QMediaPlayer;
class QTimer;

/**
 * The multimedia display: a panel that plays one sound or video file at a
 * time. It fits a video inside the panel (or shows it in a window of its
 * own), shows the file name and time for files without picture, loops,
 * gives up on files that stop making progress, and reports its status
 * (none, stopped, playing, paused) as it changes. Page media buttons and the
 * background music each use one.
 *
 * Failures come back as values: the operations return false with error()
 * and errorString() set, and failures found while playing are announced by
 * playbackFailed(); the caller shows the message.
 */
class MediaDisplay : public QFrame
{
    Q_OBJECT
public:
    enum class Error { None, FileNotFound, NoBackend, CannotPlay, LoadTimedOut, Stalled };

    explicit MediaDisplay(QWidget *parent = nullptr);
    ~MediaDisplay() override;

    /**
     * Asks Qt Multimedia for its GStreamer backend unless QT_MEDIA_BACKEND is
     * set: MIDI (through the FluidSynth plug-in), WMA and the old AVI codecs
     * of albums play through GStreamer's plug-ins. Qt chooses the backend once,
     * when the first multimedia object is made; every display calls this
     * before making its player, and the program may call it earlier.
     */
    static void preferGStreamerBackend();

    /** Plays @p fileName from the start with the zoom reset to defaultZoom(); resumes it when it is paused (PlayFile). */
    bool playFile(const QString &fileName);
    /** Plays the remembered file again from the start, keeping the zoom; resumes it when it is paused (PlayAgain). */
    bool playAgain();
    /** Opens a file without playing it (OpenMediaFile). */
    bool openMediaFile(const QString &fileName, bool resetZoom);
    /** Closes the open file; the status becomes none (CloseMedia). */
    void closeMedia();
    /** Stops playback; a stopped track does not loop, it ends and trackEnded() follows (StopMedia). */
    void stopMedia();
    /** Pauses, or resumes when paused (PauseMedia). */
    void pauseMedia();
    /** Moves one frame (one second for a file without picture) and plays on (StepForward). */
    void stepForward();
    void stepBack();

    MediaStatus status() const { return m_status; }
    /** The play position and length as text, e.g. "0m:05s / 3m:20s" (long) or "0:05 / 3:20" (short) (MediaTimeText). */
    QString displayTimeText(MediaTimeForm form) const;
    /** The device reports playing (Playing). */
    bool playing() const;
    qint64 position() const;
    qint64 length() const;
    /** The remembered file and, once the first tick ran, its name without folder. */
    QString fileName() const { return m_fileName; }
    QString displayName() const { return m_displayName; }
    bool isOpen() const { return m_open; }

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    /** The natural size of the video; a width below 3 means the file has no picture. */
    QSize naturalVideoSize() const;
    /** Where the video is shown inside the panel, and the zoom percent that gave it. */
    QRect videoRect() const;
    int zoom() const { return m_zoom; }
    /** The caption's text and whether it is shown (files without picture). */
    QString captionText() const;
    bool isCaptionVisible() const;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    int defaultZoom() const { return m_defaultZoom; }
    void setDefaultZoom(int percent) { m_defaultZoom = percent; }
    bool center() const { return m_center; }
    void setCenter(bool on) { m_center = on; fitVideo(); }
    bool loop() const { return m_loop; }
    void setLoop(bool on) { m_loop = on; }
    bool ownVideoWindow() const { return m_ownVideoWindow; }
    void setOwnVideoWindow(bool on) { m_ownVideoWindow = on; }
    bool stretchToFit() const { return m_stretchToFit; }
    void setStretchToFit(bool on) { m_stretchToFit = on; fitVideo(); }
    bool shrinkToFit() const { return m_shrinkToFit; }
    void setShrinkToFit(bool on) { m_shrinkToFit = on; fitVideo(); }
    int border() const { return m_border; }
    void setBorder(int pixels) { m_border = pixels; fitVideo(); }
    /** Seconds without progress while playing after which playback is stopped. */
    int timeOut() const { return m_timeOut; }
    void setTimeOut(int seconds) { m_timeOut = seconds; m_watch = MediaProgressWatch(m_timeOut, m_loadTimeOut, TickMs); }
    /** Seconds a file may take to load before it counts as unplayable. */
    int loadTimeOut() const { return m_loadTimeOut; }
    void setLoadTimeOut(int seconds) { m_loadTimeOut = seconds; m_watch = MediaProgressWatch(m_timeOut, m_loadTimeOut, TickMs); }
    bool showCaption() const { return m_showCaption; }
    void setShowCaption(bool on) { m_showCaption = on; }

Q_SIGNALS:
    void statusChanged(MediaStatus status);
    /** The play position moved; @p timeText is the short time text. */
    void positionChanged(const QString &timeText);
    /** The file played to its end (or was stopped) and is not looping; the display is closed. */
    void trackEnded();
    /** The open file cannot be played; @p message says why. The track then ends. */
    void playbackFailed(const QString &message);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int TickMs = 200;

    void ensurePlayer();
    bool play(const QString &fileName, bool resetZoom);
    MediaDeviceMode deviceMode() const;
    MediaProgressWatch::Phase watchPhase() const;
    void setStatus(MediaStatus status);
    void setError(Error error, const QString &text);
    void handleEnd(MediaEndSource source);
    void failPlayback(Error error, const QString &text);
    void fitVideo();
    void updateCaption();
    void stepBy(int direction);

    void onDeviceNotice();
    void onPlayerError();
    void onTimerTick();

    QMediaPlayer *m_player = nullptr;   // children of the panel, created on first use
    QAudioOutput *m_audio = nullptr;
    QTimer *m_timer = nullptr;
    MediaCaptionLabel *m_caption = nullptr;
    MediaVideoOutput *m_video = nullptr;

    QString m_fileName;
    QString m_deviceFile;
    QString m_displayName;
    bool m_open = false;
    bool m_closing = false;
    MediaStatus m_status = MediaStatus::None;
    bool m_loopAllowed = true;
    bool m_endReported = false;
    bool m_midi = false;
    int m_zoom = 100;
    MediaProgressWatch m_watch;
    Error m_error = Error::None;
    QString m_errorString;

    QColor m_backgroundColor = Qt::black;
    int m_defaultZoom = 100;
    bool m_center = false;
    bool m_loop = false;
    bool m_ownVideoWindow = false;
    bool m_stretchToFit = false;
    bool m_shrinkToFit = false;
    int m_border = 1;
    int m_timeOut = 3;
    int m_loadTimeOut = 10;
    bool m_showCaption = true;
};
