// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** How long the slideshow shows a page and how the reader's speed keys change it. */
namespace SlideshowTiming {

constexpr int DefaultAlbumDelay = 5000;    ///< milliseconds per page when the album gives none
constexpr int PageDelayOverride = 1000;    ///< a page's own delay counts from this length on
constexpr int SkippedPageDelay = -1;       ///< the page delay that leaves a page out of the show
constexpr int BackCoverCap = 3000;         ///< the back cover never stays longer
constexpr int MediaWaitStep = 1000;        ///< the show looks again after this while media play
constexpr int SlowestSpeed = -200;         ///< percent: 200% slower
constexpr int FastestSpeed = 90;           ///< percent: 90% faster

/**
 * The time a page stays, in milliseconds (EnableTimer): the page's own delay
 * when it is at least a second, else the album's, corrected by the reader's
 * speed percent (positive = faster) with halves rounded to even; the back
 * cover stays at most three seconds. A speed outside the range the keys can
 * reach is taken at the nearest end of it, so that no stored value makes the
 * show race or stall.
 */
int pageInterval(int pageDelay, int albumDelay, int speedPercent, bool isBackCover);

/** The speed after "," (slower). */
int slower(int speedPercent);
/** The speed after "." (faster). */
int faster(int speedPercent);
/** "Slideshow display speed: N% slower" or "… faster". */
QString speedText(int speedPercent);

} // namespace SlideshowTiming
