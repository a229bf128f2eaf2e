// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "page/pagescenerenderer.h"

/**
 * The page surface: the page's background, binding strip and page number,
 * with the page objects as child widgets on top. It paints through the same
 * scene code as the headless page renderer.
 */
class PageSurface : public QWidget
{
    Q_OBJECT
public:
    explicit PageSurface(QWidget *parent = nullptr);

    void setScene(const PageSurfaceScene &scene);
    const PageSurfaceScene &scene() const { return m_scene; }
    /** Width of the binding strip, the left border of the page. */
    int leftBorderWidth() const;
    /** Whether a click on the binding strip turns back (not on the cover): it then shows the hand cursor. */
    void setBindingLinked(bool linked);
    /** The area over the binding strip that carries its cursor (hidden without a strip). */
    QWidget *bindingHotspot() const { return m_bindingHotspot; }

Q_SIGNALS:
    /** A click on the binding strip. */
    void bindingClicked();
    /** A release in the right tenth of the page. */
    void rightTenthReleased();
    /** A press on the surface itself (not on an object) with any button but the right one. */
    void surfacePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool overBindingStrip(int x) const;
    void placeBindingHotspot();

    PageSurfaceScene m_scene;
    QWidget *m_bindingHotspot;
};
