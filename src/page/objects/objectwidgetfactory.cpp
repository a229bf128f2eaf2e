// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/pageobject.h"
#include "page/objects/pageobjectwidget.h"

QWidget *CreatePageObjectWidget(PageObject &object, QWidget *surface)
{
    QWidget *widget = nullptr;
    switch (object.kind()) {
    default: widget = new PageObjectWidget(object, surface); break;
    }
    widget->hide();
    return widget;
}
