// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;

/**
 * Rotates image clockwise by clockwiseDegrees; the image grows to the rotated
 * bounding box and the uncovered corners are transparent. With smooth the
 * edges are antialiased. Quarter turns are exact. False for a null image.
 */
bool RotateBitmap(QImage &image, double clockwiseDegrees, bool smooth);
