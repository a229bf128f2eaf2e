// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include "page/objects/pageobjectwidget.h"

class TMavoClipArt;

/**
 * The control of a clip art: the generic object control plus, for an
 * animated picture, the timer that shows each frame for its own delay.
 */
class ClipArtWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    ClipArtWidget(TMavoClipArt &clipArt, QWidget *parent);

    bool isAnimating() const { return m_timer.isActive(); }

private:
    void onFrameTimer();

    TMavoClipArt &m_clipArt;
    QTimer m_timer;
};
