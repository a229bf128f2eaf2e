// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class TIEFunctions;

/**
 * What a picture shows when its file cannot be loaded: the picture
 * @p errorBitmapFile when that loads, else a black 200 × 150 picture with
 * "Image not found!" in red bold Arial 14 over a dark grey shadow.
 */
QImage PictureErrorImage(const QString &errorBitmapFile, const TIEFunctions *images);

/** The black picture with "Image not found!", drawn in code. */
QImage DrawnPictureErrorImage();
