// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>

/**
 * Loads a picture file for the page surface (binding tiles, background
 * textures); a null image means it could not be read. Kept as a function
 * object so the image service can take over without touching the callers.
 */
using ImageFileLoader = std::function<QImage(const QString &path)>;

/** The default loader: QImageReader with automatic orientation off; null on any failure (LoadImageFile). */
QImage loadImageFile(const QString &path);
