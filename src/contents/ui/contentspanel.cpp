// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/ui/contentspanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include "contents/contentsmodel.h"
#include "contents/contentsroles.h"
#include "contents/contentstree.h"
#include "contents/pagelistmodel.h"
#include "contents/ui/pagecelldelegate.h"
#include "storage/pagelist.h"

// Builds both views up front over two models: the tree shows the ContentsModel with a text
// delegate, and the list shows the PageListModel with a thumbnail delegate. The stacked layout
// shows one of them at a time, and the panel starts with m_mode Hidden and invisible until
// setDisplayMode picks a view.
ContentsPanel::ContentsPanel(QWidget *parent)
    : QWidget(parent)
    , m_contentsModel(new ContentsModel(this))
    , m_pagesModel(new PageListModel(this))
    , m_treeDelegate(new PageCellDelegate(this))
    , m_thumbnailDelegate(new PageCellDelegate(this))
    , m_tree(new QTreeView(this))
    , m_thumbnails(new QListView(this))
    , m_stack(new QStackedLayout(this))
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("pnlContents"));
    // The current style's folder and file icons stand for chapter starts and other pages; both the
    // model and the tree's delegate get the same pair.
    const QIcon chapter = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
    m_contentsModel->setGlyphs(chapter, page);
    m_treeDelegate->setGlyphs(chapter, page);
    // The tree view indents its child rows by itself (19 pixels, set below), so its delegate adds
    // no page indent of its own.
    m_treeDelegate->setIndentPages(false);

    m_tree->setObjectName(QStringLiteral("trvAlbumContents"));
    m_tree->setModel(m_contentsModel);
    m_tree->setItemDelegate(m_treeDelegate);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragEnabled(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setTextElideMode(Qt::ElideRight);
    // CustomContextMenu makes the view emit customContextMenuRequested, which the loop below
    // routes to showMenu.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);

    m_thumbnailDelegate->setStyle(PageCellDelegate::Style::Thumbnail);
    m_thumbnailDelegate->setThumbnailRowHeight(ThumbnailRowHeight);
    m_thumbnails->setObjectName(QStringLiteral("lbxAlbumThumbs"));
    m_thumbnails->setModel(m_pagesModel);
    m_thumbnails->setItemDelegate(m_thumbnailDelegate);
    m_thumbnails->setUniformItemSizes(true);
    m_thumbnails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_thumbnails->setDragEnabled(false);
    m_thumbnails->setSelectionMode(QAbstractItemView::SingleSelection);
    m_thumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thumbnails->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_thumbnails->setContextMenuPolicy(Qt::CustomContextMenu);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_tree);
    m_stack->addWidget(m_thumbnails);

    QAction *go = m_menu->addAction(tr("Go to Page"));
    connect(go, &QAction::triggered, this, &ContentsPanel::openSelectedPage);
    // The action is enabled only if, when the menu opens, a row is both current and selected,
    // exactly as selectedPage() reports it.
    connect(m_menu, &QMenu::aboutToShow, this, [this, go] { go->setEnabled(selectedPage() >= 0); });

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_tree), static_cast<QAbstractItemView *>(m_thumbnails)}) {
        // Enter and a double click both activate the current row.
        connect(view, &QAbstractItemView::activated, this, &ContentsPanel::openSelectedPage);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &position) { showMenu(view, position); });
    }
    // However narrow the reader drags it: below HideWidth the panel hides itself.
    setMinimumWidth(1);
    // The child views' minimums are lowered too, since a layout cannot shrink the panel below what
    // its children ask for.
    m_tree->setMinimumWidth(1);
    m_thumbnails->setMinimumWidth(1);
    // Nothing shows until setDisplayMode picks the tree or the thumbnails.
    setVisible(false);
}

ContentsPanel::~ContentsPanel() = default;

void ContentsPanel::setThumbnailLoader(PageThumbnailLoader *loader)
{
    m_pagesModel->setThumbnailLoader(loader);
}

void ContentsPanel::setPlaceholder(const QImage &picture)
{
    m_thumbnailDelegate->setPlaceholder(picture);
    m_thumbnails->viewport()->update();
}

void ContentsPanel::setPreferredWidth(int width)
{
    // Zero, negative and unchanged widths return early, so no relayout is asked for.
    if (width <= 0 || width == m_width)
        return;
    m_width = width;
    updateGeometry();
}

QSize ContentsPanel::sizeHint() const
{
    // Only the width is the panel's own; the height is the one QWidget would hint anyway.
    return QSize(m_width, QWidget::sizeHint().height());
}

QAbstractItemView *ContentsPanel::activeView() const
{
    // In Hidden mode the tree counts as active, so selectedPage still reads the tree.
    if (m_mode == Thumbnails)
        return m_thumbnails;
    return m_tree;
}

