// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

#include "page/objects/captionpainter.h"
#include "page/objects/picture/photocorners.h"
#include "page/objects/picture/picturedecoration.h"

class ProcessedImageCache;
class ImageService;

/** One picture caption, its placeholders already expanded. */
struct PictureCaption {
    CaptionStyle style;
    QString drawnText;       ///< captionDrawnText of the display text; empty for none
    bool overImage = false;
};

/**
 * Everything needed to draw one picture, as plain values so that pictures can
 * be drawn on worker threads.
 */
struct PictureJob {
    QString fileName;          ///< the image file; empty loads nothing and shows the error image
    QSize control;             ///< the picture's size; the greatest size when autoSize
    bool autoSize = false;     ///< size the picture to its image within control
    PictureDecoration decoration;
    std::optional<PhotoCorners> corners;
    PictureCaption upper;
    PictureCaption lower;
    int spacing = 6;           ///< between a caption beside the image and the image
    QString errorBitmapFile;   ///< shown instead of the drawn error picture when it loads

    /** A text that differs whenever the drawn picture would, the file itself aside. */
    QString signature() const;
};

/** A drawn picture. */
struct PictureRendering {
    QImage image;          ///< the picture at its final size, transparent where the page shows through
    bool loaded = false;   ///< false when the error picture is shown
    QString errorString;
};

/**
 * Draws a picture: decodes its file no smaller than the control (reduced
 * decoding for large JPEG and raw files), sizes the control to the image when
 * asked, decorates the image, centres it in its area and draws the captions.
 * With a cache, a picture drawn before for the same file, size and settings
 * comes from the cache, and a new one is stored there. Safe on worker threads (RenderPicture).
 */
PictureRendering renderPicture(const PictureJob &job, const ImageService *images, ProcessedImageCache *cache);

/**
 * The size of an auto-sized picture: the margin plus the turned full image,
 * plus the caption heights, at most @p area. @p area itself when the image is
 * smaller than 2 × 2 or the area smaller than 10 × 10 (AutoSizedPicture).
 */
QSize autoSizedPicture(const QSize &fullImage, const QSize &area, const PictureDecoration &decoration,
                       int upperHeight, int lowerHeight);
