// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

class AlbumDocument;

/** What the slideshow needs to know of the open album. */
struct SlideshowAlbum {
    /** Entries of the page list: the cover and the numbered pages, without the back cover. */
    int pageCount = 1;
    bool hasBackCover = false;
    int albumDelay = 5000;       ///< AlbumSlideshowDelay, milliseconds
    int endMode = 0;             ///< AutoSlideshowMode: what happens at the end of the album
    bool randomOrder = false;    ///< RandomSlideshow
    bool waitForSound = false;   ///< AlbumWaitForSound
    int musicMode = 2;           ///< AlbumBGMusicMode; 1 plays music only during the show
    /** The PageDelay a page's file gives as it is on disk now; 0 when it cannot be read. */
    std::function<int(int pageIndex)> pageDelay;

    /** The last index the show can reach: the back cover when there is one. */
    int lastIndex() const { return pageCount - 1 + (hasBackCover ? 1 : 0); }
    bool isBackCover(int pageIndex) const { return hasBackCover && pageIndex == pageCount; }
    /** Whether the show leaves the page out (its file's PageDelay reads -1). */
    bool isSkipped(int pageIndex) const;
    /** The delay stored for a page, 0 without a reader. */
    int storedDelay(int pageIndex) const { return pageDelay ? pageDelay(pageIndex) : 0; }

    /** The settings of an open album; page delays are read from the page files when asked for. */
    static SlideshowAlbum fromDocument(const AlbumDocument &album);
};

/** The [PageInfo] PageDelay of a page file; 0 when the file cannot be read. */
int readPageDelay(const QString &pageFile);
