// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

/** Settings of one camera-raw decode. */
struct RawDecodeOptions {
    /** Requested display size; an invalid size decodes at full size without the preview. */
    QSize requestedSize;
    /** Apply the fixed display settings (gamma 0.6, automatic white balance, quick interpolation). */
    bool bestDisplaySettings = true;
    int allocationLimitMB = 512;
};

/**
 * Decodes camera-raw files with LibRaw. A request of at most 1800 x 1400
 * decodes at half size; one of at most 150 x 100 uses the camera's embedded
 * preview instead, and decodes half-size when the file has no usable preview.
 * Each call uses its own decoder, so it may run on any thread.
 */
class RawDecoder
{
public:
    static bool isAvailable();

    /** True when the request is small enough for half-size decoding. */
    static bool usesHalfSize(const QSize &requestedSize);
    /** True when the request is small enough for the embedded preview. */
    static bool usesPreview(const QSize &requestedSize);

    bool decode(const QString &fileName, const RawDecodeOptions &options, QImage &image);

    QString errorString() const { return m_error; }
    /** True when the last successful decode came from the embedded preview. */
    bool usedPreview() const { return m_usedPreview; }
    /** Size of the full picture in the file, upright, of the last successful decode. */
    QSize fullSize() const { return m_fullSize; }

private:
    QString m_error;
    bool m_usedPreview = false;
    QSize m_fullSize;
};
