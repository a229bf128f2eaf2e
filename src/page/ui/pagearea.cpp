// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/pagearea.h"

#include <QMouseEvent>
#include <QPainter>

#include "page/bindingstrip.h"
#include "page/ui/pagesurface.h"

PageAreaView::PageAreaView(QWidget *parent)
    : QWidget(parent), m_surface(new PageSurface(this)), m_rightEdgeHotspot(new QWidget(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An empty child over the right edge gives it its cursor; its clicks
    // pass on to this view, and nothing else here ever shows the hand.
    m_rightEdgeHotspot->setObjectName(QStringLiteral("rightEdgeHotspot"));
}

void PageAreaView::setNextPageLinked(bool linked)
{
    if (linked)
        m_rightEdgeHotspot->setCursor(Qt::PointingHandCursor);
    else
        m_rightEdgeHotspot->unsetCursor();
}

void PageAreaView::setScene(const PageAreaScene &scene)
{
    m_scene = scene;
    m_surface->setScene(scene.surface);
    relayout();
    update();
}

void PageAreaView::setCurrentPage(int page)
{
    m_scene.surface.pageContext.currentPage = page;
    m_surface->setScene(m_scene.surface);
    update();
}

void PageAreaView::relayout()
{
    const int edge = m_scene.surface.bindingStrip ? m_scene.surface.bindingStrip->edgeWidth() : 0;
    m_layout = layOutPageArea(size(), m_scene.lock, edge);
    m_rightEdgeHotspot->setGeometry(m_layout.rightEdge);
    if (m_surface->geometry() != m_layout.surface) {
        m_surface->setGeometry(m_layout.surface);
        Q_EMIT surfaceResized(m_layout.surface.size());
    }
}

void PageAreaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PageAreaView::paintEvent(QPaintEvent *)
{
    // The surface paints itself; everything around it is painted here, the
    // same way the headless renderer paints it.
    QPainter painter(this);
    painter.setClipRegion(QRegion(rect()) - QRegion(m_layout.surface));
    paintPageArea(painter, m_scene, size());
}

void PageAreaView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_layout.rightEdge.contains(event->position().toPoint()))
        Q_EMIT rightEdgeClicked();
    QWidget::mouseReleaseEvent(event);
}
