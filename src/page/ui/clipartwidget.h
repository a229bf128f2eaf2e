// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include "page/ui/pageobjectwidget.h"

class ClipArtObject;

/**
 * The control of a clip art: the generic object control plus, for an
 * animated picture, the timer that shows each frame for its own delay.
 */
class ClipArtWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    ClipArtWidget(ClipArtObject &clipArt, QWidget *parent);

    bool isAnimating() const { return m_timer.isActive(); }

private:
    void onFrameTimer();

    ClipArtObject &m_clipArt;
    QTimer m_timer;
};
