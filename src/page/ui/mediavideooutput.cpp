// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediavideooutput.h"

#include "page/ui/mediavideoview.h"

#include <QScreen>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

// The panel becomes this output's QObject parent and the in-panel view's widget parent, while the
// sink is owned by this output. The view stays hidden until a frame arrives while a file is
// active.
MediaVideoOutput::MediaVideoOutput(QWidget *panel)
    : QObject(panel)
    , m_panel(panel)
    , m_sink(new QVideoSink(this))
    , m_view(new MediaVideoView(panel))
{
    m_view->hide();
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MediaVideoOutput::onFrame);
}

void MediaVideoOutput::start(const QString &title, bool ownWindow)
{
    // Stopping first hides both views and clears their frames, so nothing of the last file stays
    // on screen.
    stop();
    m_title = title;
    m_useOwnWindow = ownWindow;
    // These are learnt again from the new file's frames; until its first frame, fit() sees no
    // natural size.
    m_naturalSize = QSize();
    m_frameDurationMs = 0;
    m_videoRect = QRect();
    m_active = true;
}

void MediaVideoOutput::stop()
{
    m_active = false;
    m_view->clearFrame();
    m_view->hide();
    if (m_ownWindow) {
        m_ownWindow->clearFrame();
        m_ownWindow->hide();
    }
}

std::optional<VideoFitResult> MediaVideoOutput::fit(VideoFitInput settings)
{
    if (!videoHasPicture(m_naturalSize))
        return std::nullopt;
    settings.panel = m_panel->size();
    settings.video = m_naturalSize;
    settings.screen = m_panel->screen() ? m_panel->screen()->size() : QSize(30000, 30000);
    const VideoFitResult result = ::fitVideo(settings);
    m_videoRect = result.rect;
    m_view->setGeometry(m_videoRect);
    return result;
}

void MediaVideoOutput::onFrame(const QVideoFrame &frame)
{
    if (!m_active || !frame.isValid())
        return;
    // Frame times are in microseconds, so 40000 gives 40 ms. The floor of 1 keeps a learnt
    // duration from reading as 0, which means unknown. Frames without usable times keep the last
    // value.
    if (frame.endTime() > frame.startTime() && frame.startTime() >= 0)
        m_frameDurationMs = qMax<qint64>(1, (frame.endTime() - frame.startTime()) / 1000);
    // The signal fires only when the size differs, so listeners refit once per change and not on
    // every frame.
    if (frame.size() != m_naturalSize) {
        m_naturalSize = frame.size();
        Q_EMIT naturalSizeChanged();
    }
    // In own-window mode the panel's view stays hidden and only the window gets frames.
    if (m_useOwnWindow) {
        showInOwnWindow(frame);
        return;
    }
    m_view->setFrame(frame);
    m_view->show();
}

void MediaVideoOutput::showInOwnWindow(const QVideoFrame &frame)
{
    // The window is made on first need as a top-level window under the panel. It keeps the aspect
    // ratio, and its close is passed on as ownWindowClosed().
    if (!m_ownWindow) {
        m_ownWindow = new MediaVideoView(m_panel, Qt::Window);
        m_ownWindow->setKeepAspectRatio(true);
        connect(m_ownWindow, &MediaVideoView::windowClosed, this, &MediaVideoOutput::ownWindowClosed);
    }
    // The title and size are set only when the window opens, so a size the reader gives it later
    // is kept. For example, 640x480 at zoom 150 opens at 960x720.
    if (m_ownWindow->isHidden()) {
        m_ownWindow->setWindowTitle(m_title);
        m_ownWindow->resize(m_naturalSize * m_zoom / 100);
        m_ownWindow->show();
    }
    m_ownWindow->setFrame(frame);
}
