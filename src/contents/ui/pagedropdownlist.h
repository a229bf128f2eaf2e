// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDialog>
#include <QTimer>

class MessageService;
class PageCellDelegate;
class PageList;
class PageListModel;
class PageThumbnailLoader;
class QCheckBox;
class QListView;

/**
 * The drop-down page list under the "Go to Page..." button: the pointer
 * over a page selects it, resting near the top or bottom edge scrolls, a
 * click opens the page. It closes by itself (with Cancel) once the pointer
 * has gone more than 20 pixels away from it; resizing it stops that until
 * the next attempt to close it. Arrows, Enter, type-ahead and Esc work too.
 */
class PageDropDownList : public QDialog
{
    Q_OBJECT
public:
    static constexpr int AutoHideInterval = 180;
    static constexpr int AutoHideMargin = 20;
    static constexpr int EdgeScrollInterval = 250;
    static constexpr int EdgeScrollZone = 25;
    static constexpr int MinimumHeight = 300;
    static constexpr int DesignedWidth = 220;

    explicit PageDropDownList(MessageService &messages, QWidget *parent = nullptr);

    /** The pages (copied), with @p currentPage selected. */
    void setPages(const PageList &pages, int currentPage);
    void setThumbnailLoader(PageThumbnailLoader *loader);
    void setPlaceholder(const QImage &picture);
    void setShowThumbnails(bool show);
    bool showThumbnails() const;
    /** Where the pointer is, in global coordinates (tests replace the real pointer). */
    void setPointerSource(std::function<QPoint()> source) { m_pointer = std::move(source); }

    /**
     * Puts the list's top-left corner at @p topLeft (global), @p rememberedHeight
     * high but at least MinimumHeight and at most down to @p availableBottom.
     */
    void place(const QPoint &topLeft, int rememberedHeight, int availableBottom);
    /** The height a list placed at @p top gets (see place()). */
    static int listHeight(int rememberedHeight, int top, int availableBottom);
    /** Whether @p pointer is more than AutoHideMargin pixels outside @p frame on any side. */
    static bool pointerFarOutside(const QRect &frame, const QPoint &pointer);

    /** The page chosen when the list closed with OK, else -1. */
    int chosenPage() const { return m_chosen; }
    bool isAutoHideActive() const { return m_autoHide.isActive(); }
    QListView *listView() const { return m_list; }
    QCheckBox *thumbnailsCheck() const { return m_showThumbnails; }

Q_SIGNALS:
    /** The reader clicked @p pageIndex; the list is hidden and closes with OK. */
    void pageChosen(int pageIndex);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose();
    void autoHideTick();
    void edgeScrollTick();
    void pointerMoved(const QPoint &viewportPosition);
    void applyRowStyle(bool thumbnails);

    MessageService &m_messages;
    PageListModel *m_model = nullptr;
    PageCellDelegate *m_delegate = nullptr;
    QListView *m_list = nullptr;
    QCheckBox *m_showThumbnails = nullptr;
    QTimer m_autoHide;
    QTimer m_edgeScroll;
    std::function<QPoint()> m_pointer;
    int m_scrollStep = 0;
    int m_chosen = -1;
    bool m_placed = false;
};
