// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/sharingrules.h"

#include "storage/albumrecord.h"

#include <QFileInfo>

namespace SharingRules {

// Returns the path itself rather than a flag; any other extension, or none, gives empty.
QString compiledAlbumFile(const QString &openedFrom)
{
    const QString suffix = QFileInfo(openedFrom).suffix().toUpper();
    return suffix == QLatin1String("EXE") || suffix == QLatin1String("ALB") ? openedFrom : QString();
}

bool isOffered(SharingCommand command, const AlbumRecord &album, const QString &openedFrom)
{
    // A closed album offers no command, whatever its permission keys say.
    if (!album.isOpen())
        return false;
    switch (command) {
    case SharingCommand::EmailAlbum:
        // E-mailing the album depends only on being opened from an ".alb" or ".exe" file, not on a
        // permission key.
        return !compiledAlbumFile(openedFrom).isEmpty();
    case SharingCommand::EmailPage:
    case SharingCommand::PageWallpaper:
        // One key, pageExport, governs both page e-mail and page wallpaper.
        return album.pageExport;
    case SharingCommand::EmailImage:
    case SharingCommand::SaveImage:
    case SharingCommand::ImageWallpaper:
        return album.objectExport;
    case SharingCommand::CopyText:
        return album.textCopying;
    case SharingCommand::PrintObject:
        return album.objectPrint;
    }
    // Reached only for a value outside the listed commands.
    return false;
}

bool isEmailMenuShown(const AlbumRecord &album, const QString &openedFrom)
{
    return isOffered(SharingCommand::EmailAlbum, album, openedFrom)
        || isOffered(SharingCommand::EmailPage, album, openedFrom);
}

} // namespace SharingRules
