// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * The page index of an album: one line per page, the title, blanks, then the
 * page file path in braces. Index 0 is the cover, 1 .. n-1 the pages and n
 * the back cover when the album has one (it has no line of its own).
 */
class PageList
{
public:
    /** Loads the index file; false with an error text when missing, unreadable or empty. */
    bool load(const QString &path, QString *errorText);
    void setLines(const QStringList &lines) { m_lines = lines; }
    void clear() { m_lines.clear(); }

    int lineCount() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList &lines() const { return m_lines; }

    /** Number of lines, plus the back cover when asked for and the album has one (AlbumPageCount). */
    int albumPageCount(bool includeBackCover, bool hasBackCover) const;

    /** The title part of a line (before the first "{", trailing blanks removed). */
    QString title(int index) const;
    /**
     * The page file path between the braces; empty outside the list. With
     * @p relocate, a file of that name in @p projectFolder wins, so that albums
     * whose folder moved keep working; a stored path that does not exist here
     * names the file's place in the project folder (AlbumPageFileName).
     */
    QString albumPageFileName(int index, bool relocate, const QString &projectFolder) const;

    /** The name a stored title gives (empty when it gives none). */
    static QString pageNameFromTitle(const QString &title);
    /** Whether a stored title starts a chapter (the cover always does). */
    static bool titleStartsChapter(const QString &title);

    QString pageName(int index) const;
    bool startsChapter(int index) const;
    /** "Cover Page", "Back Cover" (index = line count) or "Page N"; in brackets unless plain (DefaultPageName). */
    QString defaultPageName(int index, bool plain) const;
    /** The name for menus and the contents: page name or default, with number and indent as asked. */
    QString displayName(int index, bool number, bool indent) const;

private:
    QStringList m_lines;
};
