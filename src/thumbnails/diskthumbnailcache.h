// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

/**
 * Scaled thumbnails kept as files in a cache folder for one run of the
 * program, with the index "~cche.idx" listing their source files, least
 * recently used first. Every failure to read or write is a miss or a skipped
 * write and never reaches the reader.
 */
class DiskThumbnailCache
{
public:
    /** The limit that means no limit. */
    static constexpr int Unlimited = 9999;
    static QString indexFileName() { return QStringLiteral("~cche.idx"); }

    DiskThumbnailCache() = default;
    ~DiskThumbnailCache();
    DiskThumbnailCache(const DiskThumbnailCache &) = delete;
    DiskThumbnailCache &operator=(const DiskThumbnailCache &) = delete;

    /**
     * Sets the cache folder; a different folder (letter case ignored) loads
     * its index. A folder that neither exists nor can be created leaves the
     * cache without folder (DiskCacheDirectory).
     */
    void setDirectory(const QString &folder);
    QString directory() const { return m_directory; }
    /** Most entries; 0 switches the cache off, Unlimited never evicts (DiskCacheMaxCacheCount). */
    void setMaxCount(int count) { m_maxCount = count; }
    int maxCount() const { return m_maxCount; }
    void setJpegThumbnails(bool on) { m_jpeg = on; }
    void setNoThumbnailExt(bool on) { m_noExt = on; }
    void setJpegQuality(int quality) { m_quality = quality; }
    /** The width and height of the thumbnail box; only their difference names the files. */
    void setBoxSize(int width, int height) { m_boxDifference = qAbs(width - height); }

    bool isEnabled() const { return m_maxCount != 0 && !m_directory.isEmpty(); }
    const QStringList &entries() const { return m_index; }

    /** The cached picture of a source file; null on a miss. A hit becomes the most recent entry. */
    QImage find(const QString &sourceFile);
    /**
     * Stores a picture. After a background load an existing entry of the
     * same name moves to the end; after a load at once it stays in place.
     * Evicts the oldest entry beyond the limit and writes the index on every
     * 31st addition. False when the picture could not be saved.
     */
    bool add(const QString &sourceFile, const QImage &picture, bool afterBackgroundLoad);
    /** Forgets one file (removing its picture), or every file when the name is empty. */
    void invalidate(const QString &sourceFile);
    /** Writes the index, or deletes it when the index is empty. */
    void writeIndex();

    /** The picture file name of a source file (see the .cpp for its parts). */
    static QString cacheFileName(const QString &sourceFile, int boxDifference, const QDateTime &modified,
                                 bool jpeg, bool noExtension);
    /** The 27-bit name hash used in cache file names. */
    static quint32 nameHash(const QString &name);
    /** The 16-bit name check value used in cache file names. */
    static quint32 nameCheck(const QString &name);
    /** The date part of a cache file name; empty for an invalid time. */
    static QString dateCode(const QDateTime &modified);
    /** Deletes every "~x*" file and the index in @p folder (ClearThumbnailCache). */
    static void clearFolder(const QString &folder);

private:
    QString pictureFile(const QString &sourceFile) const;
    int indexOf(const QString &sourceFile) const;
    void loadIndex();
    void removeEntry(int entry);

    QString m_directory;
    int m_maxCount = 500;
    bool m_jpeg = true;
    bool m_noExt = true;
    int m_quality = 90;
    int m_boxDifference = 10;
    QStringList m_index;
    int m_additions = 0;
};
