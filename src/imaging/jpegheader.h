// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <optional>

class QIODevice;
class QString;

/**
 * What a JPEG file's frame header says about decoding it: its size, number
 * of colour components and whether its scans are progressive. Read by
 * walking the markers up to the first start-of-frame, without touching the
 * compressed data, so even a hostile file is judged in a few reads.
 */
struct JpegHeader
{
    QSize size;
    int components = 0;
    /** Progressive (SOF2, SOF6, SOF10, SOF14): the decoder keeps every coefficient of the whole picture. */
    bool progressive = false;

    /** The frame header of the JPEG data in @p device from its current position; none when there is none. */
    static std::optional<JpegHeader> read(QIODevice &device);
    static std::optional<JpegHeader> readFile(const QString &fileName);

    /**
     * Working memory a decoder needs at a reduction of 1/@p reduction: the
     * output picture at four bytes per pixel, and for a progressive file the
     * coefficient buffer of the full picture, two bytes per sample of every
     * component over whole 8 x 8 blocks, which reduced decoding does not shrink.
     */
    qint64 decodeBytes(int reduction) const;
};
