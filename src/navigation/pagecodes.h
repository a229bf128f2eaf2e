// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PageList;

/** Codes by which a page is requested besides its index. */
namespace PageCode {
constexpr int Cover = 0;
constexpr int Next = -100;
constexpr int Previous = -101;
constexpr int Back = -102;
constexpr int ChapterStart = -103;
constexpr int NextChapter = -104;
constexpr int EndOfAlbum = -105;
} // namespace PageCode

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
