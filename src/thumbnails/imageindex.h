// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class FileResolver;
class PageList;

/**
 * The album image index: every picture object of the album, or of one
 * chapter, with the page it sits on, gathered from the page files on disk
 * (pages never shown included). Each entry is the object's file name as
 * stored, twelve blanks and the page number in braces. The index is built
 * lazily: a second request for the same album or chapter reads nothing until
 * it is marked stale.
 */
class ImageIndex
{
public:
    /** The reference of an index of the whole album. */
    static constexpr int WholeAlbum = -1;

    static QString entryText(const QString &fileName, int page);
    /** The text before the first "{", trailing blanks removed (ImageIndexFilename). */
    static QString entryFileName(const QString &entry);
    /** The number between "{" and "}"; -1 when there is none (ImageIndexPageNumber). */
    static int entryPageNumber(const QString &entry);

    const QStringList &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    int reference() const { return m_reference; }
    bool isStale() const { return m_stale; }
    /** After an album reset or close (the list is emptied too) and on a refresh request. */
    void markStale(bool clearList);
    /** How many page files the last build read. */
    int pagesRead() const { return m_pagesRead; }

    /**
     * Builds the index (GenerateImageIndex): for the whole album, or for the
     * chapter holding @p currentPage. False when a page file could not be
     * read (the scan stops there) or a chapter list ended at the next
     * chapter; what was found is kept. @p progress gets (page, last page).
     */
    bool generate(const PageList &pages, const QString &projectFolder, bool chapterOnly, int currentPage,
                  const std::function<void(int, int)> &progress = {});

    /** The entries' files resolved against the album. */
    QStringList resolvedFiles(const FileResolver &resolver) const;
    /**
     * The page of a grid item (GetImageIndexPage): for a sorted grid the first
     * entry whose resolved file is @p fileName, else the entry at @p position; -1 when not found.
     */
    int pageOf(int position, const QString &fileName, bool sorted, const FileResolver &resolver) const;

    /**
     * The picture files of a folder, full paths, sorted, hidden files left
     * out; shortcuts are followed. @p ok is false when the folder is missing.
     */
    static QStringList folderPictures(const QString &folder, const QString &masks, bool *ok = nullptr);
    /**
     * The folder of an index object: empty is the album's folder; a leading
     * "%" stands for the root of the file system holding the album; anything
     * else is relative to the album's folder.
     */
    static QString resolveDisplayFolder(const QString &displayFolder, const QString &albumFile);

private:
    QStringList m_entries;
    int m_reference = WholeAlbum;
    bool m_stale = true;
    int m_pagesRead = 0;
};
