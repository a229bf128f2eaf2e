// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/webexportfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// Accepts only names built of non-empty segments joined by '/', with no "." or ".." segment, no
// backslash and no absolute form; for example "media/clip.mp4" passes while "media//clip.mp4",
// "../clip.mp4" and "/clip.mp4" fail. Both claim and the removal of earlier files go through it,
// so every name they act on stays below the export folder by name.
bool WebExportFolder::isSafeRelative(const QString &relativePath)
{
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath.contains(u'\\'))
        return false;
    const QStringList parts = relativePath.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

// The steps run in order: refuse a path that is not a folder, make a missing folder, then accept
// it only when empty or holding the list. Files listed by an earlier edition are removed before a
// fresh list is opened for claim to append to. Each failure leaves its message in m_error and
// returns false.
bool WebExportFolder::prepare(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        m_error = folder + QStringLiteral(" is not a folder.");
        return false;
    }
    if (!info.exists() && !QDir().mkpath(folder)) {
        m_error = QStringLiteral("The folder ") + folder + QStringLiteral(" cannot be made.");
        return false;
    }
    m_folder = QFileInfo(folder).absoluteFilePath();
    QDir dir(m_folder);
    const QString listPath = dir.filePath(listName());
    // Hidden and system entries count as well, so a folder holding only dot-files is not taken as
    // empty.
    const QStringList present = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!present.isEmpty() && !present.contains(listName())) {
        m_error = QStringLiteral("The folder ") + folder
            + QStringLiteral(" is not empty and holds no earlier web edition; choose a new or empty folder.");
        return false;
    }
    if (present.contains(listName())) {
        // Remove what the earlier export wrote, and only that.
        QFile earlier(listPath);
        if (!earlier.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("The earlier web edition's list ") + listPath + QStringLiteral(" cannot be read.");
            return false;
        }
        QSet<QString> folders;
        const QList<QByteArray> lines = earlier.readAll().split('\n');
        earlier.close();
        // Blank lines, including the one after the final newline, and unsafe names are skipped;
        // only regular files are removed, and a symbolic link with a listed name is left in place.
        for (const QByteArray &line : lines) {
            const QString name = QString::fromUtf8(line).trimmed();
            if (!isSafeRelative(name))
                continue;
            const QFileInfo written(dir.filePath(name));
            if (written.isFile() && !written.isSymLink())
                QFile::remove(written.filePath());
            // Only the first segment of a nested name is kept, so "media/clip.mp4" adds "media";
            // rmdir removes that folder only once it is empty.
            if (name.contains(u'/'))
                folders.insert(name.section(u'/', 0, 0));
        }
        for (const QString &sub : folders)
            dir.rmdir(sub); // only when nothing else is left in it
        // The list goes last, so an export stopped during removal still leaves the list for the
        // next prepare to finish the job.
        QFile::remove(listPath);
    }
    m_list.setFileName(listPath);
    if (!m_list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("Nothing can be written into the folder ") + folder + u'.';
        return false;
    }
    return true;
}

QString WebExportFolder::claim(const QString &relativePath)
{
    if (!isSafeRelative(relativePath))
        return QString();
    // The name is recorded and flushed before the caller writes the file, so a stopped export
    // still lists everything it may have made; an unsafe name returns empty and must be checked by
    // the caller.
    m_list.write(relativePath.toUtf8() + '\n');
    m_list.flush();
    return QDir(m_folder).filePath(relativePath);
}

bool WebExportFolder::makeParent(const QString &relativePath) const
{
    // mkpath also succeeds when the parent already exists.
    const QString parent = QFileInfo(QDir(m_folder).filePath(relativePath)).absolutePath();
    return QDir().mkpath(parent);
}
