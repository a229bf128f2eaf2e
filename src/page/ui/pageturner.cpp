// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pageturner.h"

#include <QGuiApplication>
#include <QWidget>

#include "page/pagesnapshot.h"
#include "page/ui/pageflipsound.h"
#include "page/ui/pageturnpanel.h"

PageTurner::PageTurner(const PageScene &scene, QWidget *surface, QObject *parent)
    : QObject(parent), m_scene(scene), m_surface(surface)
{
}

PageTurnPanel *PageTurner::panel() const
{
    // The QPointer reads null once the panel has deleted itself after finishing.
    return m_panel;
}

PageTurnConditions PageTurner::conditions(bool forward) const
{
    PageTurnConditions c;
    c.forward = forward;
    c.flipMode = m_settings.pageFlipAnimation;
    c.flipSound = m_settings.pageFlipSound;
    c.effect = m_effect;
    // Without a window this is false, and the plan sees an inactive main window.
    c.mainWindowActive = m_window && m_window->isActiveWindow();
    c.applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    c.viewMode = m_viewMode;
    c.slideshowRunning = m_slideshowRunning;
    return c;
}

void PageTurner::prepare(bool forward)
{
    // A turn still moving ends now: the picture taken next is of the page under it.
    dropPanel();
    // The plan is built from the current settings and window state; a plan without a snapshot
    // leaves the turn with no picture at all.
    const PageTurnPlan plan = planPageTurn(conditions(forward));
    if (!plan.snapshot)
        return;
    // The picture is rendered from the scene at the surface's size, before the old page's objects
    // are cleared.
    const QImage oldPage = renderPageSnapshot(m_scene, m_surface->size());
    if (oldPage.isNull())
        return; // nothing to show; the page still turns
    // The picture is emitted even when it is not shown, so it can still serve as a thumbnail.
    Q_EMIT snapshotTaken(oldPage);
    if (!plan.showSnapshot)
        return;
    m_panel = new PageTurnPanel(oldPage, m_surface);
    connect(m_panel, &PageTurnPanel::finished, this, &PageTurner::turnFinished);
    m_panel->showSnapshot();
}

void PageTurner::perform(bool forward)
{
    // The plan is built again because the window or application may have changed state since
    // prepare.
    const PageTurnPlan plan = planPageTurn(conditions(forward));
    // A sound plays only if the plan asks for one and a sound object has been set.
    if (plan.sound != PageTurnPlan::Sound::None && m_sound) {
        m_sound->play();
        if (plan.sound == PageTurnPlan::Sound::PlayAndHoldShow)
            Q_EMIT soundHoldsShow(PageFlipSound::durationMs());
    }
    // Without a panel, prepare showed no picture, so there is nothing to move.
    if (!m_panel)
        return;
    switch (plan.motion) {
    case PageTurnPlan::Motion::Wipe:
        m_panel->startWipe();
        break;
    case PageTurnPlan::Motion::CurlForward:
    case PageTurnPlan::Motion::CurlBackward: {
        // The new page is rendered at the panel's size; if that fails, the old picture goes at
        // once rather than staying over the page.
        const QImage newPage = renderPageSnapshot(m_scene, m_panel->size());
        if (newPage.isNull()) {
            dropPanel();
            break;
        }
        m_panel->startCurl(newPage, plan.motion == PageTurnPlan::Motion::CurlForward);
        break;
    }
    case PageTurnPlan::Motion::None:
        dropPanel();
        break;
    }
}

void PageTurner::bringPanelToFront()
{
    // In foreground mode the panel is left where it is, so the new page's controls may cover it.
    if (m_panel && m_settings.pageFlipAnimation != int(PageFlipMode::Foreground))
        m_panel->bringToFront();
}

void PageTurner::dropPanel()
{
    // finish() emits finished, which reaches turnFinished, and schedules deletion; the pointer is
    // cleared either way.
    if (m_panel)
        m_panel->finish();
    m_panel = nullptr;
}
