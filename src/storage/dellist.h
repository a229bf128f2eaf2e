// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/**
 * "del.lst": the list of files that a self-extracting album leaves in the
 * folder it unpacked itself to, so that the viewer it started deletes them
 * when the album is closed. Only files directly in that folder are ever
 * deleted: names with folder parts are ignored.
 */
class DelList
{
public:
    /** What decides whether a closing album is a self-extracted one. */
    struct CloseContext {
        /** This run has unpacked a package itself. */
        bool packageUnpackedThisRun = false;
        /** Path or file name of the running viewer. */
        QString runningExecutable;
        /** The viewer name that a self-extracting album starts ("MavoView.exe" unless rebranded). */
        QString applicationExeName;
        /** The album opened last (a project file for a self-extracted album). */
        QString lastOpenedAlbum;
        /** Folder of the album being closed. */
        QString projectFolder;
    };

    static QString fileName() { return QStringLiteral("del.lst"); }

    /**
     * True when closing the album must delete the files "del.lst" lists:
     * no package was unpacked by this run, the viewer runs under the name a
     * self-extracting album starts, the last album is a project file and
     * its folder holds a "del.lst".
     */
    static bool appliesOnClose(const CloseContext &context);

    /** The names in the folder's "del.lst" that name a file directly in that folder. */
    static QStringList readNames(const QString &folder);

    /**
     * Deletes the files the folder's "del.lst" lists; failures are skipped.
     * Returns the names of the files deleted.
     */
    static QStringList deleteListedFiles(const QString &folder);

    /**
     * Deletes "del.lst" from the folder of an album the reader chose to open,
     * so that the folder is afterwards treated as a normal project. True when
     * no "del.lst" is left.
     */
    static bool removeFrom(const QString &folder);

private:
    static bool isPlainName(const QString &name);
    static bool sameExecutableName(const QString &running, const QString &expected);
};
