// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/ui/pageobjectwidget.h"

class ContentsObject;
class QScrollBar;

/**
 * The control of a contents or index list: draws the rows through the
 * object's own painting, scrolls a list longer than the control (scroll
 * bar and mouse wheel) and asks for a row's page on a click or, when the
 * object wants it, a double click. It takes no keyboard focus, so the
 * page keys keep turning pages.
 */
class ContentsObjectWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    ContentsObjectWidget(ContentsObject &contents, QWidget *parent);

    ContentsObject &contents() const { return m_contents; }
    /** The first row shown. */
    int firstRow() const;
    void setFirstRow(int row);
    QScrollBar *scrollBar() const { return m_scrollBar; }

Q_SIGNALS:
    /** A row was clicked (or double-clicked) to open its page (MavoContentsClick). */
    void pageRequested(int pageIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void placeScrollBar();
    int reservedRight() const;
    int rowAt(const QPoint &pos) const;
    void activate(int row);

    ContentsObject &m_contents;
    QScrollBar *m_scrollBar;
    int m_pressedRow = -1;
};
