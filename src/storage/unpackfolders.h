// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * The private folders this program unpacks packages into. Each one lives
 * directly under a temporary folder, is named "mavo-album-" and six random
 * characters, and holds a lock file naming the process that owns it; so a
 * folder left behind by a process that was killed can be told apart from
 * one that another running viewer is still using.
 *
 * The folders of this process are also remembered here, so that a request
 * to terminate can remove them even when the main thread is busy.
 */
class UnpackFolders
{
public:
    static QString namePrefix() { return QStringLiteral("mavo-album-"); }
    /** The lock file's name inside an unpack folder; no package entry may take it. */
    static QString lockFileName() { return QStringLiteral(".mavo-unpack.lock"); }
    /** True for a relative path that would clash with the lock file (or the file used to break it). */
    static bool isReservedName(const QString &relativePath);

    /**
     * Removes the unpack folders under @p tempRoot that processes of this
     * program left when they ended without cleaning up: a folder is removed
     * only when it belongs to this user and its lock names a process that
     * is gone. Returns the folders removed.
     */
    static QStringList removeStale(const QString &tempRoot);

    /** Remembers @p folder as one of this process's unpack folders. */
    static void add(const QString &folder);
    static void forget(const QString &folder);
    /** True when @p path is, or lies inside, a live unpack folder of this process. */
    static bool isInsideLiveFolder(const QString &path);
    /**
     * Removes every unpack folder this process still has, whole. For the
     * last moment before the process is ended; safe to call from any thread.
     */
    static void removeAllNow();

    /** Removes an unpack folder whole, the lock file last, without following links. */
    static bool removeFolder(const QString &folder);
};
