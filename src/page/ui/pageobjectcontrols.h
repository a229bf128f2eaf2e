// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class PageObject;
class PageObjectList;
class QWidget;

/**
 * The controls of the loaded page's objects on the page surface: made for
 * each object in creation order (so later ones lie on top), deleted when the
 * page is cleared. Knows the current object, the one the object commands act
 * on, and passes presses and clicks on to the window.
 */
class PageObjectControls : public QObject
{
    Q_OBJECT
public:
    explicit PageObjectControls(QObject *parent = nullptr);
    ~PageObjectControls() override;

    /**
     * Makes the controls of kinds whose widgets live above the page layer
     * (the image index): @p maker returns the control for an object, or null
     * for the usual one. Controls it makes that are PageObjectWidgets report
     * presses and clicks like the others.
     */
    void setWidgetMaker(std::function<QWidget *(PageObject &, QWidget *)> maker) { m_widgetMaker = std::move(maker); }

    /** Makes and shows a control for every object of @p objects on @p surface. */
    void show(const PageObjectList &objects, QWidget *surface);
    /** Deletes every control and forgets the current object; the objects themselves stay with the page. */
    void clear();

    /** The control showing the object with @p tag; null for none. */
    QWidget *control(int tag) const;
    /** The object last pressed; null after the surface itself was pressed or the page cleared. */
    PageObject *currentObject() const { return m_current; }
    void clearCurrentObject();

Q_SIGNALS:
    /** An object was pressed (ItemMouseDown); it is the current object now. */
    void objectPressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos);
    void objectClicked(PageObject *object);
    void anchorClicked(PageObject *object, const QString &anchor);
    /** A row of a contents or index list was clicked to open its page. */
    void contentsPageRequested(int pageIndex);
    void currentObjectChanged(PageObject *object);
    /** The controls of a newly loaded page are made and shown. */
    void controlsShown();

private:
    void onPressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos);

    std::function<QWidget *(PageObject &, QWidget *)> m_widgetMaker;
    QList<QPointer<QWidget>> m_controls; // by tag - 1
    PageObject *m_current = nullptr;
};
