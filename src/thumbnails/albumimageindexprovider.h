// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>

#include "page/objects/imageindex/imageindexprovider.h"

class AlbumDocument;
class ImageIndex;
class ThumbnailGridLayout;

/**
 * Lists the pictures of the image-index objects of an album's pages from
 * the album image index (or a folder) and paints still pictures of their
 * grids. With Pictures::DecodeAtOnce (a page rendered to a file, printed)
 * thumbnails are made while painting; with Pictures::RememberedOnly (page
 * turns in the window) only those the grid control has shown are drawn and
 * the rest get placeholders, so the user-interface thread never decodes.
 */
class AlbumImageIndexProvider : public ImageIndexProvider
{
public:
    enum class Pictures { DecodeAtOnce = 0, RememberedOnly = 1 };

    /** Most thumbnails kept between still pictures when decoding at once. */
    static constexpr int MaxDecodedThumbnails = 512;

    /** Lists from @p index, which the album's other users (the image index window) share. */
    AlbumImageIndexProvider(ImageIndex &index, Pictures pictures);

    /** The album whose pages hold the objects; null for none (nothing is listed). */
    void setAlbum(const AlbumDocument *album);

    ImageIndexListing listing(const ImageIndexObject &object, int pageIndex) override;
    void paintGrid(QPainter &painter, const QRect &rect, const ImageIndexObject &object) override;

    /**
     * The grid settings of an image-index object: full-size thumbnails with
     * names, half-size without text, or icons with names, in button style.
     */
    static void applyObjectSettings(ThumbnailGridLayout &layout, const ImageIndexObject &object);
    /** Width of the vertical scroll bar drawn in still pictures of a grid. */
    static constexpr int ScrollBarWidth = 16;

private:
    QImage thumbnail(const ImageIndexObject &object, const QString &file, const QSize &box);

    ImageIndex &m_index;
    const AlbumDocument *m_album = nullptr;
    QHash<QString, QImage> m_decoded;
    Pictures m_pictures;
};
