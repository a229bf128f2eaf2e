// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediavideoview.h"

#include <QCloseEvent>
#include <QPainter>

MediaVideoView::MediaVideoView(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // Both branches of paintEvent cover the whole rectangle, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MediaVideoView::setFrame(const QVideoFrame &frame)
{
    m_frame = frame;
    update();
}

void MediaVideoView::clearFrame()
{
    m_frame = QVideoFrame();
    update();
}

void MediaVideoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a frame, for instance after clearFrame(), the view shows plain window colour.
    if (!m_frame.isValid()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    QVideoFrame::PaintOptions options;
    options.backgroundColor = palette().color(QPalette::Window);
    // In the own window, spare space is filled with the background colour. In the panel, the
    // view's geometry already has the fitted shape, so the frame fills it.
    options.aspectRatioMode = m_keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    QVideoFrame frame = m_frame; // paint() maps the frame, so it needs a non-const copy
    frame.paint(&painter, rect(), options);
}

void MediaVideoView::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Only a top-level view reports a close, so closing the in-panel view signals nothing.
    if (isWindow())
        Q_EMIT windowClosed();
}
