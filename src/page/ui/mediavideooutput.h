// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/mediavideofit.h"

#include <QObject>
#include <optional>
#include <QRect>
#include <QSize>
#include <QString>

class MediaVideoView;
class QVideoFrame;
class QVideoSink;
class QWidget;

/**
 * Where the frames of a multimedia display go: a view inside the display's
 * panel at the fitted rectangle, or a window of the video's own. Learns the
 * natural size and frame duration of the video from its frames.
 */
class MediaVideoOutput : public QObject
{
    Q_OBJECT
public:
    /** @p panel shows the video and owns this output and its views. */
    explicit MediaVideoOutput(QWidget *panel);

    QVideoSink *sink() const { return m_sink; }

    /** Starts showing a new file, forgetting what was learnt of the last one. */
    void start(const QString &title, bool ownWindow);
    /** Hides the views and ignores further frames. */
    void stop();

    /** The natural size of the video; invalid until the first frame. */
    QSize naturalSize() const { return m_naturalSize; }
    /** The duration of one frame, 0 while unknown. */
    qint64 frameDurationMs() const { return m_frameDurationMs; }
    QRect videoRect() const { return m_videoRect; }

    /**
     * Places the panel's view. @p settings carries the zoom, border and fit
     * options; the panel, video and screen sizes are filled in here.
     * Returns the fit, or nothing when the file has no picture.
     */
    std::optional<VideoFitResult> fit(VideoFitInput settings);
    /** The own window opens at the natural size times this zoom percent. */
    void setZoom(int percent) { m_zoom = percent; }

Q_SIGNALS:
    void naturalSizeChanged();
    /** The reader closed the video's own window. */
    void ownWindowClosed();

private:
    void onFrame(const QVideoFrame &frame);
    void showInOwnWindow(const QVideoFrame &frame);

    QWidget *m_panel;
    QVideoSink *m_sink;
    MediaVideoView *m_view;
    MediaVideoView *m_ownWindow = nullptr;
    QString m_title;
    bool m_active = false;
    bool m_useOwnWindow = false;
    QSize m_naturalSize;
    qint64 m_frameDurationMs = 0;
    QRect m_videoRect;
    int m_zoom = 100;
};
