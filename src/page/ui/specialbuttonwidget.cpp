// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/specialbuttonwidget.h"

#include <QMouseEvent>

#include "page/objects/buttons/specialbutton.h"

SpecialButtonWidget::SpecialButtonWidget(SpecialButton &button, QWidget *parent)
    : PageObjectWidget(button, parent)
    , m_button(button)
{
}

void SpecialButtonWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_button.setPressed(true))
        repaint(); // seen at once, even when the click opens a new page right after
    PageObjectWidget::mousePressEvent(event);
}

void SpecialButtonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_button.setPressed(false))
        update();
    PageObjectWidget::mouseReleaseEvent(event);
}
