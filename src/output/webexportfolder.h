// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

/**
 * The folder a web edition is written into. It must be new, empty, or hold
 * an earlier web edition of this program, recognised by its list of written
 * files (".mavo-web-export"); exporting again removes exactly the files on
 * that list and nothing else the folder holds. Every file written is added
 * to the list as it is made, so a stopped export can be redone.
 */
class WebExportFolder
{
public:
    /** The name of the list of written files. */
    static QString listName() { return QStringLiteral(".mavo-web-export"); }

    /** Makes or takes over @p folder; false with errorString() when it is not ours to write. */
    bool prepare(const QString &folder);
    QString errorString() const { return m_error; }
    QString folder() const { return m_folder; }

    /** The absolute path of @p relativePath, recorded as written; empty when the name is unsafe. */
    QString claim(const QString &relativePath);
    /** Makes the folders below the export folder that @p relativePath needs. */
    bool makeParent(const QString &relativePath) const;

private:
    static bool isSafeRelative(const QString &relativePath);

    QString m_folder;
    QString m_error;
    QFile m_list;
};
