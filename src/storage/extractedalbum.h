// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

/**
 * The private folder into which one album package was unpacked, with the
 * list of what was unpacked into it. It owns the folder: dispose() (or the
 * destructor, at the latest when the program ends) deletes exactly the
 * unpacked files and folders, then the folder itself.
 *
 * While it is owned the folder holds a lock file naming this process, so
 * that a later run can remove the folder should this process be killed.
 */
class ExtractedAlbum
{
public:
    /** Takes over @p folder, an empty folder made for this package, and locks it. */
    explicit ExtractedAlbum(const QString &folder);
    ~ExtractedAlbum();
    ExtractedAlbum(const ExtractedAlbum &) = delete;
    ExtractedAlbum &operator=(const ExtractedAlbum &) = delete;

    /** The unpack folder, without a trailing separator. */
    QString folder() const { return m_folder; }
    /** Full path of the album's project file (".alp"); empty until it is set. */
    QString projectFile() const;
    /** Unpacked files, relative to folder() with "/" separators, in archive order. */
    const QStringList &files() const { return m_files; }
    /** Folders made while unpacking, relative to folder(), parents first. */
    const QStringList &folders() const { return m_folders; }
    bool isDisposed() const { return m_disposed; }
    /** False when the folder's lock file could not be made. */
    bool isLocked() const { return m_lock && m_lock->isLocked(); }

    void setProjectFile(const QString &relativePath) { m_projectFile = relativePath; }
    /** Records a file about to be written (once, however often it is written). */
    void recordFile(const QString &relativePath);
    /** Deletes a recorded file that turned out bad and forgets it. */
    void forgetFile(const QString &relativePath);
    /**
     * Makes the folders of @p relativeFolder that do not exist yet and records
     * them; false when one cannot be made.
     */
    bool makeFolders(const QString &relativeFolder);

    /**
     * Deletes the unpacked files, the folders made for them (deepest first)
     * and the unpack folder. Files that cannot be deleted are skipped; a
     * folder that still holds something stays. True when the folder is gone.
     */
    bool dispose();

private:
    QString absolute(const QString &relativePath) const;

    QString m_folder;
    QString m_projectFile;
    QStringList m_files;
    QSet<QString> m_recordedFiles;
    QStringList m_folders;
    /** Folders known to exist below m_folder, made or found. */
    QSet<QString> m_knownFolders;
    std::unique_ptr<QLockFile> m_lock;
    bool m_disposed = false;
};
