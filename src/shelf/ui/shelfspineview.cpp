// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/ui/shelfspineview.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "shelf/shelf.h"
#include "shelf/shelfmime.h"
#include "shelf/spinepainter.h"

ShelfSpineView::ShelfSpineView(Shelf *shelf, QWidget *parent) : QWidget(parent), m_shelf(shelf)
{
    setObjectName(QStringLiteral("grdShelfDisplay"));
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(false);
    // Fixed to the hint: VisibleSpines cells of 42 pixels across, and the spine area plus the
    // board in height.
    setFixedSize(sizeHint());
    connect(shelf, &Shelf::changed, this, [this] {
        // Any change to the shelf can change the hint under the pointer, so hover is reset and the
        // next move sets a fresh tooltip.
        m_hovered = -1;
        update();
    });
}

QSize ShelfSpineView::sizeHint() const
{
    return {Shelf::VisibleSpines * SpinePainter::CellWidth, SpineAreaHeight + BoardHeight};
}

void ShelfSpineView::setOffset(int offset)
{
    m_offset = m_shelf ? m_shelf->clampedOffset(offset) : 0;
    m_hovered = -1;
    update();
}

int ShelfSpineView::slotAt(const QPoint &pos) const
{
    // Points to the left, above or below the view give -1.
    if (pos.x() < 0 || pos.y() < 0 || pos.y() >= height())
        return -1;
    const int column = pos.x() / SpinePainter::CellWidth;
    // Example: x 90 lies in column 2, which with offset 5 is slot 7; x past the last column gives
    // -1.
    return column < Shelf::VisibleSpines ? column + m_offset : -1;
}

QPoint ShelfSpineView::cellCenter(int slot) const
{
    const int column = slot - m_offset;
    // The inverse of slotAt: the middle of the slot's column, 40 pixels above the board.
    return {column * SpinePainter::CellWidth + SpinePainter::CellWidth / 2, SpineAreaHeight - 40};
}

void ShelfSpineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    SpinePainter::paintShelf(p, rect(), BoardHeight);
    if (!m_shelf)
        return;
    for (int column = 0; column < Shelf::VisibleSpines; ++column) {
        const int slot = column + m_offset;
        const ShelfSlot s = m_shelf->slotAt(slot);
        // Free slots, and slots with a name but no path, stay empty.
        if (!s.holdsAlbum())
            continue;
        // Drawn one pixel in so the 40-wide spine is centred in its 42-wide cell.
        const QImage spine = SpinePainter::spine(s, m_shelf->isOpenAlbum(slot));
        // Standing on the board; a spine taller than the shelf loses its top.
        p.drawImage(QPoint(column * SpinePainter::CellWidth + 1, SpineAreaHeight - spine.height()), spine);
    }
}

void ShelfSpineView::hover(int slot)
{
    // Moves within one slot leave the tooltip alone; only a change of slot asks the shelf for a
    // new hint.
    if (slot == m_hovered || !m_shelf)
        return;
    m_hovered = slot;
    QString tip = m_shelf->hint(slot);
    tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setToolTip(tip);
}

void ShelfSpineView::mousePressEvent(QMouseEvent *event)
{
    const int slot = slotAt(event->position().toPoint());
    hover(slot);
    if (event->button() == Qt::LeftButton) {
        // Drag distance is measured from here; (-1, -1) elsewhere means no press is pending.
        m_pressPoint = event->position().toPoint();
        m_dragging = false;
    } else if (event->button() == Qt::RightButton) {
        Q_EMIT contextMenuRequested(slot, event->globalPosition().toPoint());
    }
}

void ShelfSpineView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int slot = slotAt(pos);
    hover(slot);
    // A drag starts at most once per press, and only while the left button is held after a press
    // in the view.
    if (!(event->buttons() & Qt::LeftButton) || m_pressPoint.x() < 0 || m_dragging || !m_shelf)
        return;
    const QPoint moved = pos - m_pressPoint;
    // DragDistance along either axis is enough, and the slot under the pointer must hold an album.
    if ((qAbs(moved.x()) >= DragDistance || qAbs(moved.y()) >= DragDistance) && m_shelf->slotAt(slot).holdsAlbum())
        startDrag(slot);
}

void ShelfSpineView::startDrag(int slot)
{
    // Set before exec so a release after this drag is not taken as a click.
    m_dragging = true;
    const ShelfSlot s = m_shelf->slotAt(slot);
    auto *drag = new QDrag(this);
    drag->setMimeData(ShelfMime::spineData(m_shelf->locations().resolvedPath(s.path), slot, m_shelf->fileName()).release());
    drag->setPixmap(QPixmap::fromImage(SpinePainter::spine(s, false)));
    // Copy or link only: a file manager must never move the album's files away.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    // Clearing the press point stops further drags until the next press.
    m_pressPoint = QPoint(-1, -1);
}

void ShelfSpineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasDrag = m_dragging;
    m_dragging = false;
    m_pressPoint = QPoint(-1, -1);
    const int slot = slotAt(event->position().toPoint());
    // A click is reported only for a press and release without a drag, over a slot.
    if (!wasDrag && slot >= 0)
        Q_EMIT slotClicked(slot);
}

void ShelfSpineView::leaveEvent(QEvent *)
{
    hover(-1);
}

bool ShelfSpineView::acceptsDrop(const QMimeData *mime) const
{
    // Any local file is accepted, not only albums; a read-only shelf refuses every drop.
    return m_shelf && !m_shelf->isReadOnly() && !ShelfMime::localFiles(mime).isEmpty();
}

void ShelfSpineView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
}

void ShelfSpineView::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ShelfSpineView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!acceptsDrop(mime))
        return;
    int target = slotAt(event->position().toPoint());
    if (target < 0 || target > Shelf::VisibleSpines)
        target = 0;
    // A spine from this shelf in this process is moved; everything else is added as files at the
    // target slot.
    const int from = ShelfMime::draggedSlot(mime, m_shelf->fileName());
    if (from >= 0)
        m_shelf->moveAlbum(from, target);
    else
        m_shelf->addFilesToShelf(ShelfMime::localFiles(mime), target);
    // Reporting a copy keeps the drag source from deleting what it dropped.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
