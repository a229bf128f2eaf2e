// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * The folders the viewer uses, by kind number. Every path ends with a
 * separator. The application folder is the executable's; the cache, data and
 * documents folders come from the XDG folders.
 *
 * The program's own files ("custom.dat", "error.xdl", "bpage.xdl",
 * "missing.ico", the help, the example album) lie beside the executable in
 * a build or a portable copy; an installed viewer has them in its data
 * folder (share/mavoview beside the bin folder). Both are searched, the
 * executable's folder first, so a file put there overrides the installed one.
 */
class AppFolders
{
public:
    enum class Kind {
        Application = 0,
        Cache = 3,
        WritableData = 4,
        Current = 5,
        Example = 7,
        System = 8,
        Temporary = 9,
        DefaultAlbums = 10,
        Templates = 11,
        Html = 12,
        Viewer = 22,
        Objects = 23,
        PhotoCorners = 24,
        Textures = 25,
        Borders = 26,
    };

    /** Folders for the running executable. */
    AppFolders();
    /** Folders for a given application folder (tests). */
    explicit AppFolders(const QString &applicationFolder);

    /**
     * Where an installed viewer keeps its own files, for a viewer whose
     * executable lies in @p applicationFolder: the data folder of the
     * installation prefix, whether or not it exists.
     */
    static QString installedDataFolder(const QString &applicationFolder);
    /**
     * The program's own file @p name: looked for in @p applicationFolder,
     * then in the installed data folder beside it (exact name first, then
     * without regard to letter case); empty when neither holds it.
     */
    static QString findProgramFile(const QString &applicationFolder, const QString &name);
    /** The program's own file @p name for these folders (see above). */
    QString findProgramFile(const QString &name) const { return findProgramFile(m_applicationFolder, name); }
    /** True when the executable runs from an installation (its data folder exists). */
    bool isInstalled() const;

    /** The folder of a kind; @p defAlbumFolder is the user's default album folder setting (GetFolder). */
    QString getFolder(Kind kind, const QString &defAlbumFolder = {}) const;

    QString applicationFolder() const { return m_applicationFolder; }
    QString writableDataFolder() const { return m_writableDataFolder; }
    QString fallbackFolder() const { return m_fallbackFolder; }

private:
    void computeWritableFolders();

    QString m_applicationFolder;
    QString m_writableDataFolder;
    QString m_fallbackFolder;
};
