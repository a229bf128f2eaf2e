// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shelf/shelflocations.h"

namespace {

/**
 * A temporary machine: the program in app/, its data in data/, albums in
 * albums/, and a CD mounted at cd/ (read-only, label PHOTOS). The whole
 * folder is the program's file system, so "%" stands for it.
 */
struct Machine
{
    // The folder and everything the test writes into it are deleted when the Machine is destroyed,
    // so nothing is left between tests.
    QTemporaryDir dir;
    // Read by the volume probe each time it runs: when set, paths under app/ are reported
    // read-only; dataReadOnly does the same for data/.
    bool programOnCd = false;
    bool dataReadOnly = false;
    QString cdUuid = QStringLiteral("1234-ABCD");

    Machine()
    {
        for (const char *folder : {"app", "data", "albums", "cd/albums"})
            QDir(dir.path()).mkpath(folder);
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // Replaces any existing file in albums/ without checking the write, and returns the file's
    // full path for use in shelf entries.
    QString album(const QString &name, const QByteArray &contents = "[General]\n") const
    {
        QFile f(path(QStringLiteral("albums/") + name));
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        return f.fileName();
    }
    ShelfLocations locations() const
    {
        ShelfLocations l(path("app"), path("data"));
        const QString root = dir.path() + u'/';
        const QString cd = path("cd") + u'/';
        const QString app = path("app") + u'/';
        const QString data = path("data");
        // The probe captures this, so later changes to programOnCd, dataReadOnly or cdUuid show in
        // later probes, and the ShelfLocations must not outlive the Machine.
        l.setVolumeProbe([=, this](const QString &p) {
            VolumeInfo v;
            v.valid = true;
            // The trailing '/' lets the cd/ folder itself match the prefix ".../cd/" while a
            // sibling such as ".../cdx" does not.
            const QString clean = QDir::cleanPath(p) + u'/';
            if (clean.startsWith(cd)) {
                v.rootPath = cd;
                v.readOnly = true;
                v.label = QStringLiteral("PHOTOS");
                v.uuid = cdUuid;
            } else {
                v.rootPath = root;
                // Everything outside cd/ is one volume rooted at the machine folder; app/ and
                // data/ become read-only only when their flag is set.
                v.readOnly = (programOnCd && clean.startsWith(app)) || (dataReadOnly && clean.startsWith(data));
            }
            return v;
        });
        return l;
    }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, so missing and empty files compare the
    // same.
    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The general text is inserted verbatim after [General] and must end in a newline. Example:
// shelfWith("A", "%/albums/a.alp") gives "[General]\n[Album_0]\nName=A\nPath=%/albums/a.alp\n".
QByteArray shelfWith(const QString &name, const QString &path, int slot = 0, const QByteArray &general = {})
{
    return "[General]\n" + general + "[Album_" + QByteArray::number(slot) + "]\nName=" + name.toUtf8()
           + "\nPath=" + path.toUtf8() + "\n";
}

} // namespace
