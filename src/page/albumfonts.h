// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * Fonts an album brings along: "Fonts.dat" in the album folder lists font
 * files, one per line. Each one that is not installed on the system already
 * is registered with the application while the album is open.
 */
class AlbumFonts
{
public:
    AlbumFonts() = default;
    ~AlbumFonts() { clearFontsLoaded(); }
    AlbumFonts(const AlbumFonts &) = delete;
    AlbumFonts &operator=(const AlbumFonts &) = delete;

    /** Registers the fonts listed in the album folder's "Fonts.dat"; returns how many were added. */
    int load(const QString &projectFolder);
    /** Removes every font this object registered (ClearFontsLoaded). */
    void clearFontsLoaded();

    QStringList loadedFiles() const { return m_files; }

    /** Folders searched for fonts that are already installed. */
    void setSystemFontFolders(const QStringList &folders) { m_systemFolders = folders; }

private:
    bool isInstalled(const QString &fileName) const;

    QList<int> m_ids;
    QStringList m_files;
    QStringList m_systemFolders;
};
