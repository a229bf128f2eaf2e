// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mavobutton.h"
#include "page/objects/buttons/mavospecialbutton.h"
#include "page/objects/buttons/mediabuttonwidget.h"
#include "page/objects/buttons/specialbuttonwidget.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/clipart/clipartwidget.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/html/htmlobjectwidget.h"
#include "page/objects/pageobject.h"
#include "page/objects/pageobjectwidget.h"

QWidget *CreatePageObjectWidget(PageObject &object, QWidget *surface)
{
    QWidget *widget = nullptr;
    switch (object.kind()) {
    // Video, sound and attachment objects share one widget type. The static_casts here and below
    // rely on the object built for each kind having that class; no check is made.
    case _Video: case _Sound: case _Attachment: widget = new MediaButtonWidget(static_cast<TMavoButton &>(object), surface); break;
    case _Button: widget = new SpecialButtonWidget(static_cast<TMavoSpecialButton &>(object), surface); break;
    case _ClipArt: widget = new ClipArtWidget(static_cast<TMavoClipArt &>(object), surface); break;
    case _HTML: widget = new HtmlObjectWidget(static_cast<TMavoHTML &>(object), surface); break;
    default: widget = new PageObjectWidget(object, surface); break;
    }
    // Every widget is returned hidden, so showing it is left to the caller.
    widget->hide();
    return widget;
}
