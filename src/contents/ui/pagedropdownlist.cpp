// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/pagedropdownlist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "base/messageservice.h"
#include "contents/contentsroles.h"
#include "contents/pagelistmodel.h"
#include "contents/ui/pagecelldelegate.h"
#include "storage/pagelist.h"

// Qt::CustomizeWindowHint with only Qt::WindowTitleHint gives a title bar without the usual window
// buttons. The pointer source defaults to the real global cursor position; setPointerSource() can
// swap it out.
PageDropDownList::PageDropDownList(MessageService &messages, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_messages(messages)
    , m_model(new PageListModel(this))
    , m_delegate(new PageCellDelegate(this))
    , m_list(new QListView(this))
    , m_showThumbnails(new QCheckBox(tr("Show Images of Album Pages"), this))
    , m_pointer([] { return QCursor::pos(); })
{
    setWindowTitle(tr("Please select a page:"));
    setSizeGripEnabled(true);
    m_delegate->setGlyphs(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking on both the list and its viewport makes MouseMove reach the viewport filter with no
    // button held, so hovering alone moves the selection.
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);
    m_showThumbnails->setToolTip(tr("If checked thumbnails of your album pages will be displayed.  "
                                    "Otherwise the album name will be displayed"));
    // Toggling the box by hand restyles the rows at once through this connection.
    connect(m_showThumbnails, &QCheckBox::toggled, this, &PageDropDownList::applyRowStyle);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_showThumbnails);

    m_autoHide.setInterval(AutoHideInterval);
    connect(&m_autoHide, &QTimer::timeout, this, &PageDropDownList::autoHideTick);
    m_edgeScroll.setInterval(EdgeScrollInterval);
    connect(&m_edgeScroll, &QTimer::timeout, this, &PageDropDownList::edgeScrollTick);
    resize(DesignedWidth, MinimumHeight);
}

// A currentPage outside the model, such as -1, gives an invalid index, so the selection is left as
// the model's reset left it.
void PageDropDownList::setPages(const PageList &pages, int currentPage)
{
    m_model->setPages(pages);
    const QModelIndex current = m_model->index(currentPage);
    if (current.isValid()) {
        m_list->setCurrentIndex(current);
        m_list->scrollTo(current, QAbstractItemView::PositionAtCenter);
    }
}

void PageDropDownList::setThumbnailLoader(PageThumbnailLoader *loader)
{
    m_model->setThumbnailLoader(loader);
}

void PageDropDownList::setPlaceholder(const QImage &picture)
{
    m_delegate->setPlaceholder(picture);
}

void PageDropDownList::setShowThumbnails(bool show)
{
    m_showThumbnails->setChecked(show);
    // setChecked emits toggled only when the state changes, so this direct call restyles the rows
    // even when the box already had that state.
    applyRowStyle(show);
}

bool PageDropDownList::showThumbnails() const
{
    return m_showThumbnails->isChecked();
}

// reset() drops the current index while the rows are laid out again in the new style. The row is
// saved first and restored afterwards: with row 12 current, row 12 is current and scrolled into
// view again.
void PageDropDownList::applyRowStyle(bool thumbnails)
{
    m_delegate->setStyle(thumbnails ? PageCellDelegate::Style::Thumbnail : PageCellDelegate::Style::Text);
    const int row = m_list->currentIndex().row();
    m_list->reset();
    if (row >= 0) {
        m_list->setCurrentIndex(m_model->index(row));
        m_list->scrollTo(m_model->index(row));
    }
}

// room is never below MinimumHeight, so std::clamp gets a valid range. With remembered 500, top
// 600 and bottom 900, room is 300 and the height 300. With top 800, room is still 300, so the list
// reaches past availableBottom.
int PageDropDownList::listHeight(int rememberedHeight, int top, int availableBottom)
{
    const int room = std::max(MinimumHeight, availableBottom - top);
    return std::clamp(rememberedHeight, MinimumHeight, room);
}

// Edges are QRect's inclusive ones. For a frame whose left is 100, x 79 counts as far outside and
// x 80 does not.
bool PageDropDownList::pointerFarOutside(const QRect &frame, const QPoint &pointer)
{
    return pointer.x() < frame.left() - AutoHideMargin || pointer.x() > frame.right() + AutoHideMargin
           || pointer.y() < frame.top() - AutoHideMargin || pointer.y() > frame.bottom() + AutoHideMargin;
}

