// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * Finds a file of a folder by its name without regard to letter case.
 *
 * Albums made on Windows often store names whose letter case differs from the
 * files on disk, and an album looks up thousands of them in the same project
 * folder. The folder is listed once into a case-folded name map that is kept
 * for later lookups and listed again when the folder's modification time
 * changes. Safe to call from several threads at once.
 */
class FolderNameIndex
{
public:
    /**
     * The name on disk of the entry of @p folder (a path ending in a
     * separator) whose name equals @p fileName apart from letter case; the
     * lowest in code order (capitals first) when several do. Empty when none
     * does.
     */
    static QString find(const QString &folder, const QString &fileName);

    /** Forgets every listing kept so far. */
    static void clear();
};
