// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mediabuttonwidget.h"

#include <QMouseEvent>

#include "page/objects/buttons/mavobutton.h"
#include "page/objects/mmdisplay.h"

// Keeps a reference to the button, which must outlive this widget.
MediaButtonWidget::MediaButtonWidget(TMavoButton &button, QWidget *parent)
    : PageObjectWidget(button, parent)
    , m_button(button)
{
}

// The display's parent is the page surface, not this widget, so it would outlive the widget
// without this delete; a null pointer makes the delete do nothing.
MediaButtonWidget::~MediaButtonWidget()
{
    delete m_display.data();
}

// Creates the display lazily and only once, so its signals are connected once however often the
// button plays.
TMMDisplay &MediaButtonWidget::ensureDisplay()
{
    if (m_display)
        return *m_display;
    // A sibling on the page surface, so an on-page video lies over the button.
    m_display = new TMMDisplay(parentWidget());
    m_display->hide();
    m_display->setFrameShape(QFrame::NoFrame);
    m_display->setBorder(0);
    m_display->setCenter(true);
    // Lets eventFilter turn presses on the video into presses on the button.
    m_display->installEventFilter(this);
    connect(m_display, &TMMDisplay::statusChanged, this, &MediaButtonWidget::onStatusChanged);
    connect(m_display, &TMMDisplay::trackEnded, this, &MediaButtonWidget::onTrackEnded);
    connect(m_display, &TMMDisplay::playbackFailed, this,
            [this](const QString &message) { Q_EMIT playbackFailed(this, message); });
    return *m_display;
}

// Uses the button's own geometry rather than the widget's position, so the display does not follow
// the one-pixel sink of a press; both share the page surface's coordinates.
void MediaButtonWidget::placeDisplayOnPage()
{
    if (m_display && !m_display->ownVideoWindow())
        m_display->setGeometry(m_button.geometry());
}

// The settings are applied on every play because the button's record can change between plays.
// Stretch and shrink both follow the stretch option.
bool MediaButtonWidget::PlayInDisplay(bool ownWindow)
{
    m_errorString.clear();
    TMMDisplay &display = ensureDisplay();
    display.setLoop(m_button.Loop());
    display.setOwnVideoWindow(ownWindow);
    if (ownWindow) {
        display.hide();
    } else {
        display.setBackgroundColor(m_button.VideoBGColor());
        display.setShowCaption(false);
        display.setStretchToFit(m_button.StretchVideo());
        display.setShrinkToFit(m_button.StretchVideo());
        placeDisplayOnPage();
        // Raised so the on-page video lies above the button widget.
        display.raise();
        display.show();
    }
    // On failure the error text is read before CloseMedia and the display is hidden; update
    // repaints the button in either case.
    const bool ok = display.PlayFile(m_button.Filename());
    if (!ok) {
        m_errorString = display.errorString();
        display.CloseMedia();
        display.hide();
    }
    update();
    return ok;
}

// Does nothing before the first play; afterwards it stops, closes and hides the display.
void MediaButtonWidget::stop()
{
    if (!m_display)
        return;
    m_display->StopMedia();
    m_display->CloseMedia();
    m_display->hide();
    update();
}

void MediaButtonWidget::pause()
{
    if (m_display)
        m_display->PauseMedia();
}

// The on-page display was hidden when the track ended, so it is placed and shown again before
// replaying; an own-window display stays hidden.
void MediaButtonWidget::playAgain()
{
    if (!m_display)
        return;
    if (!m_display->ownVideoWindow() && m_button.playsOnPage()) {
        placeDisplayOnPage();
        m_display->show();
    }
    m_display->PlayAgain();
}

void MediaButtonWidget::stepForward()
{
    if (m_display)
        m_display->StepForward();
}

void MediaButtonWidget::stepBack()
{
    if (m_display)
        m_display->StepBack();
}

TMMDisplay *MediaButtonWidget::display() const
{
    return m_display.data();
}

// None when nothing has been played yet.
MediaStatus MediaButtonWidget::status() const
{
    return m_display ? m_display->status() : MediaStatus::None;
}

bool MediaButtonWidget::isPlaying() const
{
    const MediaStatus s = status();
    return s == MediaStatus::Playing || s == MediaStatus::Paused;
}

// Repaints only when the button reports that its look changed.
void MediaButtonWidget::setActive(bool active)
{
    if (m_button.setActive(active))
        update();
}

// The signal is emitted for every status change, even when the picture stays the same.
void MediaButtonWidget::onStatusChanged(MediaStatus status)
{
    if (m_button.setMediaStatus(status))
        update();
    Q_EMIT mediaStatusChanged(this, status);
}

// Sets the status to None directly so the idle picture returns whatever the display reports after
// closing.
void MediaButtonWidget::onTrackEnded()
{
    if (m_display) {
        m_display->CloseMedia();
        m_display->hide();
    }
    m_button.setMediaStatus(MediaStatus::None);
    update();
    Q_EMIT trackEnded(this);
}

// m_shifted keeps a second press before the release from sinking the button twice.
void MediaButtonWidget::mousePressEvent(QMouseEvent *event)
{
    // Pressed buttons sink by a pixel, as push buttons do.
    if (event->button() == Qt::LeftButton && !m_shifted) {
        m_shifted = true;
        move(pos() + QPoint(1, 1));
    }
    PageObjectWidget::mousePressEvent(event);
}

// Releases without a sink, such as right-button ones, pass through unchanged.
void MediaButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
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

// Keeps the on-page video over the button whenever the widget moves.
void MediaButtonWidget::moveEvent(QMoveEvent *event)
{
    PageObjectWidget::moveEvent(event);
    placeDisplayOnPage();
}

// The press is consumed, so the display never handles it itself; all other events go to the base
// class.
bool MediaButtonWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the playing video counts as a press on its button.
    if (watched == m_display && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        Q_EMIT pressed(&object(), mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    return PageObjectWidget::eventFilter(watched, event);
}
