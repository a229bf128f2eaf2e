// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/clipartwidget.h"

#include "page/objects/clipart/clipartobject.h"

ClipArtWidget::ClipArtWidget(ClipArtObject &clipArt, QWidget *parent)
    : PageObjectWidget(clipArt, parent)
    , m_clipArt(clipArt)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ClipArtWidget::onFrameTimer);
    if (m_clipArt.isAnimated())
        m_timer.start(m_clipArt.currentFrameDelay());
}

void ClipArtWidget::onFrameTimer()
{
    // The timer waits while the frame is shown, then restarts with the next frame's delay.
    const int delay = m_clipArt.advanceFrame();
    update();
    m_timer.start(delay);
}
