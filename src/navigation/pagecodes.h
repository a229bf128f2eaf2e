// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PageList;

/** Codes by which a page is requested besides its index. */
enum PageCode : int {
    CoverPageCode = 0,
    NextPageCode = -100,
    PreviousPageCode = -101,
    BackPageCode = -102,
    ChapterStartCode = -103,
    NextChapterCode = -104,
    EndOfAlbumCode = -105,
};

/** Where the reader is: the page on display and the page to go back to. */
struct NavigationPosition {
    int currentPage = 0;
    int backPage = 0;
};

/**
 * Turns a page code (or a plain index) into a page index; -1 when there is
 * no such page (the previous page of the cover, no earlier chapter start).
 */
int resolvePageCode(int code, const NavigationPosition &position, const PageList &pages, bool hasBackCover);

/** The last index navigation can reach: the back cover when the album has one. */
int lastPageIndex(const PageList &pages, bool hasBackCover);
