// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/contents/contentslisting.h"

#include <algorithm>

#include "storage/pagelist.h"

QVector<ContentsListing::Entry> ContentsListing::entries(const PageList &pages, const Options &options)
{
    const bool chaptersOnly = options.mode == DisplayMode::ChaptersOnly;
    const bool currentChapterOnly = options.mode == DisplayMode::CurrentChapter;
    // Numbering applies only to an unsorted listing outside the current-chapter mode.
    const bool numbered = options.numberedSections && !options.sorted && options.mode != DisplayMode::CurrentChapter;
    // Here the stored title alone decides: an untitled cover opens no chapter of its own.
    auto startsChapter = [&pages](int p) { return PageList::titleStartsChapter(pages.title(p)); };

    int start = 0;
    // The requested page is clamped into the list, then the start walks back to the nearest
    // chapter start or to page 0.
    if (currentChapterOnly) {
        start = std::clamp(options.currentPage, 0, std::max(0, pages.lineCount() - 1));
        while (start > 0 && !startsChapter(start))
            --start;
    }
    QVector<Entry> list;
    int chapterNumber = 0;
    for (int p = start; p < pages.lineCount(); ++p) {
        const bool chapter = startsChapter(p);
        // The next chapter start ends the listing, but only once something is listed, so the
        // starting chapter page itself is kept.
        if (currentChapterOnly && chapter && !list.isEmpty())
            break;
        if (chaptersOnly && !chapter)
            continue;
        QString text = pages.displayName(p, false, false);
        // Page 0 is never numbered. Chapter starts get "n. " and other pages are indented behind a
        // middle dot.
        if (numbered && p > 0) {
            if (chapter)
                text = QStringLiteral("%1. %2").arg(++chapterNumber).arg(text);
            else
                text = QStringLiteral("   ") + QChar(0xB7) + u' ' + text;
        }
        list.append(Entry{text, p, !chaptersOnly && (chapter || p == 0)});
    }
    if (options.sorted) {
        // The stored items are compared, so texts that tie are ordered by page number as text:
        // page 10 sorts before page 9.
        std::stable_sort(list.begin(), list.end(), [](const Entry &a, const Entry &b) {
            return QString::compare(item(a), item(b), Qt::CaseInsensitive) < 0;
        });
    }
    return list;
}

QString ContentsListing::item(const Entry &entry)
{
    return entry.text + QString(20, u' ') + u'{' + QString::number(entry.pageIndex) + u'}';
}

int ContentsListing::pageOfItem(const QString &item)
{
    const qsizetype open = item.indexOf(u'{');
    // An item without braces opens page 0.
    if (open < 0)
        return 0;
    const qsizetype close = item.indexOf(u'}', open + 1);
    bool ok = false;
    // A missing closing brace takes the rest of the item, and text that does not parse gives 0.
    const int page = item.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt(&ok);
    return ok ? page : 0;
}

QString ContentsListing::textOfItem(const QString &item)
{
    // Text containing a brace of its own is cut at that brace.
    QString text = item.left(item.indexOf(u'{') < 0 ? item.size() : item.indexOf(u'{'));
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}
