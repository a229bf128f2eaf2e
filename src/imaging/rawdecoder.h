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
    /**
     * Use the camera's embedded preview for a larger request too, when the
     * preview covers the request fitted to its proportions.
     */
    bool previewWhenLargeEnough = false;
    int allocationLimitMB = 512;
    /** Largest working memory of the whole decode, judged from the file's header before unpacking. */
    int decodeMemoryLimitMB = 1024;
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

    /**
     * Working memory of decoding a raw picture: the sensor data (two bytes a
     * sample, one sample a pixel for a mosaic sensor, four otherwise), the
     * decoder's four 16-bit channels over the output pixels, its 8-bit output
     * and our copy of it. @p outputSize is halved by half-size decoding.
     */
    static qint64 decodeBytes(const QSize &sensorSize, bool mosaic, const QSize &outputSize);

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
