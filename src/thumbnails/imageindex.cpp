// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/imageindex.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "imaging/imagemasks.h"
#include "storage/filereference.h"
#include "storage/inifile.h"
#include "storage/objectkind.h"
#include "storage/pagelist.h"

QString ImageIndex::entryText(const QString &fileName, int page)
{
    // Example: ("a.jpg", 3) gives "a.jpg", twelve spaces, then "{3}"; entryFileName and
    // entryPageNumber parse this form.
    return fileName + QString(12, QLatin1Char(' ')) + QLatin1Char('{') + QString::number(page) + QLatin1Char('}');
}

QString ImageIndex::entryFileName(const QString &entry)
{
    const qsizetype brace = entry.indexOf(QLatin1Char('{'));
    // The name is everything before the first '{', with trailing spaces removed.
    QString name = brace < 0 ? entry : entry.left(brace);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

int ImageIndex::entryPageNumber(const QString &entry)
{
    const qsizetype open = entry.indexOf(QLatin1Char('{'));
    const qsizetype close = entry.indexOf(QLatin1Char('}'), open + 1);
    // An entry without both braces, or with non-numeric text between them, gives -1.
    if (open < 0 || close < 0)
        return -1;
    bool ok = false;
    const int page = entry.mid(open + 1, close - open - 1).toInt(&ok);
    return ok ? page : -1;
}

void ImageIndex::markStale(bool clearList)
{
    m_stale = true;
    if (clearList)
        m_entries.clear();
}

bool ImageIndex::generate(const PageList &pages, const QString &projectFolder, bool chapterOnly, int currentPage,
                          const std::function<void(int, int)> &progress)
{
    const int reference = chapterOnly ? currentPage : WholeAlbum;
    // A list built for the same reference is reused until markStale is called. An empty list is
    // rebuilt on every call.
    if (!m_stale && m_reference == reference && !m_entries.isEmpty())
        return true;
    m_entries.clear();
    m_reference = reference;
    m_pagesRead = 0;
    int first = 0;
    if (chapterOnly) {
        // The search walks back from the current page, clamped to the last page, to the start of
        // its chapter. If none is found, first stays -1; that page has no file and is skipped, so
        // reading starts at page 0.
        first = -1;
        for (int page = qMin(currentPage, pages.lineCount() - 1); page >= 0; --page) {
            if (pages.startsChapter(page)) {
                first = page;
                break;
            }
        }
    }
    const int last = pages.lineCount() - 1;
    bool ok = true;
    for (int page = first; page <= last; ++page) {
        if (progress)
            progress(page, last);
        const QString pageFile = page >= 0 ? pages.albumPageFileName(page, true, projectFolder) : QString();
        if (pageFile.isEmpty())
            continue;
        // Reaching the next chapter's first page ends the scan and returns false, just as an
        // unreadable page does.
        if (chapterOnly && page > first && pages.startsChapter(page)) {
            ok = false;
            break;
        }
        const IniFile ini(pageFile);
        ++m_pagesRead;
        if (!ini.isLoaded()) {
            ok = false;
            break;
        }
        const QString pageInfo = QStringLiteral("PageInfo");
        // A page without an Items count is scanned for up to 200 items; numbers whose section is
        // missing are skipped.
        const int items = ini.readInteger(pageInfo, QStringLiteral("Items"), 200);
        for (int item = 1; item <= items; ++item) {
            const QString section = QStringLiteral("Item_") + QString::number(item);
            if (!ini.hasSection(section))
                continue;
            const QString type = ini.readString(section, QStringLiteral("ItemType"), QStringLiteral("ERR"));
            if (itemTypeToKind(type, true) != ObjectKind::Image)
                continue;
            const QString fileName = ini.readString(section, QStringLiteral("FileName"), QStringLiteral("ERR"));
            // "ERR" is the default when the key is missing, so items without a file name are left
            // out.
            if (fileName.isEmpty() || fileName == QLatin1String("ERR"))
                continue;
            m_entries.append(entryText(fileName, page));
        }
    }
    // The list is marked fresh even when generation stopped early, so the partial list is reused
    // by later calls.
    m_stale = false;
    return ok;
}

QStringList ImageIndex::resolvedFiles(const FileResolver &resolver) const
{
    QStringList files;
    files.reserve(m_entries.size());
    for (const QString &entry : m_entries)
        files.append(resolver.checkedPathFileName(ReferenceKind::Media, entryFileName(entry)));
    return files;
}

int ImageIndex::pageOf(int position, const QString &fileName, bool sorted, const FileResolver &resolver) const
{
    if (sorted) {
        for (const QString &entry : m_entries) {
            // An exact, case-sensitive comparison of resolved paths is used; for a file placed on
            // several pages, the first entry wins.
            if (resolver.checkedPathFileName(ReferenceKind::Media, entryFileName(entry)) == fileName)
                return entryPageNumber(entry);
        }
        return -1;
    }
    if (position < 0 || position >= m_entries.size())
        return -1;
    return entryPageNumber(m_entries.at(position));
}

QStringList ImageIndex::folderPictures(const QString &folder, const QString &masks, bool *ok)
{
    const QDir dir(folder);
    if (ok)
        *ok = !folder.isEmpty() && dir.exists();
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList files;
    // Hidden files are dot files here; links are followed to their targets.
    const QFileInfoList infos = dir.entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo &info : infos) {
        // Both hidden files and names not matching the mask list are excluded.
        if (info.isHidden() || !matchesMaskList(info.fileName(), masks))
            continue;
        files.append(info.absoluteFilePath());
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode is off, so digits sort character by character: "img10" comes before "img2".
    collator.setNumericMode(false);
    std::sort(files.begin(), files.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return files;
}

QString ImageIndex::resolveDisplayFolder(const QString &displayFolder, const QString &albumFile)
{
    const QString albumFolder = QFileInfo(albumFile).absolutePath();
    const QString text = displayFolder.trimmed();
    if (text.isEmpty())
        return albumFolder;
    if (text.startsWith(QLatin1Char('%'))) {
        // "%" was the album's drive letter: the root of the file system holding the album.
        QString rest = text.mid(1);
        if (rest.startsWith(QLatin1Char(':')))
            rest.remove(0, 1);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString root = QStorageInfo(albumFolder).rootPath();
        // Example: "%:\pics\2" becomes "/pics/2" under the root of the album's file system, for
        // instance "/pics/2" when that root is "/".
        return QDir::cleanPath(root + QLatin1Char('/') + rest);
    }
    QString relative = text;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is taken from the album's folder; QDir::absoluteFilePath returns an absolute
    // one unchanged.
    return QDir::cleanPath(QDir(albumFolder).absoluteFilePath(relative));
}
