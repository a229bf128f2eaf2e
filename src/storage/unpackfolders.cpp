// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/unpackfolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <mutex>
#include <unistd.h>

namespace {

// The unpack folders of this process, shared by every thread: add, forget, isInsideLiveFolder and
// removeAllNow each hold the mutex while they read or change the list.
struct LiveFolders {
    std::mutex mutex;
    QStringList folders;
};

LiveFolders &liveFolders()
{
    // A function-local static is built on the first call and only once, even when several threads
    // make that first call together.
    static LiveFolders live;
    return live;
}

} // namespace

// Only the first path component is compared, by prefix and in any letter case. A top-level entry
// named like the lock file plus any suffix is reserved, as is anything inside such a folder; the
// same name deeper down, as in "sub/.mavo-unpack.lock", is not.
bool UnpackFolders::isReservedName(const QString &relativePath)
{
    const QString first = relativePath.section(u'/', 0, 0);
    return first.startsWith(lockFileName(), Qt::CaseInsensitive);
}

bool UnpackFolders::removeFolder(const QString &folder)
{
    const QString lock = folder + u'/' + lockFileName();
    // Children first; links are removed themselves, never followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (path == lock)
            continue;
        // A link to a folder reports isDir() too, so the isSymLink() check sends links to
        // QFile::remove, which deletes the link and leaves its target alone.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    QFile::remove(lock);
    // A folder that is already gone also counts as removed; false means something inside could not
    // be deleted.
    return QDir().rmdir(folder) || !QFileInfo::exists(folder);
}

QStringList UnpackFolders::removeStale(const QString &tempRoot)
{
    QStringList removed;
    // An empty root yields an empty list; this keeps QDir from falling back to the current folder.
    if (tempRoot.isEmpty())
        return removed;
    const QFileInfoList candidates = QDir(tempRoot).entryInfoList(
        {namePrefix() + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : candidates) {
        // Every candidate is checked again: it must be a real folder and belong to the effective
        // user, so other users' folders are never touched.
        if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(geteuid()))
            continue;
        const QString folder = info.absoluteFilePath();
        const QFileInfo lockInfo(folder + u'/' + lockFileName());
        // No lock: not one of ours, or another viewer is just making it.
        if (!lockInfo.isFile() || lockInfo.isSymLink())
            continue;
        // tryLock succeeds only when no live process holds the lock. The lock is then held while
        // the folder is removed, so two viewers can never clean the same folder at once.
        QLockFile lock(lockInfo.absoluteFilePath());
        // Age alone never makes a lock stale: only an owner that is gone.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // A folder joins the result only when removeFolder reports success.
        if (removeFolder(folder))
            removed.append(folder);
        lock.unlock();
    }
    return removed;
}

void UnpackFolders::add(const QString &folder)
{
    LiveFolders &live = liveFolders();
    const std::lock_guard<std::mutex> guard(live.mutex);
    live.folders.append(folder);
}

void UnpackFolders::forget(const QString &folder)
{
    LiveFolders &live = liveFolders();
    const std::lock_guard<std::mutex> guard(live.mutex);
    live.folders.removeAll(folder);
}

bool UnpackFolders::isInsideLiveFolder(const QString &path)
{
    // Only the tested path is cleaned and made absolute; the stored folders are compared as they
    // were added. Appending "/" keeps a sibling such as "mavo-album-abc1234" from matching
    // "mavo-album-abc123".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    LiveFolders &live = liveFolders();
    const std::lock_guard<std::mutex> guard(live.mutex);
    for (const QString &folder : std::as_const(live.folders)) {
        if (clean == folder || clean.startsWith(folder + u'/'))
            return true;
    }
    return false;
}

// The mutex stays held through every removal, so a concurrent add or forget waits until the list
// has been emptied.
void UnpackFolders::removeAllNow()
{
    LiveFolders &live = liveFolders();
    const std::lock_guard<std::mutex> guard(live.mutex);
    for (const QString &folder : std::as_const(live.folders))
        removeFolder(folder);
    live.folders.clear();
}
