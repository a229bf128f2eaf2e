// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

/** What decides where a video goes inside its display panel. */
struct VideoFitInput {
    QSize panel;        ///< the display panel
    QSize video;        ///< the natural size of the video
    QSize screen;       ///< the screen; positions beyond it are pulled back to the border
    int zoom = 100;     ///< zoom percent to start from
    int border = 1;     ///< margin in pixels around the video
    bool center = false;
    bool stretchToFit = false;
    bool shrinkToFit = false;
};

/** Where the video is shown, and the zoom percent that results. */
struct VideoFitResult {
    QRect rect;
    int zoom = 100;
};

/**
 * Fits a video into its panel. The available area is the panel less the
 * border on each side; the zoomed video fills the area's width (when it is
 * relatively wider than the area) or height when it is larger and may shrink,
 * or smaller and may stretch, keeping its aspect ratio; otherwise it keeps its
 * zoomed size. Centred coordinates are used only where the video is smaller
 * than the area; any coordinate before the border or beyond the screen falls
 * back to the border. A video of no size gives the area at the border.
 */
VideoFitResult fitVideo(const VideoFitInput &input);

/** A video narrower than 3 pixels counts as a file without picture. */
bool videoHasPicture(const QSize &naturalSize);
