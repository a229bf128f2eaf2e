// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class ImageService;

/**
 * What a picture shows when its file cannot be loaded: the picture
 * @p errorBitmapFile when that loads, else a black 200 × 150 picture with
 * "Image not found!" in red bold Arial 14 over a dark grey shadow (PictureErrorImage).
 */
QImage pictureErrorImage(const QString &errorBitmapFile, const ImageService *images);

/** The black picture with "Image not found!", drawn in code (DrawnPictureErrorImage). */
QImage drawnPictureErrorImage();
