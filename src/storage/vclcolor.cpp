// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/vclcolor.h"

#include <array>

#include "base/profilevalue.h"

namespace {

// One name/value pair of the colour table. toText searches it by value and parse by name.
struct NamedColor {
    const char *name;
    quint32 value;
};

// Names first, then aliases, so that toText() finds the canonical name.
constexpr std::array<NamedColor, 54> Names{{
    {"clBlack", VclColor::Black}, {"clMaroon", VclColor::Maroon}, {"clGreen", VclColor::Green},
    {"clOlive", VclColor::Olive}, {"clNavy", VclColor::Navy}, {"clPurple", VclColor::Purple},
    {"clTeal", VclColor::Teal}, {"clGray", VclColor::Gray}, {"clSilver", VclColor::Silver},
    {"clRed", VclColor::Red}, {"clLime", VclColor::Lime}, {"clYellow", VclColor::Yellow},
    {"clBlue", VclColor::Blue}, {"clFuchsia", VclColor::Fuchsia}, {"clAqua", VclColor::Aqua},
    {"clWhite", VclColor::White}, {"clMoneyGreen", VclColor::MoneyGreen},
    {"clSkyBlue", VclColor::SkyBlue}, {"clCream", VclColor::Cream}, {"clMedGray", VclColor::MedGray},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A}, {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A}, {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E}, {"clNone", VclColor::None}, {"clDefault", VclColor::Default},
    {"clLtGray", VclColor::Silver}, {"clDkGray", VclColor::Gray},
}};

// The usual Windows values of the system colours, by index (0x00RRGGBB here).
constexpr std::array<quint32, 31> SystemRgb{{
    0xD4D0C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
    0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x316AC5, 0xECE9D8,
}};

} // namespace

QColor VclColor::toQColor() const
{
    if (isSystem()) {
        // For a system colour the low byte indexes SystemRgb. An index past its 31 entries, or a
        // flagged value with other bits set, still reads only the low byte, and one past the end
        // paints black.
        const quint32 index = m_value & 0xFF;
        const quint32 rgb = index < SystemRgb.size() ? SystemRgb[index] : 0;
        return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    // Stored values are 00BBGGRR, so red comes from the low byte. clNavy 0x800000 gives red 0,
    // green 0, blue 0x80. clNone 0x1FFFFFFF has no system flag and paints its low 24 bits, which
    // is white; clDefault paints black.
    return QColor::fromRgb(m_value & 0xFF, (m_value >> 8) & 0xFF, (m_value >> 16) & 0xFF);
}

QString VclColor::toHex() const
{
    // Goes through toQColor, so a system colour gives its table RGB rather than its stored value.
    const QColor c = toQColor();
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString VclColor::toText() const
{
    // The first match wins. Silver matches "clSilver" before its alias "clLtGray", so names
    // round-trip to the canonical spelling.
    for (const NamedColor &n : Names) {
        if (n.value == m_value)
            return QLatin1String(n.name);
    }
    // A value without a name becomes eight upper-case hex digits: 0x123456 gives "$00123456".
    // toUpper leaves the "$" unchanged.
    return QStringLiteral("$%1").arg(m_value, 8, 16, QLatin1Char('0')).toUpper();
}

bool VclColor::parse(const QString &text, VclColor *out)
{
    // Names are checked before numbers, and ignore surrounding spaces and letter case, so " CLNAVY
    // " parses as Navy.
    const QString t = text.trimmed();
    for (const NamedColor &n : Names) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            *out = VclColor(n.value);
            return true;
        }
    }
    // The number converts to quint32 modulo 2^32, so a negative value lands in the system range.
    // For example, -16777201 becomes 0xFF00000F, which is clBtnFace.
    if (const auto v = ProfileValue::parseInt(t)) {
        *out = VclColor(static_cast<quint32>(*v));
        return true;
    }
    // On failure *out is left as it was.
    return false;
}

VclColor VclColor::fromText(const QString &text, VclColor fallback)
{
    VclColor c;
    // parse writes c only on success, so an unparsable text returns the fallback.
    return parse(text, &c) ? c : fallback;
}

VclColor VclColor::fromQColor(const QColor &c)
{
    // Packs the colour into 00BBGGRR and drops alpha. The high byte is always zero, so the result
    // is never a system colour, clNone or clDefault.
    return VclColor(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}
