// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startupchoice.h"

#include <QDir>
#include <QFileInfo>

StartupChoice StartupChoice::choose(const QString &argument, const QString &applicationFolder, int startUpMode,
                                    const QString &lastOpenedAlbum, bool shelfAvailable)
{
    StartupChoice c;
    // "/SHELF" is matched in any letter case.
    const bool shelfArgument = argument.compare(QLatin1String("/SHELF"), Qt::CaseInsensitive) == 0;
    // With "/SHELF" but no shelf on offer, shelfLoop is false and the code goes on as it would for
    // any other argument.
    c.shelfLoop = shelfAvailable && !shelfArgument;
    if (shelfArgument && shelfAvailable) {
        c.action = Action::ShowShelf;
        c.shelfSwitch = true;
        return c;
    }
    const QString suffix = QFileInfo(argument).suffix().toLower();
    // The action stays Nothing and argumentNotFound stays false, so a list file leads to nothing
    // but shelfLoop.
    if (!argument.isEmpty() && (suffix == u"txt" || suffix == u"csv" || suffix == u"lst"))
        return c; // list files are not albums; the shelf follows
    if (!argument.isEmpty() && QFileInfo(argument).isFile()) {
        c.action = Action::OpenFile;
        c.path = argument;
        return c;
    }
    // This is reached only when the argument is empty, names no file, or is "/SHELF" with no shelf
    // on offer; that last case is not reported.
    c.argumentNotFound = !argument.isEmpty() && argument.compare(QLatin1String("/SHELF"), Qt::CaseInsensitive) != 0;
    // An album beside the program opens by itself (albums handed out with the viewer).
    QDir folder(applicationFolder);
    // When several files match, they are sorted by name without regard to case and the first is
    // opened. The pattern matches any suffix that starts with "al".
    const QStringList albums = folder.entryList({QStringLiteral("*.al*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!albums.isEmpty()) {
        c.action = Action::OpenFile;
        c.path = folder.filePath(albums.first());
        return c;
    }
    // The last album is taken only when it still exists on disk; otherwise the action stays
    // Nothing.
    if (startUpMode == 2 && !lastOpenedAlbum.isEmpty() && QFileInfo::exists(lastOpenedAlbum)) {
        c.action = Action::OpenLastAlbum;
        c.path = lastOpenedAlbum;
    }
    return c;
}
