// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/pagecodes.h"

#include "storage/pagelist.h"

// The back-cover flag is passed to albumPageCount before subtracting one; a count of 0 gives -1.
int lastPageIndex(const PageList &pages, bool hasBackCover)
{
    return pages.albumPageCount(true, hasBackCover) - 1;
}

// Next and Previous are not clamped, so Previous on the cover gives -1; callers must reject
// indices that are out of range.
int resolvePageCode(int code, const NavigationPosition &position, const PageList &pages, bool hasBackCover)
{
    const int current = position.currentPage;
    switch (code) {
    case PageCode::Cover:
        return 0;
    case PageCode::Next:
        return current + 1;
    case PageCode::Previous:
        return current - 1;
    case PageCode::Back:
        return position.backPage;
    case PageCode::ChapterStart:
        // The search starts one page before the current page. From page 5, with chapters starting
        // at 2 and 5, it returns 2.
        for (int i = current > 0 ? current - 1 : 0; i >= 0; --i) {
            if (pages.startsChapter(i))
                return i;
        }
        return -1;
    case PageCode::NextChapter:
        for (int i = current + 1; i < pages.lineCount(); ++i) {
            if (pages.startsChapter(i))
                return i;
        }
        // With no later chapter start, the last line is returned.
        return pages.lineCount() - 1;
    case PageCode::EndOfAlbum:
        return lastPageIndex(pages, hasBackCover);
    default:
        return code;
    }
}
