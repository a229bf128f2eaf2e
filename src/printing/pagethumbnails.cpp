// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pagethumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "imaging/imageservice.h"
#include "printing/pagerenderer.h"
#include "printing/pagethumbnailcache.h"
#include "storage/albumdocument.h"

// The album is held by reference, so it must outlive this object; the cache folder and surface
// size are copied as given.
PageThumbnails::PageThumbnails(const AlbumDocument &album, const QString &cacheFolder, const QSize &surfaceSize)
    : m_album(album)
    , m_cacheFolder(cacheFolder)
    , m_surfaceSize(surfaceSize)
{
}

QString PageThumbnails::thumbnailFileName(const QString &projectFolder, const QString &pageFile)
{
    QString name = pageFile;
    // Windows folders are cut first, then forward-slash folders, so "pages\sub/p12.alb" becomes
    // "sub/p12.alb" and then "p12.alb"; when there is no separator, lastIndexOf gives -1 and
    // mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(u'\\') + 1);
    name = name.mid(name.lastIndexOf(u'/') + 1);
    // Only the last dot counts, so "p12.v2.alb" becomes "p12.v2".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    // A name that is only an extension, such as ".alb", is empty by this point.
    if (name.isEmpty())
        name = QStringLiteral("~temp");
    // No separator is added, so the folder must end with one: "C:/album/" and "p12" give
    // "C:/album/p12thumb.jpg".
    return projectFolder + name + QStringLiteral("thumb.jpg");
}

bool PageThumbnails::pageInAlbum(int page) const
{
    // Every public entry point checks this first, so the renderer and the page list only ever see
    // in-range pages.
    return page >= 0 && page < m_album.pages().lineCount();
}

QString PageThumbnails::projectFileName(int page) const
{
    const QString &folder = m_album.record().projectFolder;
    return thumbnailFileName(folder, m_album.pages().albumPageFileName(page, false, folder));
}

QString PageThumbnails::fallbackFileName(int page) const
{
    // An empty result means there is no cache location, and callers then use the project folder
    // alone.
    if (!pageInAlbum(page) || m_cacheFolder.isEmpty())
        return QString();
    // One folder per album, so that equally named pages of two albums do not meet.
    const QByteArray key =
        QCryptographicHash::hash(m_album.record().projectFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // The subfolder name is the first 16 hex digits of the SHA-1 of the project folder's UTF-8
    // path, so each project folder path maps to the same subfolder on every run.
    const QString folder = PageThumbnailCache::folder(m_cacheFolder) + QString::fromLatin1(key) + u'/';
    return QFileInfo(thumbnailFileName(folder, m_album.pages().albumPageFileName(page, false, folder))).filePath();
}

// The order is: an existing project file, then an existing cache file, then (only with create) a
// new rendering saved to the project folder and, failing that, to the cache.
QString PageThumbnails::pageThumbnail(int page, bool create) const
{
    if (!pageInAlbum(page))
        return QString();
    const QString inProject = projectFileName(page);
    if (QFileInfo(inProject).isFile())
        return inProject;
    const QString inCache = fallbackFileName(page);
    if (!inCache.isEmpty() && QFileInfo(inCache).isFile())
        return inCache;
    // Without create, the project path is returned even though no file is there, so callers must
    // check that the file exists.
    if (!create)
        return inProject;
    const QImage image = render(page);
    // When rendering fails nothing is written, and the missing project path is returned.
    if (image.isNull())
        return inProject;
    if (save(image, inProject))
        return inProject;
    // The album's cache subfolder is created on demand; each step runs only if the one before it
    // succeeded.
    if (!inCache.isEmpty() && QDir().mkpath(QFileInfo(inCache).path()) && save(image, inCache))
        return inCache;
    // Both saves failed, so the returned project path names no file.
    return inProject;
}

QImage PageThumbnails::render(int page) const
{
    // A fresh renderer is built for each call, so it always uses the current surface size.
    PageRenderer renderer(m_album, m_surfaceSize);
    if (!renderer.openPage(page))
        return QImage();
    return renderer.renderSurface();
}

bool PageThumbnails::save(const QImage &image, const QString &fileName)
{
    ImageService images;
    // The picture is resized to fit Width × Height (133 × 100) and written as a JPEG at quality
    // 85.
    if (images.saveResizedBitmap(image, fileName, JpegQuality, ResampleQuality::High, Height, Width))
        return true;
    // A half-written thumbnail would be taken for a finished one next time.
    QFile::remove(fileName);
    return false;
}

void PageThumbnails::deletePageThumbnail(int page) const
{
    if (!pageInAlbum(page))
        return;
    // Both locations are cleared, because pageThumbnail prefers the project file and would
    // otherwise show a stale cache copy.
    QFile::remove(projectFileName(page));
    const QString inCache = fallbackFileName(page);
    if (!inCache.isEmpty())
        QFile::remove(inCache);
}
