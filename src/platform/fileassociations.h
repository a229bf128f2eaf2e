// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * Registers the album file types with the desktop: a .desktop entry for the
 * viewer and shared-mime-info types for ".alb", ".alp" and ".mvt" under the
 * user's XDG data folder.
 */
class FileAssociations
{
public:
    /** @p dataHome is the XDG data folder ("~/.local/share" by default). */
    explicit FileAssociations(const QString &dataHome = {});

    /** Writes both files and refreshes the desktop's caches; false on the first failure. */
    bool registerTypes(const QString &executablePath) const;

    QString desktopEntryPath() const;
    QString mimePackagePath() const;

    /** The Exec line value for a program path, quoted as desktop entries require. */
    static QString execLine(const QString &executablePath);

private:
    QString m_dataHome;
};
