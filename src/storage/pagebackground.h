// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/vclcolor.h"

class IniFile;

/** A page background: a colour, a two-colour gradient or a tiled texture file. */
struct PageBackground {
    enum class Style : int {
        UseAlbumDefault = -9,
        NotSet = -1,
        SolidColor = 0,
        VerticalGradient = 1,
        HorizontalGradient = 2,
        BoxGradient = 3,
        TopAndBottomGradient = 4,
        LeftAndRightGradient = 5,
        TopLeftGradient = 6,
        TopRightGradient = 7,
        BottomLeftGradient = 8,
        BottomRightGradient = 9,
        EllipticalGradient = 10,
        TextureFile = 20,
    };

    int style = int(Style::UseAlbumDefault); ///< as stored: a Style or another value
    VclColor color1 = VclColor::White;
    VclColor color2 = VclColor::White;
    QString fileName;

    /** Style -9 or -1: the album default applies. */
    bool usesAlbumDefault() const { return style == int(Style::UseAlbumDefault) || style == int(Style::NotSet); }

    friend bool operator==(const PageBackground &, const PageBackground &) = default;
};

/** Resets a record to "use the album default" with white colours and no file (InitPageBackground). */
void initPageBackground(PageBackground &record);

/**
 * Reads a background section (BackgroundStyle, BackgroundColor1/2,
 * BackgroundFile). When the style is missing, the older single-value key
 * @p fallbackKey of @p fallbackSection gives a colour or a texture file (ReadPageBackground).
 */
PageBackground readPageBackground(const IniFile &ini, const QString &section, VclColor defaultColor,
                                       const QString &fallbackKey, const QString &fallbackSection);
