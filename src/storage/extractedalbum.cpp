// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/extractedalbum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ExtractedAlbum::ExtractedAlbum(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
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
    if (!m_files.contains(relativePath))
        m_files.append(relativePath);
}

bool ExtractedAlbum::makeFolders(const QString &relativeFolder)
{
    QString path;
    for (const QString &part : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        path = path.isEmpty() ? part : path + u'/' + part;
        const QFileInfo info(absolute(path));
        if (info.isDir() && !info.isSymLink())
            continue;
        if (info.exists() || info.isSymLink() || !QDir().mkdir(absolute(path)))
            return false;
        m_folders.append(path);
    }
    return true;
}

bool ExtractedAlbum::dispose()
{
    if (m_disposed)
        return true;
    for (const QString &file : std::as_const(m_files))
        QFile::remove(absolute(file));
    // Made parents first, so the reverse order removes children first.
    for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
        QDir().rmdir(absolute(*it));
    const bool gone = QDir().rmdir(m_folder) || !QFileInfo::exists(m_folder);
    m_files.clear();
    m_folders.clear();
    m_projectFile.clear();
    m_disposed = true;
    return gone;
}
