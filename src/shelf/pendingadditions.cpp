// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/pendingadditions.h"

#include <QFile>

#include "shelf/atomicfilewriter.h"
#include "shelf/shelflocations.h"

namespace {
/** A list far larger than anyone queues between two showings of the shelf is not read. */
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;
} // namespace

// Returns an empty list when the file is missing, larger than MaxListBytes or cannot be opened.
// Otherwise it splits the text at LF and strips one trailing CR, so the CRLF lines written by
// queue() read back whole. Lines that are blank after trimming are dropped, but each kept path
// keeps its own spaces.
QStringList PendingAdditions::read() const
{
    QFile file(m_listFile);
    if (!file.exists() || file.size() > MaxListBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList paths;
    for (const QString &line : text.split(u'\n')) {
        const QString path = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (!path.trimmed().isEmpty())
            paths.append(path);
    }
    return paths;
}

bool PendingAdditions::queue(const QString &albumPath)
{
    // A path holding a line break would come back as two entries from read(), so it is skipped.
    // The call still returns true, since no write failed.
    if (albumPath.isEmpty() || albumPath.contains(u'\n') || albumPath.contains(u'\r'))
        return true;
    QStringList paths = read();
    // Duplicates are matched ignoring letter case, so "C:\A.alb" is not queued again after
    // "c:\a.alb".
    if (paths.contains(albumPath, Qt::CaseInsensitive))
        return true;
    paths.append(albumPath);
    // The whole list is rewritten, with CRLF after every path including the last.
    return AtomicFileWriter(m_listFile).write((paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QStringList PendingAdditions::take()
{
    const QStringList paths = read();
    // The list is removed right after reading, so the next queue() starts a new file.
    QFile::remove(m_listFile);
    return paths;
}

void PendingAdditions::addFileToShelf(const ShelfLocations &locations, bool add2Shelf, const QString &albumPath)
{
    if (!add2Shelf || albumPath.isEmpty() || locations.programOnRemovableMedia())
        return;
    PendingAdditions(locations.pendingAdditionsFile()).queue(albumPath);
}
