// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the files that integrate the installed viewer with the desktop and
// that the viewer itself writes on a first run from a build folder: the icon
// in the hicolor theme (SVG and PNGs) and the album types' MIME package.
// Both come from the same code, so the two can never disagree.
// Usage: mavo-desktopfiles DATADIR   (DATADIR is the share folder to fill)
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "platform/fileassociations.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: mavo-desktopfiles DATADIR\n";
        return 2;
    }
    const FileAssociations files(args.at(1), args.at(1));
    if (!files.writeIcons()) {
        err << "mavo-desktopfiles: cannot write the icons under " << args.at(1) << '\n';
        return 1;
    }
    QSaveFile mime(files.mimePackagePath());
    if (!QDir().mkpath(QFileInfo(files.mimePackagePath()).absolutePath()) || !mime.open(QIODevice::WriteOnly) || mime.write(FileAssociations::mimePackage()) < 0 || !mime.commit()) {
        err << "mavo-desktopfiles: cannot write " << files.mimePackagePath() << '\n';
        return 1;
    }
    return 0;
}