void PageDropDownList::place(const QPoint &topLeft, int rememberedHeight, int availableBottom)
{
    // Cleared so that this resize does not count as the reader's and stop auto-hide; showEvent
    // sets it again.
    m_placed = false;
    resize(DesignedWidth, listHeight(rememberedHeight, topLeft.y(), availableBottom));
    move(topLeft);
}

void PageDropDownList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_chosen = -1;
    m_placed = true;
    m_list->setFocus();
    // From now on the pointer is checked every AutoHideInterval ms.
    m_autoHide.start();
}

void PageDropDownList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The reader resizing the list may well move the pointer away; that must not close it.
    if (m_placed && isVisible())
        m_autoHide.stop();
}

void PageDropDownList::closeEvent(QCloseEvent *event)
{
    // If a resize stopped auto-hide, the first close request without OK only restarts it and keeps
    // the list open. A later one closes it.
    if (isVisible() && !m_autoHide.isActive() && result() != QDialog::Accepted) {
        m_autoHide.start();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PageDropDownList::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return choose like a click. Every other key, Esc included, gets QDialog's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PageDropDownList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            pointerMoved(static_cast<QMouseEvent *>(event)->position().toPoint());
            break;
        case QEvent::Leave:
            m_scrollStep = 0;
            m_edgeScroll.stop();
            break;
        // A left release picks the row under the pointer, if any, then chooses. It is eaten so the
        // view does not act on the release itself.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                const QModelIndex at = m_list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                if (at.isValid())
                    m_list->setCurrentIndex(at);
                choose();
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            return true; // the press and release before it have chosen already
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PageDropDownList::pointerMoved(const QPoint &position)
{
    const QModelIndex at = m_list->indexAt(position);
    // Hovering a row makes it current and, in single selection, selected.
    if (at.isValid() && at != m_list->currentIndex())
        m_list->setCurrentIndex(at);
    const int height = m_list->viewport()->height();
    const QScrollBar *bar = m_list->verticalScrollBar();
    int step = 0;
    // Upward scrolling needs the bar off its top. Downward scrolling starts within EdgeScrollZone
    // of the bottom, or over a row cut off by the bottom edge. With a viewport 400 high, y < 25
    // scrolls up and y > 375 scrolls down.
    if (position.y() < EdgeScrollZone && bar->value() > bar->minimum())
        step = -1;
    else if (position.y() > height - EdgeScrollZone
             || (at.isValid() && m_list->visualRect(at).bottom() >= height))
        step = 1;
    m_scrollStep = step;
    if (step == 0)
        m_edgeScroll.stop();
    else if (!m_edgeScroll.isActive())
        m_edgeScroll.start();
}

void PageDropDownList::edgeScrollTick()
{
    const QModelIndex current = m_list->currentIndex();
    // Each tick moves the current row by one. Moving past either end stops the timer: row 0 with
    // step -1 gives -1.
    const int row = (current.isValid() ? current.row() : 0) + m_scrollStep;
    if (m_scrollStep == 0 || row < 0 || row >= m_model->rowCount()) {
        m_edgeScroll.stop();
        return;
    }
    const QModelIndex next = m_model->index(row);
    m_list->setCurrentIndex(next);
    m_list->scrollTo(next);
}

void PageDropDownList::autoHideTick()
{
    if (pointerFarOutside(frameGeometry(), m_pointer()))
        reject();
}

void PageDropDownList::choose()
{
    const QModelIndex current = m_list->currentIndex();
    // A current index without a selection, such as after a Ctrl-click deselects it, is treated as
    // no choice.
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current)) {
        m_messages.information(QStringLiteral("You have not selected a page to change to!"));
        return;
    }
    // The page number comes from the model's PageIndex role, not from the row.
    m_chosen = current.data(ContentsRole::PageIndex).toInt();
    m_autoHide.stop();
    m_edgeScroll.stop();
    // The result is Accepted before the hide and the signal, so closeEvent lets the close through.
    setResult(QDialog::Accepted);
    hide();
    Q_EMIT pageChosen(m_chosen);
    accept();
}
