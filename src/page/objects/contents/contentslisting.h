// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class PageList;

/**
 * The entries of a contents or index object on a page: a table of contents
 * of the whole album, of the current chapter or of the chapter starts, or
 * (sorted) an index. Each item is stored as the text shown, twenty blanks
 * and the page index in braces, as the object keeps them; a click opens
 * the page between the braces.
 */
class ContentsListing
{
public:
    enum class DisplayMode { CurrentChapter = 0, AllPages = 1, ChaptersOnly = 2 };

    struct Options {
        DisplayMode mode = DisplayMode::AllPages;
        bool numberedSections = false;
        bool sorted = false;
        /** The page being opened, or the page on display: where "current chapter" starts looking. */
        int currentPage = 0;
    };

    struct Entry {
        QString text;      ///< what the list shows
        int pageIndex = 0; ///< the page a click opens
        bool bold = false; ///< a chapter start (the cover too) outside the chapters-only mode

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    /** The entries for @p pages (updatemavoContents). */
    static QVector<Entry> entries(const PageList &pages, const Options &options);
    /** The stored item of an entry: text, twenty blanks, "{" page "}". */
    static QString item(const Entry &entry);
    /** The page an item opens: the number between its braces, 0 when there is none (MavoContentsClick). */
    static int pageOfItem(const QString &item);
    /** The text an item shows: the part before the first "{", trailing blanks removed. */
    static QString textOfItem(const QString &item);
};
