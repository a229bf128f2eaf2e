// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

/**
 * Copies the built example album into @p folder, so that a test may change
 * or remove its files; returns the project file's path, empty on failure.
 */
inline QString copyExampleAlbum(const QString &folder)
{
    const QDir example(QStringLiteral(MAVO_EXAMPLE_DIR));
    const QDir target(folder);
    const QStringList names = example.entryList(QDir::Files);
    if (!names.contains(QStringLiteral("Example.alp")))
        return QString();
    for (const QString &name : names) {
        if (!QFile::copy(example.filePath(name), target.filePath(name)))
            return QString();
    }
    return target.filePath(QStringLiteral("Example.alp"));
}
