// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

#include "imaging/resampler.h"
#include "page/objects/clipart/clipartanimation.h"

class Metafile;
class QPainter;
class ImageService;

/**
 * What a clip art shows: a Windows metafile, drawn afresh at every size, or
 * a picture of any format the image service reads, with the frames of an
 * animated GIF. Transparent pictures without transparency of their own lose
 * the colour of their bottom-left pixel, as bitmaps drawn transparently do;
 * opaque ones are drawn on white.
 */
class ClipArtPicture
{
public:
    ClipArtPicture();
    ~ClipArtPicture();
    ClipArtPicture(const ClipArtPicture &) = delete;
    ClipArtPicture &operator=(const ClipArtPicture &) = delete;

    /**
     * Loads @p fileName. With @p quality medium a picture is decoded only as
     * large as @p box needs; low and high decode it at full size. At low
     * quality the picture is stretched by picking the nearest pixels (fast),
     * otherwise it is filtered. False (and
     * errorString()) when it cannot be read; the picture is then empty.
     */
    bool load(const QString &fileName, const ImageService &images, ResampleQuality quality, const QSize &box,
              bool transparent);
    void clear();

    bool isEmpty() const;
    bool isMetafile() const { return m_metafile != nullptr; }
    /** The picture's size in its file (a metafile's at 96 dpi); empty when nothing is loaded. */
    QSize fullSize() const { return m_fullSize; }
    QString errorString() const { return m_error; }

    /** Shrinks the decoded picture once to @p width (height in proportion) with the Lanczos-3 filter. */
    void reduceToWidth(int width, const ImageService &images);
    /** The picture as decoded (the first frame of an animation); null for a metafile. */
    const QImage &image() const { return m_image; }

    ClipArtAnimation &animation() { return m_animation; }
    const ClipArtAnimation &animation() const { return m_animation; }

    /** Draws the picture (the current frame) stretched into @p target. */
    void paint(QPainter &painter, const QRect &target) const;

private:
    bool loadRaster(const QString &fileName, const ImageService &images, ResampleQuality quality, const QSize &box);
    const QImage &scaledFor(const QImage &source, const QSize &size) const;

    std::unique_ptr<Metafile> m_metafile;
    QImage m_image;
    QSize m_fullSize;
    ClipArtAnimation m_animation;
    bool m_transparent = true;
    bool m_smoothScaling = true;
    QString m_error;

    mutable QImage m_scaled;
    mutable qint64 m_scaledSource = 0;
};

/** @p image with the colour of its bottom-left pixel made transparent, unless it has transparency already (KeyedByBottomLeftPixel). */
QImage keyedByBottomLeftPixel(const QImage &image);
