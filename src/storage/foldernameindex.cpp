// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/foldernameindex.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>
#include <time.h>

namespace {

// A listing is trusted only when the folder's modification time is older
// than this when it was taken: file systems stamp changes with a coarse
// clock (a few milliseconds, two seconds on FAT), so a change made right
// after a listing may leave the time unchanged.
constexpr qint64 ClockGrainNs = 2'000'000'000;
// Folders kept at once; an album rarely looks into more than a few.
constexpr qsizetype MaxFolders = 64;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool folderTime(const QString &folder, qint64 &modified)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    modified = nanoseconds(info.st_mtim);
    return true;
}

qint64 now()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

struct Listing {
    qint64 modified = 0;
    bool settled = false; // taken well after the folder last changed
    QHash<QString, QString> byFoldedName;
};

struct Cache {
    QMutex mutex;
    QHash<QString, Listing> folders;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

Listing list(const QString &folder, qint64 modified)
{
    Listing listing;
    listing.modified = modified;
    listing.settled = now() - modified > ClockGrainNs;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                     QDir::NoSort);
    listing.byFoldedName.reserve(names.size());
    for (const QString &name : names) {
        // Of names that differ only in letter case the lowest in code order
        // wins, whatever order the folder lists them in.
        QString &kept = listing.byFoldedName[name.toCaseFolded()];
        if (kept.isEmpty() || name < kept)
            kept = name;
    }
    return listing;
}

} // namespace

QString FolderNameIndex::find(const QString &folder, const QString &fileName)
{
    qint64 modified = 0;
    if (!folderTime(folder, modified))
        return {};
    const QString key = fileName.toCaseFolded();
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    auto it = c.folders.find(folder);
    if (it != c.folders.end() && it->modified == modified) {
        const QString found = it->byFoldedName.value(key);
        // A listing taken while the folder was still changing may miss a
        // file or keep a removed one: look again before trusting it.
        if (it->settled || (!found.isEmpty() && QFileInfo::exists(folder + found)))
            return found;
    }
    if (it == c.folders.end() && c.folders.size() >= MaxFolders)
        c.folders.clear();
    Listing fresh = list(folder, modified);
    const QString found = fresh.byFoldedName.value(key);
    c.folders.insert(folder, std::move(fresh));
    return found;
}

void FolderNameIndex::clear()
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    c.folders.clear();
}
