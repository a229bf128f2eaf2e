// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/pageobjectwidget.h"

class TMavoSpecialButton;

/** The control of a special button: the button's painting, sunk while the mouse holds it down. */
class SpecialButtonWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    SpecialButtonWidget(TMavoSpecialButton &button, QWidget *parent);

    TMavoSpecialButton &button() const { return m_button; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TMavoSpecialButton &m_button;
};
