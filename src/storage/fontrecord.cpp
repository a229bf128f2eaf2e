// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/fontrecord.h"

#include "base/pagegeometry.h"
#include "base/profilevalue.h"
#include "storage/inifile.h"

namespace {

// The record holds these as 16-bit integers; larger stored numbers wrap as they did there.
int readSmallInt(const IniFile &ini, const QString &section, const QString &key)
{
    // Truncation to 16 bits wraps: a stored 40000 becomes -25536.
    return static_cast<qint16>(ini.readInteger(section, key, 0));
}

// A colour key whose older spelling is read when the new one is missing or empty.
VclColor readColorWithLegacy(const IniFile &ini, const QString &section, const QString &key,
                             const QString &legacyKey, VclColor defaultValue)
{
    // An empty new key counts as missing, so "ShadowColor=" beside "ShadowColour=..." reads the
    // older spelling.
    QString text = ini.readString(section, key);
    if (text.isEmpty())
        text = ini.readString(section, legacyKey);
    // When neither key has a value, VclColor::fromText receives empty text together with the
    // default.
    return VclColor::fromText(text, defaultValue);
}

} // namespace

FontRecord makeFontRecord(const QString &name, double size, VclColor color, int angle, VclColor shadowColor,
                               int shadowDepth, bool bold, bool italic, bool underline)
{
    // Starts from the FontRecord defaults; every field but fixedSize is set, so fixedSize stays
    // false.
    FontRecord r;
    r.fontName = name;
    r.fontSize = size;
    r.fontColor = color;
    r.angle = angle;
    r.shadowColor = shadowColor;
    r.shadowDepth = shadowDepth;
    r.bold = bold;
    r.italic = italic;
    r.underline = underline;
    return r;
}

FontRecord readTextStyle(const IniFile &ini, const QString &section, const QString &prefix,
                              const TextStyleScaling &scaling)
{
    FontRecord r;
    // Each key is read on its own, so a missing key leaves only that field at its default.
    r.angle = readSmallInt(ini, section, prefix + QLatin1String("Angle"));
    r.shadowDepth = readSmallInt(ini, section, prefix + QLatin1String("ShadowDepth"));
    r.shadowColor = readColorWithLegacy(ini, section, prefix + QLatin1String("ShadowColor"),
                                        prefix + QLatin1String("ShadowColour"), VclColor::Gray);
    r.fontName = ini.readString(section, prefix + QLatin1String("FontName"), QStringLiteral("Arial"));
    // scaleFontSize receives the stored text, the default 10 and the scaling settings, and can set
    // r.fixedSize through the pointer.
    r.fontSize = scaleFontSize(ini.readString(section, prefix + QLatin1String("FontSize")), 10.0, scaling.scale,
                               scaling.proportionalFonts, scaling.pageSize, scaling.designSize, &r.fixedSize);
    // The minimum is applied after scaling, so a size that scales below 1 is raised to 1.
    if (scaling.minimumOne && r.fontSize < 1.0)
        r.fontSize = 1.0;

    const QString style = ini.readString(section, prefix + QLatin1String("FontStyle"), QStringLiteral("---"));
    // Shorter text leaves all three false; letters compare case-sensitively by position, so "B-U"
    // gives bold and underline while "b--" gives none.
    if (style.size() >= 3) {
        r.bold = style.at(0) == u'B';
        r.italic = style.at(1) == u'I';
        r.underline = style.at(2) == u'U';
    }
    r.fontColor = readColorWithLegacy(ini, section, prefix + QLatin1String("FontColor"),
                                      prefix + QLatin1String("FontColour"), VclColor::Black);
    return r;
}
