// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "imaging/resampler.h"

/** How a clip art sizes its picture: 0 stretched to the box, 1 fitted into it, 2 at its own size. */
enum class ClipArtDisplayMethod { Stretch = 0, Fit = 1, NaturalSize = 2 };

/** The page a clip art keeps itself on; a width or height of 0 or less means unknown. */
struct ClipArtPage {
    int width = -1;     ///< editable page width
    int height = -1;    ///< page height
    int leftBorder = 0; ///< binding strip width
    int topBorder = 0;
};

/** What the clip art layout works from. */
struct ClipArtLayoutInput {
    QRect box;                 ///< the control's rectangle before the layout
    QSize picture;             ///< the picture's full size; empty when nothing is loaded
    ClipArtDisplayMethod method = ClipArtDisplayMethod::Stretch;
    int horizontalLock = 0;
    int verticalLock = 0;
    ClipArtPage page;
    bool autoResize = true;
};

/**
 * The clip art's rectangle after its picture is known: sized by the display
 * method (the full-width and full-height locks fit the picture across the
 * page instead), then, with auto-resize, moved inside the page and placed
 * by its locks 1 to 3 against the page it was given (ClipArtLayoutRect).
 */
QRect clipArtLayoutRect(const ClipArtLayoutInput &input);

/**
 * The caption's box inside a control of @p control size: inset by
 * @p horizontalMargin percent of the width on each side and by
 * @p verticalMargin percent of the height from the top (ClipArtCaptionRect).
 */
QRect clipArtCaptionRect(const QSize &control, int horizontalMargin, int verticalMargin);

/** Margins the caption accepts: horizontal below 50, vertical below 100; others give 0 (ClipArtHorizontalMargin). */
int clipArtHorizontalMargin(int stored);
int clipArtVerticalMargin(int stored);

/**
 * The quality a clip art decodes with: low for metafiles and transparent
 * pictures (decoded once at full size and scaled when drawn), else the
 * viewer's display quality (ClipArtEffectiveQuality).
 */
ResampleQuality clipArtEffectiveQuality(const QString &fileName, bool transparent, ResampleQuality displayQuality);
