// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/slideshowalbum.h"

#include "navigation/slideshowtiming.h"
#include "storage/albumdocument.h"
#include "storage/inifile.h"

bool SlideshowAlbum::isSkipped(int pageIndex) const
{
    // A page is left out only when its file reads exactly -1; an unreadable file gives 0, so that
    // page stays in the show.
    return storedDelay(pageIndex) == SlideshowTiming::SkippedPageDelay;
}

SlideshowAlbum SlideshowAlbum::fromDocument(const AlbumDocument &album)
{
    const AlbumRecord &record = album.record();
    SlideshowAlbum show;
    show.pageCount = album.pages().lineCount();
    show.hasBackCover = record.hasBackCover;
    show.albumDelay = record.slideshowDelay;
    show.endMode = record.autoSlideshowMode;
    show.randomOrder = record.randomSlideshow;
    show.waitForSound = record.waitForSound;
    show.musicMode = record.musicMode;
    // The page list is copied so that the reader stays valid whatever happens to the document.
    show.pageDelay = [pages = album.pages(), folder = record.projectFolder](int pageIndex) {
        const QString file = pages.albumPageFileName(pageIndex, true, folder);
        // Each call reads the page file from disk, so skip checks and intervals see edits made
        // while the show runs. An index for which the list gives no file name reads as 0.
        return file.isEmpty() ? 0 : readPageDelay(file);
    };
    return show;
}

int readPageDelay(const QString &pageFile)
{
    IniFile ini;
    if (!ini.load(pageFile))
        return 0;
    return ini.readInteger(QStringLiteral("PageInfo"), QStringLiteral("PageDelay"), 0);
}
