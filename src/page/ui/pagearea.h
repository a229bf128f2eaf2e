// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "page/pagescenerenderer.h"

class PageSurface;

/**
 * The area around the page: the album background colour, the page area
 * placed by the album's size lock, its black frame and the stacked page
 * edges on the right and bottom. Holds the page surface as its child.
 */
class PageAreaView : public QWidget
{
    Q_OBJECT
public:
    explicit PageAreaView(QWidget *parent = nullptr);

    PageSurface *surface() const { return m_surface; }
    void setScene(const PageAreaScene &scene);
    const PageAreaScene &scene() const { return m_scene; }
    /** The page on display, for the page edges. */
    void setCurrentPage(int page);
    const PageAreaLayout &layout() const { return m_layout; }
    /** Whether a click on the right page edge turns to a next page: it then shows the hand cursor. */
    void setNextPageLinked(bool linked);
    /** The area over the right page edge that carries its cursor. */
    QWidget *rightEdgeHotspot() const { return m_rightEdgeHotspot; }

Q_SIGNALS:
    /** The page surface changed size (the page must be laid out again). */
    void surfaceResized(const QSize &size);
    /** A click on the right page edge. */
    void rightEdgeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();

    PageAreaScene m_scene;
    PageAreaLayout m_layout;
    PageSurface *m_surface;
    QWidget *m_rightEdgeHotspot;
};
