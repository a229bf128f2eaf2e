// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include "storage/decorationrecords.h"

struct ObjectRecord;

/**
 * How a picture is dressed: frame, drop shadow, photo corners, rotation,
 * black and white, transparent colour and the resampling quality. Widths are
 * in pixels at the drawing scale.
 */
struct PictureDecoration {
    bool border = false;
    BorderRecord frame;
    bool shadow = false;
    ShadowRecord shadowSettings;
    bool corners = false;
    int angle = 0;              ///< clockwise degrees, 0 … 359
    bool blackAndWhite = false;
    bool transparent = false;
    int quality = 0;            ///< 0 low, 1 medium, 2 high

    /** The frame widths that are drawn: inner, plus outer for a two-colour frame; 0 without a frame. */
    int drawnFrameWidth() const;
    /** Room for the soft shadow: 2 × |offset| + 5 × radius, 0 without a shadow. */
    int shadowMargin() const;
    /** Room the rotated frame needs beyond the rotated picture. */
    int rotationMargin() const;
    /**
     * Everything the image area loses to decoration on each axis: both frame
     * sides, the shadow and the rotation margin.
     */
    int margin() const;

    /** The same decoration drawn @p scale times larger (frames, shadow), as when printing. */
    PictureDecoration scaled(double scale) const;
    /** A text that differs whenever the decorated picture would. */
    QString signature() const;
};

/** The decoration a picture record asks for, resampled at @p quality (PictureDecorationFromRecord). */
PictureDecoration pictureDecorationFromRecord(const ObjectRecord &record, int quality);

/** The bounding box of @p size turned by @p angle degrees (the angle taken mod 180) (RotatedBoundingSize). */
QSizeF rotatedBoundingSize(const QSizeF &size, int angle);

/**
 * The size the picture of @p imageSize is resampled to so that, decorated and
 * turned, it fits into @p area: its turned bounding box scaled to the area
 * less the margin, enlarging or shrinking. 1 × 1 when no room is left (PictureTargetSize).
 */
QSize pictureTargetSize(const QSize &imageSize, const QSize &area, const PictureDecoration &decoration);
