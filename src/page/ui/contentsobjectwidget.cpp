// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/contentsobjectwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "page/objects/contents/contentsobject.h"

// The scroll bar is a child laid over the right edge of the list area, and its value is the only
// place the first shown row is kept. Neither the control nor the bar takes focus, so keys go
// elsewhere.
ContentsObjectWidget::ContentsObjectWidget(ContentsObject &contents, QWidget *parent)
    : PageObjectWidget(contents, parent)
    , m_contents(contents)
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    // Every change of the bar's value repaints the list with the new first row, whether it comes
    // from dragging, the wheel or setFirstRow.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // The bar is placed once here; resizeEvent places it again whenever the control changes size.
    placeScrollBar();
}

int ContentsObjectWidget::firstRow() const
{
    return m_scrollBar->value();
}

void ContentsObjectWidget::setFirstRow(int row)
{
    // QScrollBar clamps the value to the range set in placeScrollBar, so a row past the end shows
    // the last full page instead.
    m_scrollBar->setValue(row);
}

// Example: 25 entries with 10 rows fitting gives range 0..15 and page step 10, and the bar shows.
// With 8 entries the maximum is max(0, -2) = 0 and the bar hides. The width is at most half the
// list area, so a narrow list keeps room for its text.
void ContentsObjectWidget::placeScrollBar()
{
    const int rows = int(m_contents.entries().size());
    const int pageRows = m_contents.pageRowCount(rect());
    const QRect area = m_contents.listArea(rect());
    const int width = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar),
                               area.width() / 2);
    m_scrollBar->setRange(0, std::max(0, rows - pageRows));
    m_scrollBar->setPageStep(pageRows);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
    m_scrollBar->setVisible(rows > pageRows && width > 0 && !area.isEmpty());
}

int ContentsObjectWidget::reservedRight() const
{
    // isVisibleTo(this) rather than isVisible, so the reserved width holds even while the control
    // itself is hidden.
    return m_scrollBar->isVisibleTo(this) ? m_scrollBar->width() : 0;
}

void ContentsObjectWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painting and rowAt take the same first row and reserved width, so a click maps to the row
    // drawn under it.
    m_contents.paintList(painter, rect(), firstRow(), reservedRight());
}

void ContentsObjectWidget::resizeEvent(QResizeEvent *event)
{
    PageObjectWidget::resizeEvent(event);
    // The base handler runs first; after it, the number of rows that fit may differ, so the range,
    // page step and visibility are worked out again.
    placeScrollBar();
}

int ContentsObjectWidget::rowAt(const QPoint &pos) const
{
    return m_contents.rowAt(rect(), pos, firstRow(), reservedRight());
}

void ContentsObjectWidget::mousePressEvent(QMouseEvent *event)
{
    // Either button picks the row: the object menu's "Go to page..." opens the one under the press.
    m_pressedRow = rowAt(event->position().toPoint());
    if (m_pressedRow >= 0)
        m_contents.setSelectedRow(m_pressedRow);
    // Only a left press is remembered, so a release can open a row only for a left click that
    // began on that row.
    if (event->button() != Qt::LeftButton)
        m_pressedRow = -1;
    PageObjectWidget::mousePressEvent(event);
}

void ContentsObjectWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressedRow;
    // Cleared before any early return, so no row is left over for the next click.
    m_pressedRow = -1;
    event->accept();
    // A single-click list opens the row only when the release lands on the same row as the press;
    // dragging off the row cancels it.
    if (event->button() != Qt::LeftButton || pressed < 0 || !m_contents.singleClick())
        return;
    if (rowAt(event->position().toPoint()) == pressed)
        activate(pressed);
}

void ContentsObjectWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // A double click opens rows only in lists that do not open them on a single click.
    if (event->button() != Qt::LeftButton || m_contents.singleClick())
        return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) {
        m_contents.setSelectedRow(row);
        activate(row);
    }
}

void ContentsObjectWidget::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollBar->isVisibleTo(this)) {
        // Ignored, the wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    // One notch is 120 units, so 120 / 40 = 3 rows; from row 10 the list moves to row 7. Positive
    // deltas move toward earlier rows, and with integer division a delta under 40 moves nothing.
    const int steps = event->angleDelta().y() / 40; // three rows a notch
    m_scrollBar->setValue(m_scrollBar->value() - steps);
    event->accept();
}

void ContentsObjectWidget::activate(int row)
{
    // Rejects any row outside the entries before the index is used.
    if (row < 0 || row >= m_contents.entries().size())
        return;
    Q_EMIT pageRequested(m_contents.entries()[row].pageIndex);
}
