// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/buttons/specialbutton.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/contents/contentsobject.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/pageobject.h"
#include "page/ui/clipartwidget.h"
#include "page/ui/contentsobjectwidget.h"
#include "page/ui/htmlobjectwidget.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/pageobjectwidget.h"
#include "page/ui/specialbuttonwidget.h"

// The widget class is chosen by the object's kind, and each static_cast depends on that kind
// matching the object's real class. Kinds not listed get the plain PageObjectWidget.
QWidget *createPageObjectWidget(PageObject &object, QWidget *surface)
{
    QWidget *widget = nullptr;
    switch (object.kind()) {
    // Video, sound and attachment buttons all share one widget class.
    case ObjectKind::Video: case ObjectKind::Sound: case ObjectKind::Attachment: widget = new MediaButtonWidget(static_cast<MediaButton &>(object), surface); break;
    case ObjectKind::Button: widget = new SpecialButtonWidget(static_cast<SpecialButton &>(object), surface); break;
    case ObjectKind::ClipArt: widget = new ClipArtWidget(static_cast<ClipArtObject &>(object), surface); break;
    case ObjectKind::Html: widget = new HtmlObjectWidget(static_cast<HtmlObject &>(object), surface); break;
    case ObjectKind::Contents: case ObjectKind::Index: widget = new ContentsObjectWidget(static_cast<ContentsObject &>(object), surface); break;
    default: widget = new PageObjectWidget(object, surface); break;
    }
    // Every widget is returned hidden and parented to the surface, so the caller places it before
    // showing it.
    widget->hide();
    return widget;
}
