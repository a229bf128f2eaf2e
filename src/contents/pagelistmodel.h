// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVector>

class PageList;
class PageThumbnailLoader;

/**
 * The pages of an album as a flat list, one row per page-list entry (the
 * row is the page index; the back cover is not listed), for the thumbnail
 * column of the contents panel and the page choosers. With a thumbnail
 * loader, asking a row for its thumbnail starts making it: only the rows a
 * view paints ask, so a long album costs nothing until it is scrolled.
 */
class PageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit PageListModel(QObject *parent = nullptr);

    /** Copies the entries of @p pages. */
    void setPages(const PageList &pages);
    /** Where thumbnails come from; none leaves every row without one. */
    void setThumbnailLoader(PageThumbnailLoader *loader);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void thumbnailChanged(int page);

    struct Entry {
        QString name;
        bool chapter = false;
    };
    QVector<Entry> m_entries;
    QPointer<PageThumbnailLoader> m_loader;
};
