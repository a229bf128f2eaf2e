// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagesurface.h"

#include <QMouseEvent>
#include <QPainter>

#include "imaging/fitrect.h"
#include "page/bindingstrip.h"

TfrmDesktop::TfrmDesktop(QWidget *parent) : QWidget(parent)
{
    // Tells Qt that paintEvent covers every pixel itself, so the widget is not erased before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TfrmDesktop::setScene(const PageSurfaceScene &scene)
{
    m_scene = scene;
    // Only stores the scene and schedules a repaint. The scene's pointers keep referring to
    // objects owned elsewhere.
    update();
}

int TfrmDesktop::leftBorderWidth() const
{
    // With no binding strip the left border is still 1 pixel wide, which matches
    // pageSurfaceMetrics.
    return m_scene.bindingStrip ? m_scene.bindingStrip->width() : 1;
}

void TfrmDesktop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPageSurface(painter, m_scene, size());
}

void TfrmDesktop::mousePressEvent(QMouseEvent *event)
{
    // Every button except the right one reports a press. The base handler still runs afterwards,
    // so normal event handling continues.
    if (event->button() != Qt::RightButton)
        Q_EMIT surfacePressed();
    QWidget::mousePressEvent(event);
}

void TfrmDesktop::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    // A binding click needs the left button, a release inside the left border and a strip with an
    // image. Otherwise a release of any button in the right tenth counts. With width 250 the
    // threshold is 225, so x 226 and beyond emits rightTenthReleased.
    if (event->button() == Qt::LeftButton && x < leftBorderWidth() && m_scene.bindingStrip
        && !m_scene.bindingStrip->image().isNull())
        Q_EMIT bindingClicked();
    else if (x > roundHalfEven(width() * 90 / 100.0))
        Q_EMIT rightTenthReleased();
    QWidget::mouseReleaseEvent(event);
}
