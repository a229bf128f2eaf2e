// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/longwords.h"

#include <QList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Calls @p run with the start and end of every stretch of @p text between two
// line-break opportunities, without the spaces that end it (a line may end in them).
template <typename Run>
void forEachUnbrokenRun(QStringView text, Run run)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.data(), int(text.size()));
    int start = 0;
    while (start < text.size()) {
        const qsizetype next = finder.toNextBoundary();
        const int end = next < 0 ? int(text.size()) : int(next);
        if (end <= start)
            break;
        int visibleEnd = end;
        while (visibleEnd > start && text.at(visibleEnd - 1).isSpace())
            --visibleEnd;
        run(start, visibleEnd);
        start = end;
    }
}

} // namespace

int longestUnbrokenRun(QStringView text)
{
    int longest = 0;
    forEachUnbrokenRun(text, [&longest](int start, int end) { longest = std::max(longest, end - start); });
    return longest;
}

int breakLongWords(QTextDocument *document, int maxRun)
{
    maxRun = std::max(maxRun, 2);
    QList<int> positions;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= maxRun)
            continue;
        const QString text = block.text();
        const int base = block.position();
        forEachUnbrokenRun(text, [&](int start, int end) {
            for (int at = start + maxRun; at < end; at += maxRun) {
                if (text.at(at).isLowSurrogate()) // keep a character's two halves together
                    ++at;
                if (at < end)
                    positions.append(base + at);
            }
        });
    }
    if (positions.isEmpty())
        return 0;
    // From the end, so the positions still to come stay where they were.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const QString space = QString(QChar(WordBreakCharacter));
    for (auto it = positions.crbegin(); it != positions.crend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(space);
    }
    cursor.endEditBlock();
    return int(positions.size());
}
