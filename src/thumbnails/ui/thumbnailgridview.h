// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>

#include "thumbnails/thumbnailgridlayout.h"
#include "thumbnails/thumbnailselection.h"

class ThumbnailSource;
struct ThumbnailCellColors;

/**
 * A grid of thumbnails of a list of files, each cell a picture (or the
 * file's icon) and a caption. Pictures come from a ThumbnailSource, which
 * decodes them in the background, visible cells first; composed cells are
 * kept in its cell cache. Keys, mouse and selection follow the layout's and
 * the selection's rules.
 */
class ThumbnailGridView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ThumbnailGridView(QWidget *parent = nullptr);
    ~ThumbnailGridView() override;

    ThumbnailGridLayout &gridLayout() { return m_layout; }
    ThumbnailSource *source() const { return m_source; }
    const ThumbnailSelection &selection() const { return m_selection; }

    /** Replaces the files shown (refill: loading is reset and the grid scrolled to the top). */
    void setFiles(const QStringList &files);
    QStringList files() const { return m_files; }
    /** The display modes of the "File Display" menu (SetDisplayMode). */
    void setDisplayMode(int mode);

    void setShowSelectedCells(bool on);
    void setHighlightActiveCell(bool on);
    void setHideFileExtensions(bool on);
    void setMultipleSelect(bool on) { m_multipleSelect = on; }
    /** Files that get a picture rather than an icon. */
    void setSupportedFormats(const QString &masks);
    /** The picture shown for an item that failed (UnknownIcon). */
    void setUnknownIcon(const QString &fileName);

    int focusedItem() const { return m_selection.focused(); }
    QString focusedFileName() const { return itemFileName(focusedItem()); }
    QString itemFileName(int index) const { return index >= 0 && index < m_files.size() ? m_files.at(index) : QString(); }
    QStringList selectedFileNames() const;
    /** The item under a point of the viewport, -1 outside the items (ItemAt). */
    int itemAt(const QPoint &point, bool mustBeInsideCell) const;
    int firstVisibleRow() const;
    bool isItemVisible(int index) const;
    /** Redraws a visible item; without @p keepCache its composed cells are dropped first (RedrawItem). */
    void redrawItem(int index, bool keepCache);
    /** Drops the cached pictures of a file, or of all files (InvalidateFile). */
    void invalidateFile(int scope, const QString &fileName, bool forgetLast);
    /** Told of every thumbnail a cell is composed with (file, picture). */
    void setPictureObserver(std::function<void(const QString &, const QImage &)> observer)
    {
        m_pictureObserver = std::move(observer);
    }

Q_SIGNALS:
    void itemClicked(int index);
    void itemDoubleClicked(int index);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rebuild();
    void settingsChanged();
    void updateScrollBar();
    void scrollToItem(int index);
    QImage composeCell(int index, const QRect &cell, bool *storable);
    ThumbnailCellColors cellColors() const;
    QImage placeholder(const QString &file, const QSize &box, const QColor &fill, bool failed) const;

    ThumbnailGridLayout m_layout;
    ThumbnailSelection m_selection;
    ThumbnailSource *m_source;
    QStringList m_files;
    std::function<void(const QString &, const QImage &)> m_pictureObserver;
    mutable QHash<QString, QImage> m_placeholders;
    QString m_unknownIcon;
    QString m_supportedFormats;
    QString m_failingFolder;
    int m_pressedItem = -1;
    bool m_showSelected = true;
    bool m_highlightActive = true;
    bool m_hideExtensions = false;
    bool m_multipleSelect = true;
};
