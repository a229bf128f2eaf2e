// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "base/pagegeometry.h"
#include "page/placeholders.h"

class ImageIndexProvider;
class PlaceholderExpander;
class ProcessedImageCache;
class ImageService;
class PageList;
struct AlbumRecord;

/**
 * What page objects need from the album, the page and the program while they
 * are built and drawn. The pointers refer to objects that outlive the page
 * (the window's or the renderer's own) and are not owned; a null pointer
 * means the object has to do without.
 */
struct PageObjectContext {
    PageMetrics metrics;                          ///< the page surface the objects are placed on
    const AlbumRecord *album = nullptr;           ///< border, shadow and font defaults, warnings
    const ImageService *images = nullptr;         ///< picture loading
    ProcessedImageCache *imageCache = nullptr;    ///< decoded and decorated pictures kept between page loads
    const PlaceholderExpander *placeholders = nullptr; ///< display texts of labels and captions
    QList<ReferenceCandidate> referenceCandidates; ///< the page's pictures and media buttons, for placeholders
    const PageList *pages = nullptr;              ///< the album's pages, for contents lists
    QString applicationFolder;                    ///< where "error.xdl" may be found
    int displayQuality = 2;                       ///< 0 low, 1 medium, 2 high (high while printing)
    bool printing = false;                        ///< the page is drawn for a printer or an image file
    bool antiAliasedFonts = true;
    bool runProgramWarning = false;               ///< applicationLoadWarning (the scene adds the album's virus warning)
    ImageIndexProvider *imageIndex = nullptr;     ///< lists and draws image-index objects
    int pageIndex = -1;                           ///< the page the objects are built for (set by the scene); -1 unknown
};
