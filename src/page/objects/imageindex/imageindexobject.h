// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

#include "page/objects/imageindex/imageindexprovider.h"
#include "page/objects/pageobject.h"

/**
 * An "Image Index" on the page: a grid of thumbnails of the album's
 * pictures, of the pictures of the page's chapter or of a folder's. The
 * list comes from the context's image-index provider when the object is
 * updated; the grid is drawn by the provider too (a still picture) or, in
 * the window, by a thumbnail grid control. The object keeps its stored
 * rectangle (no lock bytes).
 */
class ImageIndexObject : public PageObject
{
public:
    /** What the grid lists (IndexType). */
    enum class IndexType { WholeAlbum = 0, Chapter = 1, Folder = 2 };
    /** How its cells look (DisplayType). */
    enum class DisplayType { Thumbnails = 0, HalfSizeThumbnails = 1, Icons = 2 };

    /** Thumbnails kept for still pictures of the grid (page turns) at most. */
    static constexpr int MaxRememberedThumbnails = 256;

    explicit ImageIndexObject(const ObjectRecord &record);

    bool update(const PageObjectContext &context) override;
    QString listCaption() const override { return QStringLiteral("Image Index"); }
    void paint(QPainter &painter, const QRect &rect) const override;
    bool hasLockBytes() const override { return false; }

    /** Index type from the main style's angle; -1 for a value that lists nothing. */
    int indexType() const;
    /** The folder of a folder list as stored (RelatedFileName), resolved by the provider. */
    QString displayFolder() const { return record().relatedFileName; }
    /** The grid's colour (the main style's shadow colour). */
    QColor background() const { return record().style.shadowColor.toQColor(); }
    bool isSorted() const { return record().option(1); }
    /** From the main style's shadow depth; values other than 0, 1 and 2 give thumbnails. */
    DisplayType displayType() const;
    /** A click opens the picture's page rather than the picture (album and chapter lists only). */
    bool displayPages() const { return record().option(2) && indexType() != int(IndexType::Folder); }
    bool hasBorder() const { return record().transparent; }
    /** The page the object lies on. */
    int pageIndex() const { return m_pageIndex; }

    const ImageIndexListing &listing() const { return m_listing; }
    /** The page of item @p item; -1 for a folder list or an item out of range (GetImageIndexPage). */
    int pageOfItem(int item) const;

    /** The top row the grid shows (a control scrolls it). */
    int firstRow() const { return m_firstRow; }
    void setFirstRow(int row) { m_firstRow = qMax(0, row); }
    /** A thumbnail the grid control has shown, kept for still pictures of the grid (page turns). */
    void rememberThumbnail(const QString &file, const QImage &thumbnail);
    /** A remembered thumbnail; null when there is none. */
    QImage rememberedThumbnail(const QString &file) const { return m_thumbnails.value(file); }

private:
    ImageIndexListing m_listing;
    ImageIndexProvider *m_provider = nullptr;
    QHash<QString, QImage> m_thumbnails;
    int m_pageIndex = -1;
    int m_firstRow = 0;
};