void ContentsPanel::setDisplayMode(int mode)
{
    // Values outside 0..2, such as -1, and the mode already shown return here without any signal.
    if (mode < Hidden || mode > Thumbnails || mode == m_mode)
        return;
    m_mode = mode;
    // Hidden leaves the stack on its last widget; only the visibility changes below.
    if (mode != Hidden)
        m_stack->setCurrentWidget(mode == Thumbnails ? static_cast<QWidget *>(m_thumbnails) : m_tree);
    const bool visible = mode != Hidden;
    // A panel hidden by being dragged narrow remembered that narrow width; for example 40 is
    // replaced by RestoredWidth 120, and the new width is reported so the owner can store it.
    if (visible && m_width <= HideWidth) {
        m_width = RestoredWidth;
        Q_EMIT preferredWidthChanged(m_width);
    }
    setVisible(visible);
    updateGeometry();
    // Emitted after m_mode is set, so a receiver that refills through updateContents is not
    // stopped by its Hidden check.
    Q_EMIT displayModeChanged(mode, visible);
}

void ContentsPanel::clearContents()
{
    // Both models get empty containers; m_currentPage keeps its value.
    m_contentsModel->setTree(ContentsTree());
    m_pagesModel->setPages(PageList());
}

void ContentsPanel::updateContents(const PageList &pages, bool onlyWhenVisible)
{
    if (onlyWhenVisible && m_mode == Hidden)
        return;
    // Read before the models are refilled, while the old rows still hold it; with nothing selected
    // the page on display is selected again instead.
    const int selected = selectedPage() >= 0 ? selectedPage() : m_currentPage;
    m_pagesModel->setPages(pages);
    const ContentsTree tree = ContentsTree::fromPageList(pages);
    m_contentsModel->setTree(tree);
    // The whole tree is expanded only when the ContentsTree says so; otherwise rows stay as the
    // view leaves them.
    if (tree.expandsFully())
        m_tree->expandAll();
    if (selected >= 0)
        selectRow(selected);
}

void ContentsPanel::selectPage(int pageIndex)
{
    // Negative indices are ignored and leave m_currentPage unchanged.
    if (pageIndex < 0)
        return;
    m_currentPage = pageIndex;
    selectRow(pageIndex);
}

void ContentsPanel::selectRow(int pageIndex)
{
    // In the thumbnail list a page index is its row, looked up through PageListModel::index; an
    // out-of-range page gives an invalid index and nothing changes.
    if (m_mode == Thumbnails) {
        const QModelIndex at = m_pagesModel->index(pageIndex);
        if (at.isValid()) {
            m_thumbnails->setCurrentIndex(at);
            m_thumbnails->scrollTo(at);
        }
        return;
    }
    // In tree mode the row comes from the contents model, and only when the tree follows the
    // current page; in Hidden mode nothing is selected, though selectPage has still stored
    // m_currentPage.
    if (m_mode == Tree && m_contentsModel->tree().followsCurrentPage()) {
        const QModelIndex at = m_contentsModel->indexForPage(pageIndex);
        if (at.isValid()) {
            m_tree->setCurrentIndex(at);
            m_tree->scrollTo(at);
        }
    }
}

int ContentsPanel::selectedPage() const
{
    const QAbstractItemView *view = activeView();
    const QModelIndex current = view->currentIndex();
    // A current row that is not selected counts as none, so keyboard focus alone never chooses a
    // page.
    if (!current.isValid() || !view->selectionModel()->isSelected(current))
        return -1;
    // The page comes from the PageIndex role, not from the row number, so tree rows under chapters
    // map to their pages.
    return current.data(ContentsRole::PageIndex).toInt();
}

void ContentsPanel::openSelectedPage()
{
    const int page = selectedPage();
    // Choosing the page already on display emits nothing.
    if (page >= 0 && page != m_currentPage)
        Q_EMIT pageChosen(page);
}

void ContentsPanel::showMenu(QAbstractItemView *view, const QPoint &position)
{
    // A right click picks the row under the pointer first.
    const QModelIndex at = view->indexAt(position);
    // Over empty space the previous current row stays, and the menu's enabled state then follows
    // that row.
    if (at.isValid())
        view->setCurrentIndex(at);
    m_menu->popup(view->viewport()->mapToGlobal(position));
}

void ContentsPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_mode == Hidden || !isVisible())
        return;
    // Below HideWidth the hiding is deferred to the event loop by a zero-delay timer;
    // m_hidePending makes a burst of resize events queue only one call.
    if (event->size().width() < HideWidth) {
        if (!m_hidePending) {
            m_hidePending = true;
            QTimer::singleShot(0, this, &ContentsPanel::hideIfNarrow);
        }
        return;
    }
    // Any usable width becomes the preferred width and is reported; for example, dragging to 200
    // emits preferredWidthChanged(200).
    if (event->size().width() != m_width) {
        m_width = event->size().width();
        Q_EMIT preferredWidthChanged(m_width);
    }
}

void ContentsPanel::hideIfNarrow()
{
    m_hidePending = false;
    // Checked again because the panel may have been widened or hidden before the timer fired.
    if (m_mode == Hidden || width() >= HideWidth)
        return;
    // Remembered as narrow, so that showing the panel again gives it a usable width.
    m_width = width();
    // Hiding emits displayModeChanged(Hidden, false); the next show replaces the narrow width with
    // RestoredWidth.
    setDisplayMode(Hidden);
}
