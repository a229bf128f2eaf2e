// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/pagelist.h"

#include <QFileInfo>

#include "base/albumtextcodec.h"
#include "storage/filereference.h"

bool PageList::load(const QString &path, QString *errorText)
{
    // Clearing first leaves an empty list after any failed load.
    m_lines.clear();
    QStringList lines;
    if (!AlbumText::readLines(path, &lines, errorText))
        return false;
    // Blank lines at the end are left by editors and are not pages.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // A file holding only blank lines counts as empty; errorText may be null.
    if (lines.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("The page index is empty");
        return false;
    }
    m_lines = lines;
    return true;
}

int PageList::albumPageCount(bool includeBackCover, bool hasBackCover) const
{
    // The back cover has no line of its own, so it adds one: 5 lines with a back cover give 6
    // pages.
    return lineCount() + ((includeBackCover && hasBackCover) ? 1 : 0);
}

QString PageList::title(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const QString &line = m_lines.at(index);
    const qsizetype brace = line.indexOf(u'{');
    // Without a brace, the whole line, untrimmed, is the title.
    if (brace < 0)
        return line;
    qsizetype end = brace;
    // Only the blanks between the title and the brace are removed: "Beach \t{p2.ini}" gives
    // "Beach", while leading blanks stay.
    while (end > 0 && (line.at(end - 1) == u' ' || line.at(end - 1) == u'\t'))
        --end;
    return line.left(end);
}

QString PageList::albumPageFileName(int index, bool relocate, const QString &projectFolder) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const QString &line = m_lines.at(index);
    QString path = line;
    const qsizetype open = line.indexOf(u'{');
    if (open >= 0) {
        const qsizetype close = line.indexOf(u'}', open + 1);
        // The path runs from after the first "{" to the next "}", or to the end of the line when
        // none follows: "Beach {C:\a\p2.ini}" gives "C:\a\p2.ini".
        path = line.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    // Relocation needs both a project folder and a non-empty path.
    if (relocate && !projectFolder.isEmpty() && !path.isEmpty()) {
        // Only the file-name part is looked up in the project folder; a hit wins over the stored
        // path.
        const QString part = FileResolver::filePart(path);
        const QString moved = FileResolver::findInFolder(projectFolder, part);
        if (!moved.isEmpty())
            return moved;
        // An absolute path that exists on this system is kept.
        if (QFileInfo(path).isAbsolute() && QFileInfo::exists(path))
            return path;
        // A path written on another system names the page's place in the project folder.
        return FileResolver::fixpath(projectFolder, true) + part;
    }
    return path;
}

QString PageList::pageNameFromTitle(const QString &title)
{
    // The titles ">" and "[Album Page]" give no name.
    if (title.isEmpty() || title == u">" || title == u"[Album Page]")
        return {};
    // A longer title in brackets gives no name, and a leading ">" marks a page inside a chapter
    // whose name follows: ">Beach" gives "Beach".
    if (title.size() > 1 && title.startsWith(u'['))
        return {};
    if (title.size() > 1 && title.startsWith(u'>'))
        return title.mid(1);
    return title;
}

bool PageList::titleStartsChapter(const QString &title)
{
    if (title.isEmpty() || title == u">" || title == u"[Album Page]")
        return false;
    // Every other non-empty title starts a chapter.
    if (title.size() > 1 && (title.startsWith(u'[') || title.startsWith(u'>')))
        return false;
    return true;
}

QString PageList::pageName(int index) const
{
    return pageNameFromTitle(title(index));
}

bool PageList::startsChapter(int index) const
{
    // Index 0, the cover, always starts a chapter whatever its title.
    return index == 0 || titleStartsChapter(title(index));
}

QString PageList::defaultPageName(int index, bool plain) const
{
    QString name;
    // Index 0 is the cover, an index equal to the line count is the back cover, and anything
    // between is numbered: index 3 gives "[Page 3]" unless plain.
    if (index == 0)
        name = QStringLiteral("Cover Page");
    else if (index == lineCount())
        name = QStringLiteral("Back Cover");
    else
        name = QStringLiteral("Page %1").arg(index);
    return plain ? name : u'[' + name + u']';
}

QString PageList::displayName(int index, bool number, bool indent) const
{
    QString name = pageName(index);
    if (name.isEmpty())
        name = defaultPageName(index, true);
    if (!startsChapter(index)) {
        if (indent)
            return QString(number ? 6 : 3, u' ') + QChar(0xB7) + u' ' + name;
        return name;
    }
    // Chapter starts after the cover get their index as a number: "3.  Beach".
    if (number && index > 0)
        return QString::number(index) + QStringLiteral(".  ") + name;
    return name;
}
