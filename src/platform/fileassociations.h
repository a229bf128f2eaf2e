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
 */
class FileAssociations
{
public:
    /**
     * @p dataHome is the XDG data folder ("~/.local/share" by default),
     * @p configHome the XDG config folder ("~/.config" by default).
     */
    explicit FileAssociations(const QString &dataHome = {}, const QString &configHome = {});

    /** Writes the files and refreshes the desktop's caches; false on the first failure. */
    bool registerTypes(const QString &executablePath) const;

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

private:
    bool installIcons() const;

    QString m_dataHome;
    QString m_configHome;
};
