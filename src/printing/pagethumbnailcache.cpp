// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/pagethumbnailcache.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One thumbnail as listed: its path, its size in bytes, and its modification time in milliseconds,
// the key for oldest first.
struct CachedFile {
    QString path;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};

} // namespace

QString PageThumbnailCache::folder(const QString &cacheFolder)
{
    // The name is appended as it is, so cacheFolder must already end with a separator.
    return cacheFolder + QStringLiteral("pagethumbs/");
}

PageThumbnailCache::Pruned PageThumbnailCache::prune(const QString &cacheFolder, qint64 limitBytes)
{
    Pruned result;
    // An empty cache folder would turn into the relative path "pagethumbs/", so nothing is done
    // and every count stays 0.
    if (cacheFolder.isEmpty())
        return result;
    const QDir root(folder(cacheFolder));
    // Links are neither followed nor counted: the cache never made them.
    const QDir::Filters plain = QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden | QDir::System;
    // Only one level is read: album folders directly under the thumbnail folder, and the files
    // directly in them.
    const QFileInfoList albums = root.entryInfoList(QDir::Dirs | plain, QDir::NoSort);
    std::vector<CachedFile> files;
    qint64 total = 0;
    for (const QFileInfo &album : albums) {
        const QFileInfoList entries = QDir(album.filePath()).entryInfoList(QDir::Files | plain, QDir::NoSort);
        for (const QFileInfo &entry : entries) {
            files.push_back({entry.filePath(), entry.size(), entry.lastModified().toMSecsSinceEpoch()});
            total += entry.size();
        }
    }
    // Sorting and removal happen only when the total is over the limit; keptBytes is set either
    // way.
    if (total > limitBytes) {
        std::sort(files.begin(), files.end(), [](const CachedFile &a, const CachedFile &b) {
            // Oldest modification first, with the path breaking ties so the order is fixed.
            return a.modifiedMs != b.modifiedMs ? a.modifiedMs < b.modifiedMs : a.path < b.path;
        });
        for (const CachedFile &file : files) {
            if (total <= limitBytes)
                break;
            // A file that cannot be removed stays in the total and the loop moves on; for example,
            // with a limit of 100 and files of 60, 50 and 40 oldest first, removing the 60 leaves
            // 90 and stops.
            if (QFile::remove(file.path)) {
                total -= file.size;
                ++result.files;
                result.bytes += file.size;
            }
        }
        // rmdir removes only what is empty.
        for (const QFileInfo &album : albums)
            root.rmdir(album.fileName());
    }
    result.keptBytes = total;
    return result;
}
