// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/resampler.h"

class QImage;

/**
 * Rotates image clockwise by clockwiseDegrees; the image grows to the rotated
 * bounding box and the uncovered corners are transparent. Quarter turns are
 * exact. False for a null image. The quality decides the edges and detail:
 * ResampleQuality::Low picks the nearest pixel (no anti-aliasing), ResampleQuality::Medium interpolates
 * between neighbours (fast anti-aliasing), ResampleQuality::High samples the turned picture
 * at twice the resolution and averages back down (high-quality anti-aliasing,
 * about four times the work) (RotateBitmap).
 */
bool rotateBitmap(QImage &image, double clockwiseDegrees, ResampleQuality quality);

/** As above, ResampleQuality::Medium when smooth and ResampleQuality::Low otherwise (RotateBitmap). */
bool rotateBitmap(QImage &image, double clockwiseDegrees, bool smooth);
