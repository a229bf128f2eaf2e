// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediadisplay.h"

#include "page/objects/mediavideofit.h"
#include "page/ui/mediacaptionlabel.h"
#include "page/ui/mediavideooutput.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

void MediaDisplay::preferGStreamerBackend()
{
    // An existing setting is kept. ensurePlayer calls this before making the first player.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

MediaDisplay::MediaDisplay(QWidget *parent)
    : QFrame(parent)
{
    // The watch is set up from the stall and load timeouts and the tick interval.
    m_watch = MediaProgressWatch(m_timeOut, m_loadTimeOut, TickMs);
    setAutoFillBackground(true);
    setBackgroundColor(m_backgroundColor);
}

MediaDisplay::~MediaDisplay()
{
    // No notices may reach a half-destroyed display.
    if (m_player) {
        // Disconnected before stopping, so the notices the stop causes reach no slot of this
        // display.
        m_player->disconnect(this);
        m_video->disconnect(this);
        m_player->stop();
    }
}

// Player, audio and video outputs, timer and caption are made together on first need, so a
// non-null m_player means all of them exist.
void MediaDisplay::ensurePlayer()
{
    if (m_player)
        return;
    preferGStreamerBackend();
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_video = new MediaVideoOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video->sink());
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaDisplay::onDeviceNotice);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaDisplay::onPlayerError);
    connect(m_player, &QMediaPlayer::hasVideoChanged, this, &MediaDisplay::fitVideo);
    connect(m_video, &MediaVideoOutput::naturalSizeChanged, this, &MediaDisplay::fitVideo);
    // Closing a video's own window stops playback.
    connect(m_video, &MediaVideoOutput::ownWindowClosed, this, &MediaDisplay::stopMedia);

    m_timer = new QTimer(this);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &MediaDisplay::onTimerTick);

    m_caption = new MediaCaptionLabel(this);
}

bool MediaDisplay::playFile(const QString &fileName)
{
    return play(fileName, true);
}

bool MediaDisplay::playAgain()
{
    return play(QString(), false);
}

bool MediaDisplay::play(const QString &fileName, bool resetZoom)
{
    ensurePlayer();
    m_displayName.clear();
    // An empty name, as from playAgain, keeps the last file.
    if (!fileName.isEmpty())
        m_fileName = fileName;
    m_midi = isMidiFileName(m_fileName);
    m_endReported = false;
    // A paused file asked for again resumes where it was, without seeking back.
    if (m_open && m_status == MediaStatus::Paused && m_deviceFile == m_fileName) {
        pauseMedia();
        return true;
    }
    // A file other than the one loaded is opened first; the loaded file keeps its source and
    // restarts from position 0.
    if (m_fileName != m_deviceFile && !openMediaFile(m_fileName, resetZoom))
        return false;
    if (m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        setError(Error::CannotPlay, m_errorString.isEmpty() ? m_player->errorString() : m_errorString);
        return false;
    }
    // The watch is reset, so time spent before the restart does not count as a stall.
    m_watch.reset();
    m_player->setPosition(0);
    m_player->play();
    m_timer->start();
    return true;
}

bool MediaDisplay::openMediaFile(const QString &fileName, bool resetZoom)
{
    ensurePlayer();
    // The previous source is closed first, which also clears m_deviceFile.
    closeMedia();
    setError(Error::None, QString());
    m_displayName.clear();
    m_caption->setText(fileName);
    m_caption->setPointSize(mediaCaptionPointSize(int(fileName.size())));
    m_video->stop();
    // Only playFile resets the zoom; playAgain keeps the zoom already chosen.
    if (resetZoom)
        m_zoom = m_defaultZoom;

    const QFileInfo info(fileName);
    // An empty, missing or unreadable file fails before the player is given any source.
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable()) {
        setError(Error::FileNotFound, tr("The media file could not be found: %1").arg(fileName));
        return false;
    }
    if (!m_player->isAvailable()) {
        setError(Error::NoBackend, tr("No media player is available to play %1.").arg(mediaDisplayName(fileName)));
        return false;
    }
    m_fileName = fileName;
    // m_deviceFile names the file now loaded in the player; play compares against it to decide
    // whether to open again.
    m_deviceFile = fileName;
    m_open = true;
    m_watch.reset();
    m_video->setZoom(m_zoom);
    m_video->start(mediaDisplayName(fileName), m_ownVideoWindow);
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    fitVideo();
    m_timer->start();
    return true;
}

