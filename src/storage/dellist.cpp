// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/dellist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/albumtextcodec.h"
#include "storage/filereference.h"

bool DelList::sameExecutableName(const QString &running, const QString &expected)
{
    const QString runningName = QFileInfo(running).fileName();
    if (runningName.compare(expected, Qt::CaseInsensitive) == 0)
        return true;
    // On Linux the viewer carries no ".exe": compare the names without it.
    const auto bare = [](QString name) {
        if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            name.chop(4);
        return name;
    };
    return !runningName.isEmpty() && bare(runningName).compare(bare(expected), Qt::CaseInsensitive) == 0;
}

bool DelList::appliesOnClose(const CloseContext &context)
{
    return !context.packageUnpackedThisRun
        && sameExecutableName(context.runningExecutable, context.applicationExeName)
        && context.lastOpenedAlbum.endsWith(QLatin1String(".alp"), Qt::CaseInsensitive)
        && !context.projectFolder.isEmpty()
        && QFileInfo(QDir(context.projectFolder).filePath(fileName())).isFile();
}

bool DelList::isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
        && !name.contains(QChar(0));
}

QStringList DelList::readNames(const QString &folder)
{
    QStringList lines;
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

bool DelList::removeFrom(const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName());
    return !QFileInfo::exists(path) || QFile::remove(path);
}
