// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPoint>

#include "imaging/imagezoom.h"

/**
 * The scrolling, zooming view of the image window: the picture drawn
 * smoothly at the zoom, centred when smaller than the view, on the album's
 * background colour. Dragging with the mouse scrolls it (hand cursor);
 * Ctrl + the wheel zooms by the zoom steps.
 */
class ImageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    void setBackground(const QColor &colour);

    ImageZoom &zoom() { return m_zoom; }
    const ImageZoom &zoom() const { return m_zoom; }
    /** After a change of the zoom's state: lays the view out again and reports the change (doimagesize). */
    void relayout();

    void zoomIn();
    void zoomOut();
    void setZoomPercent(double percent);
    void setAutoShrink(bool on);
    /** Moves the view's offset; a move past the edge stops there. */
    void scrollBy(int dx, int dy);
    QPoint offset() const;

Q_SIGNALS:
    /** The zoom or the scroll position changed (newimageViewChange). */
    void viewChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    /** Where the picture's top left lies in the viewport. */
    QPoint imageOrigin() const;

    QImage m_image;
    ImageZoom m_zoom;
    QColor m_background = Qt::black;
    QPoint m_dragStart;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
