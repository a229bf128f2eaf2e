// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/ui/pageobjectwidget.h"

class SpecialButton;

/** The control of a special button: the button's painting, sunk while the mouse holds it down. */
class SpecialButtonWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    SpecialButtonWidget(SpecialButton &button, QWidget *parent);

    SpecialButton &button() const { return m_button; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SpecialButton &m_button;
};
