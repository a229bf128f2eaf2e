// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QMimeData;

/**
 * Album files in drag and drop: files dropped from a file manager arrive as
 * file URLs, and a spine dragged off the shelf leaves as the album's file URL
 * (plus the slot it came from, so that a drop back onto the same shelf moves
 * the spine instead of adding the album again).
 */
namespace ShelfMime {

/** The format that carries the slot of a spine dragged from a shelf. */
QString spineFormat();

/** Every local file the data names, in order. */
QStringList localFiles(const QMimeData *mime);
/** The local files with an album extension (".alp", ".alb", ".exe"). */
QStringList albumFiles(const QMimeData *mime);
/** The data holds at least one album file (whether a drop should be accepted). */
bool hasAlbumFiles(const QMimeData *mime);

/** The drag data of a spine: the album's file URL, and @p slot of @p shelfFile. */
std::unique_ptr<QMimeData> spineData(const QString &albumPath, int slot, const QString &shelfFile);
/** The slot a spine was dragged from when it came from @p shelfFile in this program; else -1. */
int draggedSlot(const QMimeData *mime, const QString &shelfFile);

} // namespace ShelfMime
