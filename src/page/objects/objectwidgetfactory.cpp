// SPDX-License-Identifier: GPL-3.0-or-later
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
    case _ClipArt: widget = new ClipArtWidget(static_cast<TMavoClipArt &>(object), surface); break;
    case _HTML: widget = new HtmlObjectWidget(static_cast<TMavoHTML &>(object), surface); break;
    default: widget = new PageObjectWidget(object, surface); break;
    }
    widget->hide();
    return widget;
}
