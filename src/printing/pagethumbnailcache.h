// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * The page thumbnails the viewer keeps in its own cache folder
 * ("pagethumbs/", one folder per album) for albums whose folder it must not
 * write into. They are made as pages are listed and would otherwise pile up
 * with every album ever opened: pruning keeps the folder within a size
 * limit by removing the thumbnails written longest ago.
 */
class PageThumbnailCache
{
public:
    /** About 6000 thumbnails of a typical page. */
    static constexpr qint64 DefaultLimitBytes = 32 * 1024 * 1024;

    struct Pruned {
        int files = 0;       ///< thumbnails removed
        qint64 bytes = 0;    ///< their size
        qint64 keptBytes = 0; ///< the size of those left
    };

    /** The thumbnail folder inside the viewer's cache folder @p cacheFolder (with a trailing separator). */
    static QString folder(const QString &cacheFolder);

    /**
     * Removes the files of the thumbnail folder in @p cacheFolder, oldest
     * first, until those left take at most @p limitBytes, and then the album
     * folders left empty. Looks into nothing else: other files of the cache,
     * and whatever a link in the thumbnail folder points to, stay as they
     * are. Reads and removes files: call it off the user-interface thread.
     */
    static Pruned prune(const QString &cacheFolder, qint64 limitBytes);
};
