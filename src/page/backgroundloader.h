// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/imagefileloader.h"
#include "storage/pagebackground.h"

class FileResolver;
class PageBackgroundPainter;

/** The album's two default backgrounds, read when the album opens. */
struct AlbumBackgroundDefaults {
    PageBackground cover;  ///< for the cover and the back cover
    PageBackground page;   ///< for every other page
};

/** How loadPageBackground applied a record. */
enum class BackgroundOutcome {
    Gradient,  ///< a solid colour or gradient of the (possibly default) record
    Texture,   ///< the record's texture file
    Fallback,  ///< unknown style or unusable texture: the page default's vertical gradient
};

/**
 * Applies a page's background record to @p painter. Styles -9 and -1 take
 * the cover default (@p isCover) or the page default; style 20 loads the file
 * resolved in the album folder as a texture; styles 0 ... 10 set a gradient
 * (style 0 a solid fill). Anything else, a missing file or a file that does
 * not decode gives a vertical gradient of the page default's two colours (LoadPageBackground).
 */
BackgroundOutcome loadPageBackground(const PageBackground &record, bool isCover,
                                     const AlbumBackgroundDefaults &defaults, const FileResolver &resolver,
                                     const ImageFileLoader &loader, PageBackgroundPainter &painter);
