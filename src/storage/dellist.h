// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * "del.lst": the list of files that a self-extracting album leaves in the
 * folder it unpacked itself to, for the viewer to delete when the album is
 * closed. No self-extracting viewer runs here, and a folder the reader
 * opened is the reader's: a "del.lst" in it (say, copied along from an
 * unpack elsewhere) is never acted on. The list is applied only inside the
 * private folder this program unpacked a package into, where deleting can
 * lose nothing. Only files directly in that folder are ever deleted: names
 * with folder parts are ignored.
 */
class DelList
{
public:
    /** What decides whether closing an album applies its "del.lst". */
    struct CloseContext {
        /** The private folder the open package was unpacked into; empty for a project the reader opened. */
        QString unpackFolder;
        /** Folder of the album being closed. */
        QString projectFolder;
    };

    static QString fileName() { return QStringLiteral("del.lst"); }

    /**
     * True when closing the album must delete the files "del.lst" lists: the
     * album lies in the private unpack folder of the open package and its
     * folder holds a "del.lst".
     */
    static bool appliesOnClose(const CloseContext &context);

    /** The names in the folder's "del.lst" that name a file directly in that folder. */
    static QStringList readNames(const QString &folder);

    /**
     * Deletes the files the folder's "del.lst" lists; failures are skipped.
     * Returns the names of the files deleted.
     */
    static QStringList deleteListedFiles(const QString &folder);

    /** Deletes "del.lst" from a folder. True when no "del.lst" is left. */
    static bool removeFrom(const QString &folder);

    /**
     * Before an album the reader chose is opened: a "del.lst" beside it is
     * removed only when that folder is one of this program's private unpack
     * folders; in a reader's folder it stays, as it is never acted on there.
     */
    static void removeBeforeOpening(const QString &albumPath);

private:
    static bool isPlainName(const QString &name);
    static bool isSameOrInside(const QString &path, const QString &folder);
};
