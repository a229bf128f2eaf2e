// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/shelfmime.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include "shelf/shelf.h"

namespace ShelfMime {

namespace {

/** Identifies this process and shelf file, so that a spine from another window or program is an added file. */
QByteArray spineOrigin(const QString &shelfFile)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + shelfFile.toUtf8();
}

} // namespace

QString spineFormat()
{
    return QStringLiteral("application/x-mavo-shelf-spine");
}

QStringList localFiles(const QMimeData *mime)
{
    QStringList files;
    // Null data, or data without URLs, gives an empty list.
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    return files;
}

QStringList albumFiles(const QMimeData *mime)
{
    QStringList albums;
    for (const QString &file : localFiles(mime))
        if (Shelf::isAlbumFileName(file))
            albums.append(file);
    return albums;
}

bool hasAlbumFiles(const QMimeData *mime)
{
    return !albumFiles(mime).isEmpty();
}

std::unique_ptr<QMimeData> spineData(const QString &albumPath, int slot, const QString &shelfFile)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(albumPath)});
    // The payload is the slot, a newline, then the origin: slot 3 dragged in process 4242 from
    // "/s/Default.shelf" gives "3\n4242\n/s/Default.shelf".
    mime->setData(spineFormat(), QByteArray::number(slot) + '\n' + spineOrigin(shelfFile));
    return mime;
}

int draggedSlot(const QMimeData *mime, const QString &shelfFile)
{
    if (!mime || !mime->hasFormat(spineFormat()))
        return -1;
    const QByteArray data = mime->data(spineFormat());
    const qsizetype firstBreak = data.indexOf('\n');
    // Only the first newline splits off the slot; the rest must equal this process's origin
    // exactly, so the same shelf in another process, or another shelf here, gives -1.
    if (firstBreak < 0 || data.mid(firstBreak + 1) != spineOrigin(shelfFile))
        return -1;
    bool ok = false;
    const int slot = data.left(firstBreak).toInt(&ok);
    // A non-numeric or negative slot also gives -1.
    return ok && slot >= 0 ? slot : -1;
}

} // namespace ShelfMime
