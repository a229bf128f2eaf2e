// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

#include "storage/fontrecord.h"
#include "storage/objectrecord.h"

/** The deepest extruded shadow a label draws, in pixels. */
constexpr int MaxLabelShadowDepth = 100;

/**
 * How a text label (kinds 3 and 4) looks, derived from its style record:
 * the record with its shadow depth cut to 0 … 100 and its angle to
 * −180 … 180, the font to draw with, and the alignment.
 */
struct LabelAppearance {
    FontRecord record;   ///< as given, depth and angle cut to their ranges, size unrounded
    QFont font;               ///< rounded size as pixels at 96 dpi, style, anti-aliasing
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool antiAliased = true;  ///< the album's AlbumAntiAliasedFonts
    bool hoverUnderline = false; ///< the mouse is over a linked label whose font is not underlined

    /** Word wrap is on only for angles from −44 to 44 degrees. */
    bool wordWrap() const { return record.angle >= -44 && record.angle <= 44; }
    QColor colour() const { return record.fontColor.toQColor(); }
    QColor shadowColour() const { return record.shadowColor.toQColor(); }
    /** The font to draw with: the hover underline added. */
    QFont drawingFont() const;

    /** The style record back (albumFont): the kept unrounded size, the cut depth and angle. */
    const FontRecord &mavoFont() const { return record; }
};

/**
 * setAlbumFont: the appearance of a label with style @p font, the alignment
 * of its object record and the album's anti-aliasing setting (MakeLabelAppearance).
 */
LabelAppearance makeLabelAppearance(const FontRecord &font, ObjectRecord::Alignment alignment,
                                    bool antiAliased);

/**
 * Pixel size of a font of @p points: the size rounded to whole points (halves
 * to even), then taken as points of a 96 dpi screen, so the page looks the
 * same in a window, in a rendered image and on any display. At least 1 (LabelFontPixelSize).
 */
int labelFontPixelSize(double points);

/** A font with the given name, size in points, style and anti-aliasing (MakeLabelFont). */
QFont makeLabelFont(const QString &name, double points, int styleBits, bool antiAliased);

/** The counter-clockwise font rotation (0 … 359) that turns text clockwise by @p angle (LabelFontRotation). */
int labelFontRotation(int angle);
/** The clockwise angle back from a counter-clockwise font rotation (AngleFromFontRotation). */
int angleFromFontRotation(int rotation);

/** setTextString: every CR LF and every "#HR#" becomes the stored line break "//" (NormalizeLabelText). */
QString normalizeLabelText(const QString &text);

/** Expands placeholders of a non-empty text; empty or without a handler the text stays. */
using DisplayTextHandler = std::function<QString(const QString &text)>;

/**
 * The caption drawn for a stored text: passed through @p displayText when
 * the text is not empty and a handler is given, then "//" becomes a line break (LabelCaptionText).
 */
QString labelCaptionText(const QString &textString, const DisplayTextHandler &displayText);
