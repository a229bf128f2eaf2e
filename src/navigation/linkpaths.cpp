// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/linkpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "storage/filereference.h"

namespace LinkPaths {

namespace {

// Trims surrounding spaces and turns every backslash into a slash, so stored paths split on "/"
// alone; " Pics\a.jpg " becomes "Pics/a.jpg".
QString withSlashes(const QString &path)
{
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    return p;
}

// Only a leading "/" counts as absolute, so "D:/x" is not absolute here; launchPath tests drive
// letters separately with hasDrive.
bool isAbsoluteHere(const QString &path)
{
    return path.startsWith(u'/');
}

bool hasDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter();
}

} // namespace

// Walks the path one part at a time so that each part can be matched against what is really in the
// folder; the plain joined path is kept as the answer for when matching fails.
QString resolveBelow(const QString &folder, const QString &relative)
{
    const QStringList parts = withSlashes(relative).split(u'/', Qt::SkipEmptyParts);
    const QString joined = QDir::cleanPath(QDir(folder).filePath(parts.join(u'/')));
    QString current = QDir::cleanPath(folder);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        // ".." climbs without a lookup, so "Pics/../a.jpg" below "/cd" looks for "a.jpg" in "/cd".
        if (part == QLatin1String("..")) {
            current = QDir::cleanPath(current + QStringLiteral("/.."));
            continue;
        }
        const QString found = FileResolver::findInFolder(current, part);
        // The first part that cannot be found drops every match made so far and returns the joined
        // path.
        if (found.isEmpty())
            return joined;
        current = found;
    }
    return current;
}

QString albumLinkPath(const QString &stored, const QString &albumFolder, const QString &programPath)
{
    const QString path = withSlashes(stored);
    // "%:\Album\x.alb" becomes "Album/x.alb" below the root of the volume that holds the program,
    // or below "/" when that volume is not valid.
    if (path.startsWith(u'%')) {
        QString rest = path.mid(1);
        if (rest.startsWith(u':'))
            rest.remove(0, 1);
        const QStorageInfo volume(QFileInfo(programPath).absolutePath());
        const QString root = volume.isValid() ? volume.rootPath() : QStringLiteral("/");
        return resolveBelow(root, rest);
    }
    if (isAbsoluteHere(path))
        return resolveBelow(QStringLiteral("/"), path);
    return resolveBelow(albumFolder, path);
}

QString launchPath(const QString &stored, const FileResolver &resolver)
{
    const QString path = withSlashes(stored);
    const bool hasFolder = path.contains(u'/');
    if (hasFolder && isAbsoluteHere(path) && QFileInfo::exists(path))
        return path;
    if (hasFolder && !isAbsoluteHere(path) && !hasDrive(path)) {
        const QString below = resolveBelow(resolver.projectFolder(), path);
        if (QFileInfo::exists(below))
            return below;
    }
    // Falls back to the resolver with the stored text as written, not the slashed copy.
    return resolver.checkedPathFileName(ReferenceKind::Media, stored);
}

} // namespace LinkPaths
