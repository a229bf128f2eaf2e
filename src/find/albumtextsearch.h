// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include <QString>

#include "find/findhit.h"
#include "storage/filereference.h"
#include "storage/pagelist.h"

class AlbumDocument;

/**
 * Searches the texts of an album's pages as they are stored on disk, so
 * pages that were never displayed are found too: each page's title, the
 * captions of labels, links and clip art, the plain text of rich-text files
 * and the file names (without folder) of all other objects. Each text gives
 * at most one hit, at its first occurrence. The search only reads; one
 * instance may be used by several threads at once.
 */
class AlbumTextSearch
{
public:
    /** What searching one page came to. */
    enum class PageOutcome {
        Searched = 0,   ///< the page file was read (it may have had no hits)
        Missing = 1,    ///< the page has no file name or its file does not exist; skipped without a word
        Unreadable = 2, ///< the page file exists but cannot be read; skipped
        Cancelled = 3,  ///< the cancel flag was raised while the page was searched
    };

    using HitSink = std::function<void(const FindHit &hit)>;

    AlbumTextSearch() = default;
    AlbumTextSearch(const PageList &pages, const FileResolver &resolver, const QString &projectFolder);
    /** The pages of the open album. */
    static AlbumTextSearch forDocument(const AlbumDocument &document);

    /** The pages searched: every line of the page index (the back cover shows the cover's file without objects). */
    int pageCount() const { return m_pages.lineCount(); }
    const PageList &pages() const { return m_pages; }
    QString projectFolder() const { return m_projectFolder; }

    /**
     * Searches page @p index for @p text and hands each hit to @p sink as it
     * is found, the page title first and then the objects from the bottom up.
     * A broken object section or rich-text file is passed over silently.
     * @p cancel, when given, is looked at before every object.
     */
    PageOutcome searchPage(int index, const QString &text, Qt::CaseSensitivity cs, const HitSink &sink,
                           const std::atomic_bool *cancel = nullptr) const;

    /**
     * Where @p text first occurs in @p value; nothing for an empty value, one
     * that is "ERR" in any letter case (what a missing key reads as), or no
     * occurrence. Without case sensitivity letters of every script compare
     * by their case folding, so the position is one in @p value itself.
     */
    static std::optional<qsizetype> findIn(const QString &value, const QString &text, Qt::CaseSensitivity cs);

    /**
     * The words around a hit at @p position (from 0) for a text of
     * @p textLength characters: values under 50 characters whole; otherwise
     * starting 25 characters before the hit, behind "..", and cut to the text's
     * length + 50 characters, followed by "..".
     */
    static QString snippet(const QString &value, qsizetype position, qsizetype textLength);

    /**
     * The plain text a rich-text file shows: RTF read by the page's RTF
     * reader (code pages decoded as on screen), any other file decoded as
     * album text. False when the file cannot be read.
     */
    static bool readRichText(const QString &path, QString *text);

private:
    PageList m_pages;
    FileResolver m_resolver;
    QString m_projectFolder;
};
