// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/decorationrecords.h"

#include "base/profilevalue.h"
#include "storage/inifile.h"

BorderRecord readBorderRecord(const IniFile &ini, const QString &section, const BorderRecord &defaults)
{
    const auto twoColor = ProfileValue::parseBool(ini.readString(section, QStringLiteral("ImageTwoColorBorder")));
    const auto innerWidth = ProfileValue::parseInt(ini.readString(section, QStringLiteral("ImageInnerBorderWidth")));
    const auto outerWidth = ProfileValue::parseInt(ini.readString(section, QStringLiteral("ImageOuterBorderWidth")));
    VclColor innerColor, outerColor;
    // The && skips parsing the outer colour once the inner one fails; colorsOk is false either
    // way, so the record falls back.
    const bool colorsOk = VclColor::parse(ini.readString(section, QStringLiteral("ImageInnerBorderColor")), &innerColor)
                          && VclColor::parse(ini.readString(section, QStringLiteral("ImageOuterBorderColor")), &outerColor);
    // A missing or unparsable key gives the whole defaults record, so stored and default values
    // never mix; only both widths 0 counts as empty, so inner 0 with outer 3 is kept as a
    // one-sided frame.
    if (!twoColor || !innerWidth || !outerWidth || !colorsOk || (*innerWidth == 0 && *outerWidth == 0))
        return defaults;
    return BorderRecord{*twoColor, *innerWidth, innerColor, *outerWidth, outerColor};
}

ShadowRecord readShadowRecord(const IniFile &ini, const QString &section, const ShadowRecord &defaults)
{
    const auto radius = ProfileValue::parseInt(ini.readString(section, QStringLiteral("ImageShadowRadius")));
    const auto offset = ProfileValue::parseInt(ini.readString(section, QStringLiteral("ImageShadowOffset")));
    VclColor color;
    const bool colorOk = VclColor::parse(ini.readString(section, QStringLiteral("ImageShadowColor")), &color);
    // The same group rule as for borders: radius 0 with offset 0 falls back to defaults, while
    // radius 0 with offset 4 is kept.
    if (!radius || !offset || !colorOk || (*radius == 0 && *offset == 0))
        return defaults;
    return ShadowRecord{*radius, *offset, color};
}
