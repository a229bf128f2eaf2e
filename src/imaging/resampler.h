// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;

/** Resampling filter: none, fast linear, or Lanczos-3. */
enum class ResampleQuality {
    Low = 0,
    Medium = 1,
    High = 2,
};

/**
 * Resizes image in place to newWidth x newHeight with the filter of quality.
 * A target of 4 pixels or less in either direction is resized without filter.
 * An equal size does nothing; a zero size leaves the image as it is. Returns
 * false for a null image, a negative size or when memory runs out (ResampleBitmap).
 */
bool resampleBitmap(QImage &image, int newWidth, int newHeight, ResampleQuality quality);

/** Lanczos-3 resampling of any image; the result is Format_ARGB32_Premultiplied or Format_RGB32. */
QImage lanczosResampled(const QImage &image, int newWidth, int newHeight);
