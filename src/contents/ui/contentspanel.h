// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ContentsModel;
class PageCellDelegate;
class PageList;
class PageListModel;
class PageThumbnailLoader;
class QAbstractItemView;
class QListView;
class QMenu;
class QModelIndex;
class QStackedLayout;
class QTreeView;

/**
 * The contents panel at the left of the page: the album's chapter tree or a
 * column of page thumbnails. It follows the page on display and asks for
 * the page the reader picks (double click, Enter, or "Go to Page" in its
 * menu); it never changes the album. Everything works by keyboard alone:
 * arrows, Home/End, Enter, and typing the start of a page name.
 */
class ContentsPanel : public QWidget
{
    Q_OBJECT
public:
    enum DisplayMode { Hidden = 0, Tree = 1, Thumbnails = 2 };
    /** A panel narrower than this hides itself; shown again it gets RestoredWidth. */
    static constexpr int HideWidth = 60;
    static constexpr int RestoredWidth = 120;
    /** The thumbnail rows' height in the designed size. */
    static constexpr int ThumbnailRowHeight = 129;

    explicit ContentsPanel(QWidget *parent = nullptr);
    ~ContentsPanel() override;

    /** Where the page thumbnails come from (not owned); none shows the placeholder for every page. */
    void setThumbnailLoader(PageThumbnailLoader *loader);
    /** The picture of a page without a thumbnail (the blank page). */
    void setPlaceholder(const QImage &picture);

    int displayMode() const { return m_mode; }
    /** The width the panel asks for when shown (the reader's last width). */
    int preferredWidth() const { return m_width; }
    void setPreferredWidth(int width);

    /**
     * Fills the panel from @p pages (UpdateContentsPanel); with @p onlyWhenVisible
     * a hidden panel stays as it is. The selected page stays selected.
     */
    void updateContents(const PageList &pages, bool onlyWhenVisible = true);
    /** Empties the panel (no album). */
    void clearContents();

    /** The page on display: selected, unless the tree is too long to follow it. */
    void selectPage(int pageIndex);
    /** The page selected in the panel; -1 when none (GetContentsPanelSelectedPage). */
    int selectedPage() const;
    int currentPage() const { return m_currentPage; }

    QTreeView *treeView() const { return m_tree; }
    QListView *thumbnailView() const { return m_thumbnails; }
    const ContentsModel *contentsModel() const { return m_contentsModel; }

    QSize sizeHint() const override;

public Q_SLOTS:
    /**
     * Shows the tree (1), the thumbnails (2) or nothing (0); -1 and the mode
     * on show change nothing (SetContentsPanelDisplay).
     */
    void setDisplayMode(int mode);
    /** Asks for the selected page when it is not the one on display. */
    void openSelectedPage();

Q_SIGNALS:
    /** The reader picked @p pageIndex to be shown. */
    void pageChosen(int pageIndex);
    /** The display mode changed; the panel needs filling when @p visible (ContentsNeedRefresh). */
    void displayModeChanged(int mode, bool visible);
    /** The reader gave the panel another width (to be remembered as ContentsWidth). */
    void preferredWidthChanged(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAbstractItemView *activeView() const;
    void showMenu(QAbstractItemView *view, const QPoint &position);
    void hideIfNarrow();
    void selectRow(int pageIndex);

    ContentsModel *m_contentsModel = nullptr;
    PageListModel *m_pagesModel = nullptr;
    PageCellDelegate *m_treeDelegate = nullptr;
    PageCellDelegate *m_thumbnailDelegate = nullptr;
    QTreeView *m_tree = nullptr;
    QListView *m_thumbnails = nullptr;
    QStackedLayout *m_stack = nullptr;
    QMenu *m_menu = nullptr;
    int m_mode = Hidden;
    int m_width = 168;
    int m_currentPage = -1;
    bool m_hidePending = false;
};