void MediaDisplay::closeMedia()
{
    if (!m_player)
        return;
    m_timer->stop();
    if (m_open || !m_deviceFile.isEmpty()) {
        // While the flag is set, onDeviceNotice and onPlayerError drop the notices caused by
        // stopping and clearing the source.
        m_closing = true;
        m_player->stop();
        m_player->setSource(QUrl());
        m_closing = false;
        m_deviceFile.clear();
        m_open = false;
        setStatus(MediaStatus::None);
    }
    m_video->stop();
    m_caption->hide();
    update();
}

void MediaDisplay::stopMedia()
{
    if (!m_open)
        return;
    // Stopping by hand must end the track, not let the loop start it again.
    m_loopAllowed = false;
    m_player->stop();
    // A device that was not playing sends no notice, so the end is handled here too.
    onDeviceNotice();
}

void MediaDisplay::pauseMedia()
{
    if (!m_open)
        return;
    // Toggles: a paused file plays on, a playing file pauses, and any other state is left alone.
    if (m_status == MediaStatus::Paused)
        m_player->play();
    else if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void MediaDisplay::stepForward()
{
    stepBy(1);
}

void MediaDisplay::stepBack()
{
    stepBy(-1);
}

void MediaDisplay::stepBy(int direction)
{
    if (!m_open)
        return;
    // Qt's player cannot step single frames; a seek by one frame's duration comes closest.
    const qint64 step = mediaStepMs(videoHasPicture(m_video->naturalSize()), m_video->frameDurationMs());
    // Example: at 500 ms with a 40 ms step, a step back goes to 460; at 20 ms it stops at 0. qMax
    // keeps the upper bound at or above 0 while the duration is still 0.
    const qint64 target = qBound<qint64>(0, m_player->position() + direction * step, qMax<qint64>(0, length()));
    m_player->setPosition(target);
    // Playback resumes after every step.
    m_player->play();
}

QString MediaDisplay::displayTimeText(MediaTimeForm form) const
{
    if (!m_player || !m_open)
        return QString();
    return mediaTimeText(position(), length(), m_midi, form);
}

bool MediaDisplay::playing() const
{
    return m_player && m_open && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 MediaDisplay::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 MediaDisplay::length() const
{
    return m_player ? m_player->duration() : 0;
}

QString MediaDisplay::captionText() const
{
    return m_caption ? m_caption->text() : QString();
}

QSize MediaDisplay::naturalVideoSize() const
{
    return m_video ? m_video->naturalSize() : QSize();
}

QRect MediaDisplay::videoRect() const
{
    return m_video ? m_video->videoRect() : QRect();
}

bool MediaDisplay::isCaptionVisible() const
{
    return m_caption && !m_caption->isHidden();
}

MediaDeviceMode MediaDisplay::deviceMode() const
{
    // Without a loaded file or valid media the device is not ready, whatever its playback state.
    if (!m_player || m_deviceFile.isEmpty())
        return MediaDeviceMode::NotReady;
    const QMediaPlayer::MediaStatus media = m_player->mediaStatus();
    if (media == QMediaPlayer::InvalidMedia || media == QMediaPlayer::NoMedia)
        return MediaDeviceMode::NotReady;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return MediaDeviceMode::Playing;
    case QMediaPlayer::PausedState:
        return MediaDeviceMode::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return MediaDeviceMode::Stopped;
}

MediaProgressWatch::Phase MediaDisplay::watchPhase() const
{
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        return MediaProgressWatch::Phase::Loading;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return MediaProgressWatch::Phase::Playing;
    case QMediaPlayer::PausedState:
        return MediaProgressWatch::Phase::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return MediaProgressWatch::Phase::Stopped;
}

void MediaDisplay::setStatus(MediaStatus status)
{
    // The old status is needed to decide on the notice, so it is compared before being
    // overwritten.
    const bool announce = mediaStatusChangeIsAnnounced(m_status, status);
    m_status = status;
    if (announce)
        Q_EMIT statusChanged(status);
}

void MediaDisplay::setError(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
}

void MediaDisplay::onDeviceNotice()
{
    if (m_closing || m_deviceFile.isEmpty())
        return;
    const MediaDeviceMode mode = deviceMode();
    // An open file follows the device: invalid or missing media closes it.
    m_open = mode != MediaDeviceMode::NotReady;
    setStatus(mediaStatusForMode(mode));
    if (mode == MediaDeviceMode::Playing) {
        // Real playback re-arms the end report and the loop, which stopMedia and failPlayback had
        // turned off.
        m_endReported = false;
        m_loopAllowed = true;
    } else if (mode == MediaDeviceMode::Stopped) {
        handleEnd(MediaEndSource::Device);
    }
}

void MediaDisplay::handleEnd(MediaEndSource source)
{
    // The device's stop notice and the timer's position check can both report one end;
    // m_endReported lets decideMediaEnd see a repeated report.
    const MediaEndContext context{m_endReported, m_loop, m_loopAllowed, m_ownVideoWindow, source};
    const MediaEndAction action = decideMediaEnd(context);
    if (action == MediaEndAction::Ignore)
        return;
    m_endReported = true;
    // If playing again fails, the track is closed and its end is reported instead.
    if (action == MediaEndAction::PlayAgain && playAgain())
        return;
    closeMedia();
    Q_EMIT trackEnded();
}

void MediaDisplay::failPlayback(Error error, const QString &text)
{
    setError(error, text);
    // A broken file must not be retried for ever by the loop.
    m_loopAllowed = false;
    Q_EMIT playbackFailed(text);
    // An end already reported only closes the file; otherwise the failure is handled as the
    // device's end, so the end is reported once.
    if (m_endReported)
        closeMedia();
    else
        handleEnd(MediaEndSource::Device);
}

void MediaDisplay::onPlayerError()
{
    // Errors during closing or without a loaded file are dropped, as is a call where the player
    // reports no error.
    if (m_closing || m_deviceFile.isEmpty() || m_player->error() == QMediaPlayer::NoError)
        return;
    failPlayback(Error::CannotPlay,
                 tr("The file %1 could not be played.\n%2").arg(mediaDisplayName(m_deviceFile), m_player->errorString()));
}

void MediaDisplay::onTimerTick()
{
    if (!m_open)
        return;
    updateCaption();
    const qint64 pos = position();
    const MediaProgressWatch::Phase phase = watchPhase();
    const MediaProgressWatch::Verdict verdict = m_watch.tick(pos, phase);
    if (verdict == MediaProgressWatch::Verdict::Moved)
        Q_EMIT positionChanged(displayTimeText(MediaTimeForm::Short));
    // Skipped while loading, when the length may not be known yet. handleEnd may close the file,
    // and then nothing more is checked.
    if (phase != MediaProgressWatch::Phase::Loading && mediaPositionReachedEnd(pos, length())) {
        handleEnd(MediaEndSource::Timer);
        if (!m_open)
            return;
    }
    if (verdict == MediaProgressWatch::Verdict::LoadTimedOut) {
        failPlayback(Error::LoadTimedOut, tr("The file %1 could not be loaded in %2 seconds.")
                                              .arg(mediaDisplayName(m_deviceFile))
                                              .arg(m_loadTimeOut));
        return;
    }
    if (verdict == MediaProgressWatch::Verdict::Stalled) {
        // A stall records its error and stops the file; unlike a load timeout, it emits no
        // playbackFailed.
        setError(Error::Stalled, tr("Playback of %1 made no progress for %2 seconds and was stopped.")
                                     .arg(mediaDisplayName(m_deviceFile))
                                     .arg(m_timeOut));
        stopMedia();
        return;
    }
    // Catches up the status when the player plays but no notice reported it.
    if (playing() && m_status != MediaStatus::Playing)
        setStatus(MediaStatus::Playing);
}

void MediaDisplay::updateCaption()
{
    if (!m_showCaption) {
        m_caption->hide();
        return;
    }
    // The name and point size are worked out once per file, since play and openMediaFile clear
    // m_displayName.
    if (m_displayName.isEmpty()) {
        m_displayName = mediaDisplayName(m_deviceFile);
        m_caption->setPointSize(mediaCaptionPointSize(int(m_deviceFile.size())));
    }
    m_caption->setText(mediaCaptionText(m_displayName, displayTimeText(MediaTimeForm::Long)));
    // Until the file has loaded it is not known whether it has a picture.
    const bool loaded = watchPhase() != MediaProgressWatch::Phase::Loading;
    // Shown only after loading, for a file with no picture, on a display wider than 50 pixels.
    m_caption->setVisible(loaded && !videoHasPicture(m_video->naturalSize()) && width() > 50);
}

void MediaDisplay::fitVideo()
{
    if (!m_video)
        return;
    VideoFitInput settings;
    // Stretching or shrinking starts from the default zoom; otherwise the last zoom is kept. The
    // fitted zoom is stored for the next fit.
    settings.zoom = (m_stretchToFit || m_shrinkToFit) ? m_defaultZoom : m_zoom;
    settings.border = m_border;
    settings.center = m_center;
    settings.stretchToFit = m_stretchToFit;
    settings.shrinkToFit = m_shrinkToFit;
    if (const std::optional<VideoFitResult> fit = m_video->fit(settings))
        m_zoom = fit->zoom;
}

void MediaDisplay::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_caption)
        m_caption->place();
    fitVideo();
}

void MediaDisplay::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    QPalette pal = palette();
    // The constructor turned on autoFillBackground, so the Window colour fills the display's
    // background.
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}
