// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/resampler.h"

class QImage;

/**
 * Rotates image clockwise by clockwiseDegrees; the image grows to the rotated
 * bounding box and the uncovered corners are transparent. Quarter turns are
 * exact. False for a null image. The quality decides the edges and detail:
 * ieLow picks the nearest pixel (no anti-aliasing), ieMedium interpolates
 * between neighbours (fast anti-aliasing), ieHigh samples the turned picture
 * at twice the resolution and averages back down (high-quality anti-aliasing,
 * about four times the work).
 */
bool RotateBitmap(QImage &image, double clockwiseDegrees, TIEQuality quality);

/** As above, ieMedium when smooth and ieLow otherwise. */
bool RotateBitmap(QImage &image, double clockwiseDegrees, bool smooth);
