// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * The folders the viewer uses, by kind number. Every path ends with a
 * separator. The application folder is the executable's; the cache, data and
 * documents folders come from the XDG folders.
 */
class AppFolders
{
public:
    enum Kind {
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

    /** The folder of a kind; @p defAlbumFolder is the user's default album folder setting (GetFolder). */
    QString getFolder(int kind, const QString &defAlbumFolder = {}) const;

    QString applicationFolder() const { return m_applicationFolder; }
    QString writableDataFolder() const { return m_writableDataFolder; }
    QString fallbackFolder() const { return m_fallbackFolder; }

private:
    void computeWritableFolders();

    QString m_applicationFolder;
    QString m_writableDataFolder;
    QString m_fallbackFolder;
};
