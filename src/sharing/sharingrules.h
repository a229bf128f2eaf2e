// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct AlbumRecord;

/** The commands that take something out of an album. */
enum class SharingCommand {
    EmailAlbum = 0,     ///< "E-mail Album..." (File > E-mail)
    EmailPage = 1,      ///< "E-mail Current Page..." (File > E-mail)
    EmailImage = 2,     ///< "E-mail Image..." (object menu of a picture)
    SaveImage = 3,      ///< "Save Image..." (object menu of a picture)
    ImageWallpaper = 4, ///< "Set Image as Wallpaper" (object menu of a picture)
    PageWallpaper = 5,  ///< "Set Page as Wallpaper" (page menu)
    CopyText = 6,       ///< "Copy Text to Clipboard" (object menu of a rich-text object)
    PrintObject = 7,    ///< "Print Image..." / "Print Text" (object menu)
};

/** Which sharing commands an album offers, by its permission keys. */
namespace SharingRules {

/** The package the album was opened from when it is one (".alb" or ".exe", any case), else empty. */
QString compiledAlbumFile(const QString &openedFrom);

/** True when @p command is offered for the open album; @p openedFrom is the file the reader opened. */
bool isOffered(SharingCommand command, const AlbumRecord &album, const QString &openedFrom);

/** The File menu's "E-mail" submenu is shown when one of its entries is. */
bool isEmailMenuShown(const AlbumRecord &album, const QString &openedFrom);

} // namespace SharingRules
