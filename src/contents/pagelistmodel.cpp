// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/pagelistmodel.h"

#include <QImage>

#include "contents/contentsroles.h"
#include "contents/pagethumbnailloader.h"
#include "storage/pagelist.h"

PageListModel::PageListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// The names are copied, so later changes to the page list are not seen until setPages is called
// again.
void PageListModel::setPages(const PageList &pages)
{
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(pages.lineCount());
    for (int i = 0; i < pages.lineCount(); ++i)
        m_entries.append(Entry{pages.displayName(i, false, false), pages.startsChapter(i)});
    endResetModel();
}

void PageListModel::setThumbnailLoader(PageThumbnailLoader *loader)
{
    // The old loader's signals are cut off, so its pages no longer notify this model; m_loader is
    // a QPointer and reads null once the loader is destroyed.
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = loader;
    if (loader) {
        connect(loader, &PageThumbnailLoader::thumbnailReady, this, &PageListModel::thumbnailChanged);
        // A failure is announced as a change too, so the row repaints with its new Failed state.
        connect(loader, &PageThumbnailLoader::thumbnailFailed, this, &PageListModel::thumbnailChanged);
    }
}

void PageListModel::thumbnailChanged(int page)
{
    // Pages outside this model's rows are ignored.
    if (page < 0 || page >= m_entries.size())
        return;
    const QModelIndex at = index(page);
    Q_EMIT dataChanged(at, at, {ContentsRole::Thumbnail, ContentsRole::ThumbnailState});
}

int PageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PageListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return entry.name;
    case ContentsRole::PageIndex:
        return index.row();
    case ContentsRole::ChapterStart:
        return entry.chapter;
    case ContentsRole::Thumbnail:
        if (!m_loader)
            return QImage();
        // Asking for the thumbnail starts making it; request() does nothing once a page is
        // pending, ready or failed, so repaints do not queue it twice. The image stays null until
        // the loader delivers it.
        m_loader->request(index.row());
        return m_loader->thumbnail(index.row());
    case ContentsRole::ThumbnailState:
        // Without a loader every row reports Failed, so a placeholder is painted.
        return int(m_loader ? m_loader->state(index.row()) : PageThumbnailLoader::State::Failed);
    default:
        return {};
    }
}

Qt::ItemFlags PageListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
