// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

/**
 * The viewer's private temporary folder for files it makes to e-mail (the
 * picture of a page). A mail program may read an attachment long after its
 * composer opened, so the files stay until the viewer exits, when the
 * folder is removed with everything in it.
 */
class MailAttachmentFolder
{
public:
    /** The folder is made, readable by the reader alone, the first time a file is asked for. */
    explicit MailAttachmentFolder(const QString &parentFolder = {});
    ~MailAttachmentFolder();

    /** The folder's path; empty until made (or when it could not be made). */
    QString path() const;

    /**
     * A free file name in the folder for @p baseName + "." + @p suffix; when
     * that exists, "_2", "_3", … go before the extension. Empty when the
     * folder cannot be made or no name is free.
     */
    QString freeFileName(const QString &baseName, const QString &suffix);

    /**
     * Whether @p path can be handed to the desktop's mail composer as it is:
     * only letters, digits, spaces and ". _ - / +". Some composers are
     * started with every attachment inside one quoted argument, where a
     * quote or a comma in a file name could add fields of its own.
     */
    static bool isPlainPath(const QString &path);
    /** @p name with every character that a plain path may not have replaced by "_". */
    static QString plainName(const QString &name);
    /**
     * @p file itself when its path is plain, else a copy under a plain name
     * in this folder; empty when no copy could be made.
     */
    QString mailableFile(const QString &file);
    /** The free-name rule in any folder (@p folder ends with a separator). */
    static QString freeFileNameIn(const QString &folder, const QString &baseName, const QString &suffix);

private:
    QString m_parentFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
};
