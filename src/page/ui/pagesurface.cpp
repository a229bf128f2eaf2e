// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pagesurface.h"

#include <QMouseEvent>
#include <QPainter>

#include "imaging/fitrect.h"
#include "page/bindingstrip.h"

PageSurface::PageSurface(QWidget *parent) : QWidget(parent), m_bindingHotspot(new QWidget(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The strip is painted by the surface; this empty child over it only
    // gives it its cursor. Mouse events pass on to the surface, and page
    // objects stack above it.
    m_bindingHotspot->setObjectName(QStringLiteral("bindingHotspot"));
    m_bindingHotspot->hide();
}

void PageSurface::setScene(const PageSurfaceScene &scene)
{
    m_scene = scene;
    placeBindingHotspot();
    update();
}

void PageSurface::setBindingLinked(bool linked)
{
    // The page itself is no link: only the strip that turns back shows the hand.
    if (linked)
        m_bindingHotspot->setCursor(Qt::PointingHandCursor);
    else
        m_bindingHotspot->unsetCursor();
}

bool PageSurface::overBindingStrip(int x) const
{
    return x < leftBorderWidth() && m_scene.bindingStrip && !m_scene.bindingStrip->image().isNull();
}

void PageSurface::placeBindingHotspot()
{
    const bool strip = m_scene.bindingStrip && !m_scene.bindingStrip->image().isNull();
    m_bindingHotspot->setGeometry(0, 0, leftBorderWidth(), height());
    m_bindingHotspot->setVisible(strip);
    m_bindingHotspot->lower();
}

void PageSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBindingHotspot();
}

int PageSurface::leftBorderWidth() const
{
    return m_scene.bindingStrip ? m_scene.bindingStrip->width() : 1;
}

void PageSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPageSurface(painter, m_scene, size());
}

void PageSurface::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        Q_EMIT surfacePressed();
    QWidget::mousePressEvent(event);
}

void PageSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    if (event->button() == Qt::LeftButton && overBindingStrip(x))
        Q_EMIT bindingClicked();
    else if (x > roundHalfEven(width() * 90 / 100.0))
        Q_EMIT rightTenthReleased();
    QWidget::mouseReleaseEvent(event);
}
