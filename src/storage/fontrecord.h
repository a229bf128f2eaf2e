// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QSize>
#include <QString>

#include "storage/vclcolor.h"

class IniFile;

/** The font and effect settings of a text object or caption (one style group of an object section). */
struct FontRecord {
    enum class StyleBit { Bold = 1, Italic = 2, Underline = 4 };
    Q_DECLARE_FLAGS(StyleBits, StyleBit)

    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;   ///< points, kept unrounded; already scaled to the displayed page
    bool fixedSize = false; ///< stored with "!": never scaled
    VclColor fontColor = VclColor::Black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int shadowDepth = 0;    ///< extruded shadow in pixels, 16-bit as stored
    VclColor shadowColor = VclColor::Gray;
    int angle = 0;          ///< clockwise rotation in degrees, 16-bit as stored

    StyleBits styleFlags() const
    {
        StyleBits bits;
        bits.setFlag(StyleBit::Bold, bold);
        bits.setFlag(StyleBit::Italic, italic);
        bits.setFlag(StyleBit::Underline, underline);
        return bits;
    }
    /** Bold 1, italic 2, underline 4. */
    int styleBits() const { return styleFlags().toInt(); }

    friend bool operator==(const FontRecord &, const FontRecord &) = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FontRecord::StyleBits)

/** Fills a record (MakeFontRecord). */
FontRecord makeFontRecord(const QString &name, double size, VclColor color, int angle, VclColor shadowColor,
                               int shadowDepth, bool bold, bool italic, bool underline);

/** How a stored font size becomes the size on the displayed page. */
struct TextStyleScaling {
    bool scale = true;             ///< false keeps the stored size (the main style of a contents list)
    bool proportionalFonts = true; ///< the album's ProportionalFonts setting
    QSize pageSize;                ///< displayed page surface (total width, height)
    QSize designSize;              ///< the size the page was laid out for
    bool minimumOne = true;        ///< sizes below 1 become 1 (off for shapes, whose size is a line width)
};

/**
 * Reads one style group of an object section: @p prefix ("" or "Second_")
 * followed by Angle, ShadowDepth, ShadowColor (older ShadowColour),
 * FontName, FontSize ("12" or fixed "12!"), FontStyle ("B-U") and FontColor
 * (older FontColour). Each key falls back to its default on its own (ReadTextStyle).
 */
FontRecord readTextStyle(const IniFile &ini, const QString &section, const QString &prefix,
                              const TextStyleScaling &scaling);
