// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pageobjectwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "page/objects/pageobject.h"

PageObjectWidget::PageObjectWidget(PageObject &object, QWidget *parent)
    : QWidget(parent)
    , m_object(object)
{
    // Qt does not fill the background before paintEvent, so anything the object leaves unpainted
    // shows what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(object.geometry());
    setToolTip(object.hint());
    // Tracking delivers moves with no button held, so the cursor can change as the mouse passes
    // over anchors in the text.
    setMouseTracking(true);
    // (-1,-1) lies outside rect(), so at creation only hasLink() decides the cursor.
    updateCursor(QPoint(-1, -1));
}

void PageObjectWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_object.paint(painter, rect());
}

void PageObjectWidget::enterEvent(QEnterEvent *event)
{
    // setHovered reports whether the state changed; the widget repaints only then.
    if (m_object.setHovered(true))
        update();
    QWidget::enterEvent(event);
}

void PageObjectWidget::leaveEvent(QEvent *event)
{
    if (m_object.setHovered(false))
        update();
    QWidget::leaveEvent(event);
}

void PageObjectWidget::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void PageObjectWidget::updateCursor(const QPoint &pos)
{
    // An object that is a link shows the hand everywhere; otherwise the hand shows only over an
    // anchor inside the object.
    const bool link = m_object.hasLink() || (rect().contains(pos) && !m_object.anchorAt(pos).isEmpty());
    if (link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PageObjectWidget::mousePressEvent(QMouseEvent *event)
{
    // Every button sends pressed, but only a left press can turn into a click on release.
    m_pressed = event->button() == Qt::LeftButton;
    Q_EMIT pressed(&m_object, event->button(), event->globalPosition().toPoint());
    // Accepting the press keeps it from reaching the parent surface, which would otherwise emit
    // surfacePressed.
    event->accept();
}

void PageObjectWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A click needs a left release inside the widget after a left press; dragging off before
    // releasing cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos);
    m_pressed = false;
    if (!click)
        return;
    // The anchor is looked up at the release point, not at the press point.
    const QString anchor = m_object.anchorAt(pos);
    if (!anchor.isEmpty())
        Q_EMIT anchorClicked(&m_object, anchor);
    else
        Q_EMIT clicked(&m_object);
}
