// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class AlbumDocument;

/**
 * The page thumbnails of an album: one small JPEG per page, named after the
 * page file, kept in the album's project folder, which the page turn and the
 * print preview show. When the project folder cannot be written (a read-only
 * folder, a CD) the thumbnail goes to a folder of the viewer's cache instead,
 * so read-only albums get thumbnails too. Errors are never shown.
 */
class PageThumbnails
{
public:
    /** The size a thumbnail is fitted into. */
    static constexpr int Width = 133;
    static constexpr int Height = 100;
    static constexpr int JpegQuality = 85;

    /**
     * Thumbnails of @p album's pages drawn from a page surface of
     * @p surfaceSize; @p cacheFolder (with a trailing separator) holds those
     * that the project folder cannot take.
     */
    PageThumbnails(const AlbumDocument &album, const QString &cacheFolder, const QSize &surfaceSize);

    void setSurfaceSize(const QSize &size) { m_surfaceSize = size; }

    /**
     * The thumbnail file of a page file: the project folder, the page file's
     * name without folder and extension ("~temp" when it has none) and
     * "thumb.jpg". Stored names may carry Windows folders.
     */
    static QString thumbnailFileName(const QString &projectFolder, const QString &pageFile);

    /** Where the thumbnail of @p page goes when the project folder cannot be written. */
    QString fallbackFileName(int page) const;

    /**
     * The thumbnail of @p page: the file in the project folder, or the one in
     * the cache when only that exists. With @p create a missing thumbnail is
     * drawn and saved first. Empty for a page outside the album; a thumbnail
     * that could not be made leaves no file (PageThumbnail).
     */
    QString pageThumbnail(int page, bool create) const;

    /** Deletes the thumbnail of @p page wherever it lies (DeletePageThumbnail). */
    void deletePageThumbnail(int page) const;

private:
    bool pageInAlbum(int page) const;
    QString projectFileName(int page) const;
    QImage render(int page) const;
    static bool save(const QImage &image, const QString &fileName);

    const AlbumDocument &m_album;
    QString m_cacheFolder;
    QSize m_surfaceSize;
};
