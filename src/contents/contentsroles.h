// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

/** The item data roles the page lists and the contents tree share, so one cell painter serves them all. */
namespace ContentsRole {
enum Role {
    PageIndex = Qt::UserRole + 1, ///< int: the page a row stands for
    ChapterStart = Qt::UserRole + 2, ///< bool: the page starts a chapter (the cover always does)
    Thumbnail = Qt::UserRole + 3, ///< QImage: the page thumbnail, null while not (yet) there
    ThumbnailState = Qt::UserRole + 4, ///< int: PageThumbnailLoader::State of the row's page
};
}
