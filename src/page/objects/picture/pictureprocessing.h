// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

class PhotoCorners;
struct PictureDecoration;

/** Every pixel with exactly the colour of the bottom-left pixel becomes fully transparent (WithTransparentColour). */
QImage withTransparentColour(const QImage &image);

/** The picture in grey levels, keeping its transparency (InGreyLevels). */
QImage inGreyLevels(const QImage &image);

/** Surrounds @p image by @p width pixels of @p colour on every side (Framed). */
QImage framed(const QImage &image, int width, const QColor &colour);

/**
 * Turns a decoded picture into what is shown in an image area of @p area:
 * transparent colour, grey levels, resampled to fit with room for the
 * decoration, the frame and the photo corners (when @p corners is given).
 * Rotation and shadow come later (composePictureLayer), since they change
 * with every angle but not the resampled picture (ProcessPicture).
 */
QImage processPicture(const QImage &decoded, const QSize &area, const PictureDecoration &decoration,
                      const PhotoCorners *corners);
