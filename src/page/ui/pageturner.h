// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include "navigation/pageturnplan.h"
#include "storage/pageturnsettings.h"

class PageFlipSound;
class PageScene;
class PageTurnPanel;
class QWidget;

/**
 * Turns the pages on the page surface: before the old page is cleared it
 * takes a picture of it (from the page scene, as the page renderer paints
 * it) and, unless pages load in the foreground, covers the surface with it;
 * after the new page is built it plays the flip sound and takes the picture
 * away as the page-turn settings and the window's state ask.
 */
class PageTurner : public QObject
{
    Q_OBJECT
public:
    PageTurner(const PageScene &scene, QWidget *surface, QObject *parent = nullptr);

    /** The open album's PageFlipAnimation and PageFlipSound. */
    void setPageTurnSettings(const PageTurnSettings &settings) { m_settings = settings; }
    /** The user's PageTurnEffect (0 wipe, 1 curl). */
    void setEffect(int effect) { m_effect = effect; }
    void setSlideshowRunning(bool running) { m_slideshowRunning = running; }
    void setViewMode(bool viewMode) { m_viewMode = viewMode; }
    /** The main window, whose being active lets a turn move; without one, a turn never moves. */
    void setWindow(QWidget *window) { m_window = window; }
    /** The sound to play; none plays silently. */
    void setSound(PageFlipSound *sound) { m_sound = sound; }

    /** What a turn would do now, for the page-turn rules. */
    PageTurnConditions conditions(bool forward) const;
    /** The panel of the turn in progress; null when none. */
    PageTurnPanel *panel() const;

public Q_SLOTS:
    /** Before the old page is cleared: its picture, shown unless pages load in the foreground (PreTransitionPreparation). */
    void prepare(bool forward);
    /** After the new page is built: the sound and the motion; the picture always goes (PerformTransition). */
    void perform(bool forward);
    /** Keeps the old page's picture above the new page's controls (BringPageFlipPanelToFront). */
    void bringPanelToFront();

Q_SIGNALS:
    /** The old page's picture, also good as that page's thumbnail. */
    void snapshotTaken(const QImage &oldPage);
    /** The flip sound plays during the slideshow: the show waits this long longer. */
    void soundHoldsShow(int milliseconds);
    /** The old page's picture is gone. */
    void turnFinished();

private:
    void dropPanel();

    const PageScene &m_scene;
    QWidget *m_surface;
    QPointer<QWidget> m_window;
    QPointer<PageTurnPanel> m_panel;
    PageFlipSound *m_sound = nullptr;
    PageTurnSettings m_settings;
    int m_effect = 0;
    bool m_slideshowRunning = false;
    bool m_viewMode = true;
};
