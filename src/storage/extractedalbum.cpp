// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/extractedalbum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/unpackfolders.h"

ExtractedAlbum::ExtractedAlbum(const QString &folder)
    : m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    , m_lock(std::make_unique<QLockFile>(m_folder + u'/' + UnpackFolders::lockFileName()))
{
    // A stale time of zero turns off the age-based stale check, and tryLock(0) tries once without
    // waiting; when it fails the folder is not registered with UnpackFolders and isLocked()
    // reports false.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        UnpackFolders::add(m_folder);
}

ExtractedAlbum::~ExtractedAlbum()
{
    dispose();
}

QString ExtractedAlbum::projectFile() const
{
    return m_projectFile.isEmpty() ? QString() : absolute(m_projectFile);
}

QString ExtractedAlbum::absolute(const QString &relativePath) const
{
    return m_folder + u'/' + relativePath;
}

void ExtractedAlbum::recordFile(const QString &relativePath)
{
    // The set answers the duplicate check quickly while m_files keeps archive order; a file
    // written twice is listed once.
    if (!m_recordedFiles.contains(relativePath)) {
        m_recordedFiles.insert(relativePath);
        m_files.append(relativePath);
    }
}

void ExtractedAlbum::forgetFile(const QString &relativePath)
{
    // The file is removed from disk even when it was never recorded.
    QFile::remove(absolute(relativePath));
    if (m_recordedFiles.remove(relativePath)) {
        // Usually the last one recorded: search from the end.
        const qsizetype at = m_files.lastIndexOf(relativePath);
        if (at >= 0)
            m_files.removeAt(at);
    }
}

bool ExtractedAlbum::makeFolders(const QString &relativeFolder)
{
    QString path;
    for (const QString &part : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        path = path.isEmpty() ? part : path + u'/' + part;
        // Each prefix is visited in turn: for "a/b/c" the paths "a", "a/b" and "a/b/c".
        if (m_knownFolders.contains(path))
            continue;
        const QFileInfo info(absolute(path));
        // A real folder that already exists is used but not added to m_folders, so dispose()
        // leaves it; a link, even to a folder, falls through to the refusal below.
        if (info.isDir() && !info.isSymLink()) {
            m_knownFolders.insert(path);
            continue;
        }
        // A file or link in the way, or a failed mkdir, ends the call with false; folders made
        // earlier in this call stay recorded for dispose().
        if (info.exists() || info.isSymLink() || !QDir().mkdir(absolute(path)))
            return false;
        m_knownFolders.insert(path);
        m_folders.append(path);
    }
    return true;
}

bool ExtractedAlbum::dispose()
{
    // The destructor calls dispose() again after an explicit call; the flag makes that second call
    // return true at once.
    if (m_disposed)
        return true;
    for (const QString &file : std::as_const(m_files))
        QFile::remove(absolute(file));
    // Made parents first, so the reverse order removes children first.
    for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
        QDir().rmdir(absolute(*it));
    // The lock goes last: until then a later run sees whose folder this is.
    if (m_lock)
        m_lock->unlock();
    UnpackFolders::forget(m_folder);
    // rmdir fails while anything remains, such as a file that could not be deleted; a folder
    // already gone also counts as success.
    const bool gone = QDir().rmdir(m_folder) || !QFileInfo::exists(m_folder);
    m_files.clear();
    m_recordedFiles.clear();
    m_folders.clear();
    m_knownFolders.clear();
    m_projectFile.clear();
    m_disposed = true;
    return gone;
}
