// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/pagemediacontrol.h"

#include <QAction>
#include <QFileInfo>

#include "base/messageservice.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/pageobjectcontrols.h"

// The actions are appended in the same order as the TransportButton enum (Rewind 0 through Stop
// 4), because action() indexes m_actions by the enum value. The closing mediaStatusChanged gives
// the start state: with nothing active, Play is enabled and the other four are disabled and
// unchecked.
PageMediaControl::PageMediaControl(PageObjectControls &controls, MessageService &messages, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_messages(&messages)
{
    const struct {
        TransportButton button;
        const char *hint;
    } buttons[] = {{TransportButton::Rewind, "Rewind"},
                   {TransportButton::FastForward, "Fast Forward"},
                   {TransportButton::Play, "Play"},
                   {TransportButton::Pause, "Pause"},
                   {TransportButton::Stop, "Stop"}};
    for (const auto &b : buttons) {
        auto *action = new QAction(tr(b.hint), this);
        action->setToolTip(tr(b.hint));
        action->setCheckable(true);
        const TransportButton which = b.button;
        // which is captured by value, so each action's lambda keeps its own button.
        connect(action, &QAction::triggered, this, [this, which] { btnplayClick(which); });
        m_actions.append(action);
    }
    mediaStatusChanged();
}

QList<MediaButtonWidget *> PageMediaControl::buttons() const
{
    QList<MediaButtonWidget *> list;
    // Tags are read from 1 upward, and the walk stops at the first tag with no control. Widgets
    // that are not media buttons are skipped.
    for (int tag = 1; QWidget *control = m_controls.control(tag); ++tag) {
        if (auto *button = qobject_cast<MediaButtonWidget *>(control))
            list.append(button);
    }
    return list;
}

// The object is matched by address against each media widget; a page object without one gives
// nullptr.
MediaButtonWidget *PageMediaControl::buttonOf(const PageObject *object) const
{
    const QList<MediaButtonWidget *> list = buttons();
    for (MediaButtonWidget *button : list) {
        if (&button->object() == object)
            return button;
    }
    return nullptr;
}

// The active button is dropped, and the button signals of the current page are connected.
// mediaOnPageChanged is emitted only when the flag really changes, and only video or sound buttons
// count, not file buttons. mediaEnded is always emitted, so music held by the previous page can
// resume.
void PageMediaControl::pageShown()
{
    m_active.clear();
    bool media = false;
    const QList<MediaButtonWidget *> list = buttons();
    for (MediaButtonWidget *button : list) {
        media = media || button->button().isMediaButton();
        connect(button, &MediaButtonWidget::mediaStatusChanged, this, &PageMediaControl::onStatusChanged);
        connect(button, &MediaButtonWidget::trackEnded, this, [this] {
            mediaStatusChanged();
            Q_EMIT mediaEnded();
        });
        connect(button, &MediaButtonWidget::playbackFailed, this, &PageMediaControl::onPlaybackFailed);
    }
    if (media != m_mediaOnPage) {
        m_mediaOnPage = media;
        Q_EMIT mediaOnPageChanged(media);
    }
    mediaStatusChanged();
    // Whatever played on the page before has gone with it.
    Q_EMIT mediaEnded();
}

// Null and file buttons are ignored and the old active button stays. Otherwise every button on the
// page repaints its active look, and the toolbar follows the new button's status.
void PageMediaControl::setActiveMediaControl(MediaButtonWidget *button)
{
    if (!button || !button->button().isMediaButton())
        return;
    m_active = button;
    refreshButtonLooks();
    mediaStatusChanged();
}

MediaButtonWidget *PageMediaControl::activeMedia() const
{
    return m_active.data();
}

// A null button is never active, even when no button is active (m_active also null).
bool PageMediaControl::checkMediaActive(const MediaButtonWidget *button) const
{
    return button && button == m_active.data();
}

void PageMediaControl::refreshButtonLooks()
{
    const QList<MediaButtonWidget *> list = buttons();
    for (MediaButtonWidget *button : list)
        button->setActive(button == m_active.data());
}

// A search runs when nothing is active or a file is named. If a named file matches no button, the
// previous active button is kept and true is returned with no report; a report appears only when
// nothing is active at the end.
bool PageMediaControl::activeMediaControl(bool report, const QString &fileName)
{
    if (!m_active || !fileName.isEmpty()) {
        const QList<MediaButtonWidget *> list = buttons();
        for (MediaButtonWidget *button : list) {
            const MediaButton &b = button->button();
            if (!b.isMediaButton())
                continue;
            if (fileName.isEmpty()
                || QFileInfo(b.filename()).fileName().compare(QFileInfo(fileName).fileName(), Qt::CaseInsensitive) == 0) {
                setActiveMediaControl(button);
                break;
            }
        }
    }
    if (!m_active && report) {
        m_messages->information(fileName.isEmpty()
                                    ? QStringLiteral("No multimedia file is currently selected!")
                                    : QStringLiteral("The multimedia file, ") + fileName
                                          + QStringLiteral(", could not be found on the page!"));
    }
    // QPointer gives false here if the active widget has been deleted since it was set.
    return m_active;
}

// With no active button, the reader is told and the toolbar is reset. Play announces the start
// first. A button with status None has not opened its file, so the request goes out through
// playRequested; any other status plays again in place.
void PageMediaControl::btnplayClick(TransportButton which)
{
    if (!activeMediaControl(true)) {
        mediaStatusChanged();
        return;
    }
    MediaButtonWidget *button = m_active.data();
    switch (which) {
    case TransportButton::Play:
        announceMediaStart();
        if (button->status() != MediaStatus::None)
            button->playAgain();
        else
            Q_EMIT playRequested(button);
        break;
    case TransportButton::Stop: button->stop(); break;
    case TransportButton::Pause: button->pause(); break;
    case TransportButton::FastForward: button->stepForward(); break;
    case TransportButton::Rewind: button->stepBack(); break;
    }
    mediaStatusChanged();
}

// Only a change to Playing announces a start; every change refreshes the toolbar.
void PageMediaControl::onStatusChanged(MediaButtonWidget *, MediaStatus status)
{
    if (status == MediaStatus::Playing)
        Q_EMIT mediaStarting();
    mediaStatusChanged();
}

void PageMediaControl::onPlaybackFailed(MediaButtonWidget *, const QString &message)
{
    m_messages->warning(message);
}

// Play is always enabled; the other four work only while playing. For example, when Paused, Pause
// is checked but disabled and Stop is unchecked. When stopped with a button active, Stop is
// checked. With no active button, every action is unchecked.
void PageMediaControl::mediaStatusChanged()
{
    const MediaStatus status = m_active ? m_active->status() : MediaStatus::None;
    const bool playing = status == MediaStatus::Playing;
    action(TransportButton::Play)->setEnabled(true);
    for (TransportButton b : {TransportButton::Pause, TransportButton::Stop, TransportButton::FastForward,
                              TransportButton::Rewind})
        action(b)->setEnabled(playing);
    const bool active = m_active;
    action(TransportButton::Play)->setChecked(active && playing);
    action(TransportButton::Pause)->setChecked(active && status == MediaStatus::Paused);
    action(TransportButton::Stop)->setChecked(active && !playing && status != MediaStatus::Paused);
    action(TransportButton::FastForward)->setChecked(false);
    action(TransportButton::Rewind)->setChecked(false);
}
