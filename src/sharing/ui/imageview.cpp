// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/ui/imageview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

// Shows one QImage inside a scroll area at the zoom held by an ImageZoom, which owns the zoom
// state while this widget owns the scroll bars and the painting. Every zoom change goes through
// relayout, which hands the view size to the zoom, rebuilds the scroll ranges around the picture's
// scaled size and repaints; resizing the widget does the same. Painting places the picture from
// the scroll bar values directly, so a scroll only needs a repaint, and each zoom or scroll emits
// viewChanged. A left-button drag moves the scroll bars against the mouse, and Ctrl with the wheel
// steps the zoom.
ImageView::ImageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::OpenHandCursor);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    // The zoom must know the picture's size before relayout asks it for the fitted and scaled
    // sizes.
    m_zoom.setImageSize(image.size());
    relayout();
}

void ImageView::setBackground(const QColor &colour)
{
    m_background = colour;
    viewport()->update();
}

void ImageView::relayout()
{
    // The fit is measured against the whole view: scroll bars appear only when the picture is larger.
    m_zoom.setViewportSize(maximumViewportSize());
    updateScrollBars();
    viewport()->update();
    // Listeners such as the image window's caption follow the zoom through this signal.
    Q_EMIT viewChanged(m_zoom.zoom());
}

void ImageView::zoomIn()
{
    m_zoom.zoomIn();
    relayout();
}

void ImageView::zoomOut()
{
    m_zoom.zoomOut();
    relayout();
}

void ImageView::setZoomPercent(double percent)
{
    m_zoom.setZoom(percent);
    relayout();
}

void ImageView::setAutoShrink(bool on)
{
    m_zoom.setAutoShrink(on);
    relayout();
}

void ImageView::scrollBy(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

QPoint ImageView::offset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ImageView::updateScrollBars()
{
    // With no picture the scaled size is empty, so both ranges below shrink to 0 and the view
    // keeps no scroll offset.
    const QSize shown = m_image.isNull() ? QSize() : m_zoom.scaledSize();
    const QSize area = viewport()->size();
    // Keep the point in the middle of the view in the middle after a zoom.
    const auto keepCentre = [](QScrollBar *bar, int oldMax, int newMax, int page) {
        // The middle is kept as a fraction of the old content length: value 300, page 400 and old
        // maximum 600 give (300 + 200) / 1000 = 0.5, and with a new maximum of 1600 the bar is set
        // to 0.5 × 2000 − 200 = 800. Without an old range the view opens centred.
        const double middle = oldMax > 0 ? double(bar->value() + page / 2) / (oldMax + page) : 0.5;
        // A picture smaller than the view gives a negative maximum, clamped here to an empty 0..0
        // range.
        bar->setRange(0, std::max(0, newMax));
        bar->setPageStep(page);
        bar->setValue(int(middle * (newMax + page) - page / 2));
    };
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    keepCentre(h, h->maximum(), shown.width() - area.width(), area.width());
    keepCentre(v, v->maximum(), shown.height() - area.height(), area.height());
}

QPoint ImageView::imageOrigin() const
{
    const QSize shown = m_zoom.scaledSize();
    const QSize area = viewport()->size();
    // Along an axis where the picture is smaller than the view it is centred and the scroll value
    // is ignored: 300 pixels wide in a 500 pixel view starts at x 100. Otherwise it moves left by
    // the scroll value.
    const int x = shown.width() < area.width() ? (area.width() - shown.width()) / 2 : -horizontalScrollBar()->value();
    const int y = shown.height() < area.height() ? (area.height() - shown.height()) / 2 : -verticalScrollBar()->value();
    return {x, y};
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (m_image.isNull())
        return;
    const QSize shown = m_zoom.scaledSize();
    const QRect target(imageOrigin(), shown);
    const QRect visible = target.intersected(viewport()->rect());
    if (visible.isEmpty())
        return;
    // Only the visible part is scaled, so a deep zoom into a large photo stays quick.
    const double scaleX = double(m_image.width()) / shown.width();
    const double scaleY = double(m_image.height()) / shown.height();
    // Maps the visible rectangle back to image pixels: a 4000 pixel wide picture shown 8000 wide
    // has scaleX 0.5, so a visible part starting 1000 pixels right of the picture's edge reads
    // from image x 500.
    const QRectF source((visible.x() - target.x()) * scaleX, (visible.y() - target.y()) * scaleY,
                        visible.width() * scaleX, visible.height() * scaleY);
    // From 400 % up, pixels are drawn without smooth filtering.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom.zoom() < 400);
    painter.drawImage(QRectF(visible), m_image, source);
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    // The base class lays out the viewport first, since relayout reads its new size.
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragStart = event->position().toPoint();
    m_dragOffset = offset();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPoint moved = event->position().toPoint() - m_dragStart;
    // The offset moves opposite to the mouse, so the picture follows the hand: dragging 50 pixels
    // right lowers the horizontal value by 50, clamped at the ends of the range.
    horizontalScrollBar()->setValue(m_dragOffset.x() - moved.x());
    verticalScrollBar()->setValue(m_dragOffset.y() - moved.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ImageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A purely horizontal wheel gives 0 and changes nothing, but the event is still taken so
        // the view does not scroll while Ctrl is held.
        const int delta = event->angleDelta().y();
        if (delta > 0)
            zoomIn();
        else if (delta < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ImageView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT viewChanged(m_zoom.zoom());
}
