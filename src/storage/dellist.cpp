// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/dellist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/albumtextcodec.h"
#include "storage/filereference.h"
#include "storage/unpackfolders.h"

// Empty input gives false rather than resolving against the current folder; both sides are made
// absolute and cleaned, so "x/a/../b" matches "x/b", and the added slash keeps "/tmp/ab" from
// counting as inside "/tmp/a".
bool DelList::isSameOrInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + u'/');
}

// The list counts on close only for a project that lies in the unpack folder and has the list file
// there as a plain file.
bool DelList::appliesOnClose(const CloseContext &context)
{
    return isSameOrInside(context.projectFolder, context.unpackFolder)
        && QFileInfo(QDir(context.projectFolder).filePath(fileName())).isFile();
}

// Refuses names that could reach outside the folder: either slash, a drive colon, "." or "..", and
// an embedded NUL.
bool DelList::isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
        && !name.contains(QChar(0));
}

QStringList DelList::readNames(const QString &folder)
{
    QStringList lines;
    // An unreadable list yields no names, so nothing is deleted.
    if (!AlbumText::readLines(QDir(folder).filePath(fileName()), &lines))
        return {};
    QStringList names;
    for (const QString &line : std::as_const(lines)) {
        const QString name = line.trimmed();
        if (isPlainName(name))
            names.append(name);
    }
    return names;
}

QStringList DelList::deleteListedFiles(const QString &folder)
{
    QStringList deleted;
    for (const QString &name : readNames(folder)) {
        // An empty path means the name was not found in the folder; it is skipped, not reported.
        const QString path = FileResolver::findInFolder(folder, name);
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        // Only files (or links, which are removed themselves, not followed).
        if ((info.isFile() || info.isSymLink()) && !info.isDir() && QFile::remove(path))
            deleted.append(name);
    }
    return deleted;
}

void DelList::removeBeforeOpening(const QString &albumPath)
{
    const QString folder = QFileInfo(albumPath).absolutePath();
    // A list file outside a live unpack folder is left alone.
    if (UnpackFolders::isInsideLiveFolder(folder))
        removeFrom(folder);
}

bool DelList::removeFrom(const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName());
    // True when no list file exists or it was removed; false only when removing it fails.
    return !QFileInfo::exists(path) || QFile::remove(path);
}
