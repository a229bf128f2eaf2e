// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/imageindex/imageindexobject.h"

#include <QPainter>

#include "page/objects/pageobjectcontext.h"

ImageIndexObject::ImageIndexObject(const ObjectRecord &record)
    : PageObject(record)
{
}

int ImageIndexObject::indexType() const
{
    // The main style's angle field holds the index type; values outside 0 … 2 give -1, and update
    // then asks the provider for nothing.
    const int type = record().style.angle;
    return type >= 0 && type <= 2 ? type : -1;
}

ImageIndexObject::DisplayType ImageIndexObject::displayType() const
{
    switch (record().style.shadowDepth) {
    case 1: return DisplayType::HalfSizeThumbnails;
    case 2: return DisplayType::Icons;
    default: return DisplayType::Thumbnails;
    }
}

bool ImageIndexObject::update(const PageObjectContext &context)
{
    m_provider = context.imageIndex;
    m_pageIndex = context.pageIndex;
    // Every update starts from an empty listing, no remembered thumbnails and the top row, so
    // nothing from an earlier context survives.
    m_listing = ImageIndexListing{};
    m_thumbnails.clear();
    m_firstRow = 0;
    // Without a provider the grid is shown empty, as with an album without pictures.
    if (m_provider && indexType() >= 0)
        m_listing = m_provider->listing(*this, m_pageIndex);
    return true;
}

int ImageIndexObject::pageOfItem(int item) const
{
    // A folder list gets -1 even if its pages list were filled; otherwise the index must lie
    // within pages.
    if (item < 0 || item >= m_listing.pages.size() || indexType() == int(IndexType::Folder))
        return -1;
    return m_listing.pages.at(item);
}

void ImageIndexObject::rememberThumbnail(const QString &file, const QImage &thumbnail)
{
    // Null images are never stored, so a null from rememberedThumbnail always means none was kept.
    if (thumbnail.isNull())
        return;
    // When 256 are kept and the file is new, one entry at the hash's begin() is dropped; a QHash
    // has no insertion order, so it is any entry, not the oldest. Replacing a kept file drops
    // nothing.
    if (m_thumbnails.size() >= MaxRememberedThumbnails && !m_thumbnails.contains(file))
        m_thumbnails.erase(m_thumbnails.begin());
    m_thumbnails.insert(file, thumbnail);
}

void ImageIndexObject::paint(QPainter &painter, const QRect &rect) const
{
    // With a provider, it paints the whole grid, background and border included.
    if (m_provider) {
        m_provider->paintGrid(painter, rect, *this);
        return;
    }
    painter.fillRect(rect, background());
    if (hasBorder()) {
        painter.setPen(Qt::black);
        // Shrunk by one pixel so the outline stays inside rect.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}
