// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMimeData;
class Shelf;

/**
 * The spines of one screenful of a shelf standing on their board. A click on
 * a spine or a free place, a right click, a spine dragged out (as the album's
 * file) and files or spines dropped in are reported to the shelf window or
 * applied to the shelf.
 */
class ShelfSpineView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BoardHeight = 14;
    static constexpr int SpineAreaHeight = 215;
    /** How far the pointer must move with the button down before a spine is dragged. */
    static constexpr int DragDistance = 18;

    explicit ShelfSpineView(Shelf *shelf, QWidget *parent = nullptr);

    /** The first slot shown. */
    int offset() const { return m_offset; }
    void setOffset(int offset);
    /** The slot under a point of the widget; -1 outside the cells. */
    int slotAt(const QPoint &pos) const;
    /** The middle of a slot's cell, for tests and the keyboard. */
    QPoint cellCenter(int slot) const;
    int hoveredSlot() const { return m_hovered; }

    QSize sizeHint() const override;

Q_SIGNALS:
    /** Left button released on a cell without a drag. */
    void slotClicked(int slot);
    void contextMenuRequested(int slot, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void hover(int slot);
    void startDrag(int slot);
    bool acceptsDrop(const QMimeData *mime) const;

    QPointer<Shelf> m_shelf;
    int m_offset = 0;
    int m_hovered = -1;
    QPoint m_pressPoint{-1, -1};
    bool m_dragging = false;
};
