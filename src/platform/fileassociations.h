// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * Registers the album file types with the desktop: a .desktop entry for the
 * viewer with its icon, shared-mime-info types for ".alb", ".alp" and ".mvt"
 * and the viewer as their default application, all under the user's XDG data
 * and config folders; nothing is written anywhere else.
 *
 * An installed viewer brings the same files in the system's data folders
 * (XDG_DATA_DIRS); the desktop reads them from there, so a run of the
 * installed viewer, or of a build beside it, writes nothing.
 */
class FileAssociations
{
public:
    /**
     * @p dataHome is the XDG data folder ("~/.local/share" by default),
     * @p configHome the XDG config folder ("~/.config" by default).
     */
    explicit FileAssociations(const QString &dataHome = {}, const QString &configHome = {});

    /** The system's data folders searched for installed files (XDG_DATA_DIRS by default). */
    void setSystemDataFolders(const QStringList &folders) { m_systemDataFolders = folders; }
    const QStringList &systemDataFolders() const { return m_systemDataFolders; }

    /**
     * True when one of the system's data folders holds the viewer's desktop
     * entry, naming every album type, and the album types' MIME package.
     */
    bool providedByInstallation() const;

    /**
     * Writes the files and refreshes the desktop's caches; false on the first
     * failure. Writes nothing, and succeeds, when the installation provides them.
     */
    bool registerTypes(const QString &executablePath) const;

    /** Writes the icon into the hicolor theme under the data folder: the SVG and a PNG of each size. */
    bool writeIcons() const;

    QString desktopEntryPath() const;
    QString mimePackagePath() const;
    /** The user's default applications list. */
    QString mimeAppsPath() const;
    /** Where the icon goes: "scalable" for the SVG, else a size such as 48 for a PNG. */
    QString iconPath(const QString &size) const;

    /** The icon sizes installed as PNG besides the SVG. */
    static const QList<int> &iconSizes();
    /** The viewer's icon (the window shows the same). */
    static QString iconResource();

    /**
     * @p mimeApps (the text of a mimeapps.list) with @p desktopFile added
     * for each of @p mimeTypes under "Added Associations" and made their
     * default where none is set; every other line is kept.
     */
    static QByteArray mergedMimeApps(const QByteArray &mimeApps, const QString &desktopFile,
                                     const QStringList &mimeTypes);

    /** The Exec line value for a program path, quoted as desktop entries require. */
    static QString execLine(const QString &executablePath);

    /** The shared-mime-info package of the album types: by file name only, never by content. */
    static QByteArray mimePackage();
    /** The album types' MIME type names. */
    static QStringList mimeTypes();

private:
    QString m_dataHome;
    QString m_configHome;
    QStringList m_systemDataFolders;
};
