// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mavobutton.h"
#include "page/objects/buttons/mavospecialbutton.h"
#include "page/objects/buttons/mediabuttonwidget.h"
#include "page/objects/buttons/specialbuttonwidget.h"
#include "page/objects/pageobject.h"
#include "page/objects/pageobjectwidget.h"

QWidget *CreatePageObjectWidget(PageObject &object, QWidget *surface)
{
    QWidget *widget = nullptr;
    switch (object.kind()) {
    case _Video: case _Sound: case _Attachment: widget = new MediaButtonWidget(static_cast<TMavoButton &>(object), surface); break;
    case _Button: widget = new SpecialButtonWidget(static_cast<TMavoSpecialButton &>(object), surface); break;
    default: widget = new PageObjectWidget(object, surface); break;
    }
    widget->hide();
    return widget;
}
