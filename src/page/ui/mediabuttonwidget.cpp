// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediabuttonwidget.h"

#include <QMouseEvent>

#include "page/objects/buttons/mediabutton.h"
#include "page/ui/mediadisplay.h"

// No display is made here; ensureDisplay makes it on first play.
MediaButtonWidget::MediaButtonWidget(MediaButton &button, QWidget *parent)
    : PageObjectWidget(button, parent)
    , m_button(button)
{
}

MediaButtonWidget::~MediaButtonWidget()
{
    // The display's parent is the page surface, not this widget, so it is deleted here by hand.
    // The QPointer reads null if the surface has already deleted it, and deleting null does
    // nothing.
    delete m_display.data();
}

MediaDisplay &MediaButtonWidget::ensureDisplay()
{
    // Made once, then reused for every later play.
    if (m_display)
        return *m_display;
    // A sibling on the page surface, so an on-page video lies over the button.
    m_display = new MediaDisplay(parentWidget());
    m_display->hide();
    m_display->setFrameShape(QFrame::NoFrame);
    m_display->setBorder(0);
    m_display->setCenter(true);
    // Lets eventFilter see presses on the video.
    m_display->installEventFilter(this);
    connect(m_display, &MediaDisplay::statusChanged, this, &MediaButtonWidget::onStatusChanged);
    connect(m_display, &MediaDisplay::trackEnded, this, &MediaButtonWidget::onTrackEnded);
    connect(m_display, &MediaDisplay::playbackFailed, this,
            [this](const QString &message) { Q_EMIT playbackFailed(this, message); });
    return *m_display;
}

void MediaButtonWidget::placeDisplayOnPage()
{
    // Only an on-page display follows the button. As a sibling, both geometries use the surface's
    // coordinates.
    if (m_display && !m_display->ownVideoWindow())
        m_display->setGeometry(m_button.geometry());
}

bool MediaButtonWidget::playInDisplay(bool ownWindow)
{
    // Cleared first, so an earlier failure is not reported for this play.
    m_errorString.clear();
    MediaDisplay &display = ensureDisplay();
    display.setLoop(m_button.loop());
    display.setOwnVideoWindow(ownWindow);
    if (ownWindow) {
        display.hide();
    } else {
        // Both stretching and shrinking follow the one stretchVideo setting.
        display.setBackgroundColor(m_button.videoBackgroundColor());
        display.setShowCaption(false);
        display.setStretchToFit(m_button.stretchVideo());
        display.setShrinkToFit(m_button.stretchVideo());
        placeDisplayOnPage();
        // Raised so the video lies over the button, not under it.
        display.raise();
        display.show();
    }
    const bool ok = display.playFile(m_button.filename());
    if (!ok) {
        // The message is kept before the display is closed and hidden.
        m_errorString = display.errorString();
        display.closeMedia();
        display.hide();
    }
    update();
    return ok;
}

void MediaButtonWidget::stop()
{
    if (!m_display)
        return;
    m_display->stopMedia();
    m_display->closeMedia();
    m_display->hide();
    update();
}

void MediaButtonWidget::pause()
{
    if (m_display)
        m_display->pauseMedia();
}

void MediaButtonWidget::playAgain()
{
    if (!m_display)
        return;
    // The display was hidden by stop or by the end of the track, so an on-page video is placed and
    // shown again first.
    if (!m_display->ownVideoWindow() && m_button.playsOnPage()) {
        placeDisplayOnPage();
        m_display->show();
    }
    m_display->playAgain();
}

void MediaButtonWidget::stepForward()
{
    if (m_display)
        m_display->stepForward();
}

void MediaButtonWidget::stepBack()
{
    if (m_display)
        m_display->stepBack();
}

MediaDisplay *MediaButtonWidget::display() const
{
    return m_display.data();
}

MediaStatus MediaButtonWidget::status() const
{
    return m_display ? m_display->status() : MediaStatus::None;
}

bool MediaButtonWidget::isPlaying() const
{
    const MediaStatus s = status();
    // A paused file still counts as playing.
    return s == MediaStatus::Playing || s == MediaStatus::Paused;
}

void MediaButtonWidget::setActive(bool active)
{
    // setActive's result says whether the button's look changed, so an unchanged look costs no
    // repaint.
    if (m_button.setActive(active))
        update();
}

void MediaButtonWidget::onStatusChanged(MediaStatus status)
{
    if (m_button.setMediaStatus(status))
        update();
    // The signal goes out on every status change, even when the look stayed the same.
    Q_EMIT mediaStatusChanged(this, status);
}

void MediaButtonWidget::onTrackEnded()
{
    if (m_display) {
        m_display->closeMedia();
        m_display->hide();
    }
    // Reset even when no display exists, so the button never keeps showing a playing state.
    m_button.setMediaStatus(MediaStatus::None);
    update();
    Q_EMIT trackEnded(this);
}

void MediaButtonWidget::mousePressEvent(QMouseEvent *event)
{
    // Pressed buttons sink by a pixel, as push buttons do.
    if (event->button() == Qt::LeftButton && !m_shifted) {
        // The flag stops a second press before release from sinking the button twice.
        m_shifted = true;
        move(pos() + QPoint(1, 1));
    }
    PageObjectWidget::mousePressEvent(event);
}

void MediaButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a matching sink is passed on unchanged.
    if (!m_shifted) {
        PageObjectWidget::mouseReleaseEvent(event);
        return;
    }
    m_shifted = false;
    move(pos() - QPoint(1, 1));
    // The event's position is in the sunk widget's coordinates; the click test wants the resting place.
    QMouseEvent shifted(event->type(), event->position() + QPointF(1, 1), event->scenePosition(),
                        event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    PageObjectWidget::mouseReleaseEvent(&shifted);
}

void MediaButtonWidget::moveEvent(QMoveEvent *event)
{
    PageObjectWidget::moveEvent(event);
    // Also runs for the one-pixel sink and return, so an on-page video moves with the button.
    placeDisplayOnPage();
}

bool MediaButtonWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the playing video counts as a press on its button.
    if (watched == m_display && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is reported for the button's object at its global position; returning true
        // keeps the display from handling it.
        Q_EMIT pressed(&object(), mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    return PageObjectWidget::eventFilter(watched, event);
}
