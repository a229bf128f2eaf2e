// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

/** How a requested size limits reduced decoding. */
enum class DecodeScaleRule {
    /** The decoded picture covers the requested width and the requested height. */
    CoverRequest,
    /** The decoded picture covers the picture fitted into the requested box, keeping its proportions. */
    CoverFittedRequest,
};

/** What to load and how. */
struct ImageLoadRequest {
    QString fileName;
    /** Smallest wanted size, upright; a width or height of 1 or less means full size. */
    QSize requestedSize;
    /** Frame of a multi-frame file (page of a TIFF, frame of a GIF). */
    int frameIndex = 0;
    /** Allow reduced decoding of JPEG files and camera-raw files. */
    bool reducedDecoding = true;
    /** Apply the fixed camera-raw display settings. */
    bool rawBestDisplay = true;
    /** Take a camera's embedded preview whenever it covers the requested size (thumbnails). */
    bool rawPreviewWhenLargeEnough = false;
    DecodeScaleRule scaleRule = DecodeScaleRule::CoverRequest;
    /** Largest picture buffer a decoder may allocate. */
    int allocationLimitMB = 512;
    /**
     * Largest working memory a decode may need, judged from the file's header
     * before decoding: the picture buffers and whatever the decoder keeps
     * besides (the coefficients of a progressive JPEG, a camera's raw data).
     */
    int decodeMemoryLimitMB = 1024;
};

/** A loaded picture or the reason it could not be loaded. */
struct ImageLoadResult {
    /** Upright picture, Format_RGB32 or Format_ARGB32_Premultiplied; null on failure. */
    QImage image;
    /** The decoder's reduction (1, 2, 4 or 8): the full size is about the image size times this. */
    int reduction = 1;
    /** The picture's size in its file, upright, when known. */
    QSize fullSize;
    QString errorString;

    bool ok() const { return !image.isNull(); }
};

/**
 * Decodes picture files: JPEG at a reduced DCT scale when a smaller size is
 * requested, camera raw through the raw decoder, Windows metafiles through
 * our own metafile reader, everything else through Qt's
 * image plugins and, for the formats those cannot read, the fallback decoder.
 * Pictures keep their stored orientation (no EXIF turn). Every decoder respects the allocation limit, and
 * the memory a decode would need is judged from the file's header before any
 * decoder starts, so a huge or hostile file fails at once with
 * pictureTooLargeText() instead of exhausting memory and time.
 * Stateless and safe to call from several threads at once; uses QImage only.
 */
class ImageLoader
{
public:
    /** The error text of a picture refused because decoding it would need too much memory. */
    static QString pictureTooLargeText();

    ImageLoadResult load(const ImageLoadRequest &request) const;

    /**
     * The reduction the JPEG decoder would use for a stored size and a
     * request: the largest of 8, 4 and 2 whose result still covers it, else 1.
     */
    static int jpegReduction(const QSize &storedSize, const QSize &neededSize);

private:
    ImageLoadResult loadRaw(const ImageLoadRequest &request, bool atSize) const;
    ImageLoadResult loadMetafile(const ImageLoadRequest &request, bool atSize) const;
    ImageLoadResult loadWithQt(const ImageLoadRequest &request, bool reducedJpeg) const;
    ImageLoadResult loadWithFallback(const ImageLoadRequest &request, const QString &qtError) const;
};
