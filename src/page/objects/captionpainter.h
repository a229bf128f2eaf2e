// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "storage/fontrecord.h"

class QPainter;

/**
 * Captions above and below pictures (and other objects with a caption):
 * centred, word-wrapped text with an optional solid extruded shadow, drawn
 * at a drawing scale (1 on screen, larger when printing).
 */
struct CaptionStyle {
    FontRecord font;
    double scale = 1;        ///< multiplies the font size and the shadow depth
    bool antiAliased = true; ///< the album's AlbumAntiAliasedFonts

    /** The shadow depth at the drawing scale, never negative. */
    int depth() const;
};

/**
 * The text a caption shows: @p text with every "//" as a line break and,
 * for an italic style, a trailing blank so the last letter is not clipped.
 * Placeholders are expanded before (labelDisplayText) (CaptionDrawnText).
 */
QString captionDrawnText(const QString &text, const FontRecord &font);

/**
 * Height of a caption box for @p drawnText at @p width: the shadow depth plus
 * the height of the text wrapped at the width less the depth. 0 for no text (MeasureCaptionHeight).
 */
int measureCaptionHeight(const CaptionStyle &style, const QString &drawnText, int width);

/**
 * Draws a caption into @p box: the text block (depth + text) centred
 * vertically, each line centred in the box's width less the depth; the
 * shadow drawn depth times in the shadow colour at (k, k), k = 1 … depth,
 * then the text in its colour. Nothing behind the text is painted (PaintCaption).
 */
void drawCaption(QPainter &painter, const QRect &box, const CaptionStyle &style, const QString &drawnText);

/** What decides where a picture's captions and image go. */
struct PictureCaptionInput {
    QSize control;            ///< the picture control
    int upperHeight = 0;      ///< measured height of the upper caption; 0 when it has no text
    bool upperOverImage = false;
    int lowerHeight = 0;      ///< likewise below
    bool lowerOverImage = false;
    int spacing = 6;          ///< SpacingBetweenTextAndImage
    int shadowMargin = 0;     ///< 2 × |shadow offset| + 5 × shadow radius when the picture has a shadow, else 0
};

/** The boxes of a picture's captions and the area left for its image. */
struct PictureCaptionBoxes {
    QRect upper;     ///< empty (zero height) when there is no upper caption
    QRect lower;     ///< empty (zero height, at the bottom) when there is no lower caption
    QRect imageArea;
};

/**
 * Places the captions: beside the image at the top and bottom, or moved 10
 * pixels into it when drawn over it; the image keeps a gap to a caption
 * beside it (the spacing less half the shadow margin, at least 0) and takes
 * the whole control when less than 10 pixels would be left (LayOutPictureCaptions).
 */
PictureCaptionBoxes layOutPictureCaptions(const PictureCaptionInput &input);
