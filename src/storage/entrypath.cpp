// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/entrypath.h"

#include <QStringList>

namespace EntryPath {

namespace {

bool startsWithDrive(const QString &name)
{
    // Only a letter followed by a colon counts as a drive, so "C:x" is refused while "1:x" or a
    // lone letter passes.
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter();
}

} // namespace

QString safeRelativePath(const QString &storedName)
{
    QString name = storedName;
    name.replace(u'\\', u'/');
    // Checked after backslashes become slashes, so a name such as "\\server\x" is refused as
    // absolute too.
    if (name.startsWith(u'/') || startsWithDrive(name) || name.contains(QChar(0)))
        return {};
    QStringList parts;
    // Empty parts are skipped and "." parts dropped: "./a//b/" becomes "a/b", and "." alone yields
    // empty.
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(u'/');
}

bool namesFolder(const QString &storedName)
{
    return storedName.endsWith(u'/') || storedName.endsWith(u'\\');
}

} // namespace EntryPath
