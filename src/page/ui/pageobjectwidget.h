// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class PageObject;

/**
 * The control of a page object on the page surface: it draws the object
 * through the object's own painting (as page rendering does), shows its hint
 * and hand cursor when it has a link, tracks hovering and reports presses
 * and clicks to the window. Kinds that need a live control (media, web
 * pages) have widgets of their own.
 */
class PageObjectWidget : public QWidget
{
    Q_OBJECT
public:
    PageObjectWidget(PageObject &object, QWidget *parent);

    PageObject &object() const { return m_object; }

Q_SIGNALS:
    /** A mouse button went down on the object; @p globalPos for a context menu. */
    void pressed(PageObject *object, Qt::MouseButton button, const QPoint &globalPos);
    /** A left click (press and release on the object) that is not on a link inside its text. */
    void clicked(PageObject *object);
    /** A web address or link inside the object's text was clicked. */
    void anchorClicked(PageObject *object, const QString &anchor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateCursor(const QPoint &pos);

    PageObject &m_object;
    bool m_pressed = false;
};

/** Shows the page object in a control of its kind, as a child of @p surface, still hidden. */
QWidget *createPageObjectWidget(PageObject &object, QWidget *surface);
