// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pageobjectcontrols.h"

#include <QWidget>

#include "page/objects/pageobjectlist.h"
#include "page/ui/contentsobjectwidget.h"
#include "page/ui/pageobjectwidget.h"

PageObjectControls::PageObjectControls(QObject *parent) : QObject(parent) {}

PageObjectControls::~PageObjectControls()
{
    // The controls are children of the surface and not of this object, so the destructor deletes
    // them itself through clear().
    clear();
}

void PageObjectControls::show(const PageObjectList &objects, QWidget *surface)
{
    // Clearing first drops the previous page's controls, so control(tag) on the new page can only
    // return a control made here.
    clear();
    for (const auto &object : objects) {
        // The maker may return null for an object; that object then gets the usual control from
        // createPageObjectWidget.
        QWidget *control = m_widgetMaker ? m_widgetMaker(*object, surface) : nullptr;
        // A maker's control is hidden here like the usual ones, so that only the shownOnPage check
        // below decides visibility.
        if (control)
            control->hide();
        else
            control = createPageObjectWidget(*object, surface);
        // qobject_cast picks out the PageObjectWidgets, including ones from the maker, and
        // connects their signals; any other kind of control is only stored.
        if (auto *plain = qobject_cast<PageObjectWidget *>(control)) {
            connect(plain, &PageObjectWidget::pressed, this, &PageObjectControls::onPressed);
            connect(plain, &PageObjectWidget::clicked, this, &PageObjectControls::objectClicked);
            connect(plain, &PageObjectWidget::anchorClicked, this, &PageObjectControls::anchorClicked);
        }
        if (auto *contents = qobject_cast<ContentsObjectWidget *>(control))
            connect(contents, &ContentsObjectWidget::pageRequested, this, &PageObjectControls::contentsPageRequested);
        // Controls are appended even when hidden, so position n-1 stays the control of the n-th
        // object, which is what control(tag) relies on.
        m_controls.append(control);
        if (object->shownOnPage())
            control->show();
    }
    Q_EMIT controlsShown();
}

void PageObjectControls::clear()
{
    // The current object is reset before the controls go, so listeners receive null while the
    // page's objects still exist.
    clearCurrentObject();
    // Deleted at once: the objects they show go with the page right after this.
    for (const QPointer<QWidget> &control : std::as_const(m_controls))
        delete control.data();
    m_controls.clear();
}

QWidget *PageObjectControls::control(int tag) const
{
    // Tags count from 1. With three controls, tag 3 reads position 2, while tag 0 or tag 4 return
    // null. A control deleted elsewhere also reads as null through its QPointer.
    if (tag <= 0 || tag > m_controls.size())
        return nullptr;
    return m_controls[tag - 1].data();
}

void PageObjectControls::clearCurrentObject()
{
    // The signal fires only on a real change, so repeated clears stay silent.
    if (!m_current)
        return;
    m_current = nullptr;
    Q_EMIT currentObjectChanged(nullptr);
}

void PageObjectControls::onPressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos)
{
    // A second press on the same object does not repeat currentObjectChanged; objectPressed is
    // sent on every press, after the current object is set.
    if (m_current != object) {
        m_current = object;
        Q_EMIT currentObjectChanged(object);
    }
    Q_EMIT objectPressed(object, button, globalPos);
}
