// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

/** One picture of an animated GIF and how long it stays, in hundredths of a second. */
struct GifFrame {
    QImage image;
    int delay = 10;
};

/**
 * Writes a looping GIF of @p frames (Qt can read GIFs but not write them).
 * Each frame is reduced to at most 255 colours of its own; fully transparent
 * pixels become the transparent index. The picture data is stored without
 * real compression (a clear code every few pixels keeps every code 9 bits),
 * which every decoder reads; the example pictures are small enough for it (EncodeAnimatedGif).
 */
QByteArray encodeAnimatedGif(const QList<GifFrame> &frames);
