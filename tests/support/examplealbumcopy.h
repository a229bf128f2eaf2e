// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <utility>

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

/**
 * Copies the example album as copyExampleAlbum() does and makes @p changes
 * to its album file, each replacing a stored line such as
 * "AlbumHideMenu=False" with another; empty when a line to replace is not
 * there or the copy fails.
 */
inline QString copyExampleAlbumWith(const QString &folder, const QList<std::pair<QByteArray, QByteArray>> &changes)
{
    const QString album = copyExampleAlbum(folder);
    QFile file(album);
    if (album.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = file.readAll();
    file.close();
    for (const auto &[stored, changed] : changes) {
        if (!text.contains(stored))
            return QString();
        text.replace(stored, changed);
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString();
    return album;
}
