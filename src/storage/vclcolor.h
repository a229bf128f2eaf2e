// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

/**
 * A colour as album files store it: a 32-bit value 00BBGGRR, a system colour
 * (high byte FF, low byte the system colour index), clNone or clDefault.
 * Written as a colour name ("clNavy", "clBtnFace") or "$" + eight hex digits.
 */
class VclColor
{
public:
    static constexpr quint32 None = 0x1FFFFFFF;
    static constexpr quint32 Default = 0x20000000;
    static constexpr quint32 SystemFlag = 0xFF000000;

    // The named constants of the format.
    static constexpr quint32 Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080,
                             Navy = 0x800000, Purple = 0x800080, Teal = 0x808000, Gray = 0x808080,
                             Silver = 0xC0C0C0, Red = 0x0000FF, Lime = 0x00FF00, Yellow = 0x00FFFF,
                             Blue = 0xFF0000, Fuchsia = 0xFF00FF, Aqua = 0xFFFF00, White = 0xFFFFFF,
                             MoneyGreen = 0xC0DCC0, SkyBlue = 0xF0CAA6, Cream = 0xF0FBFF, MedGray = 0xA4A0A0;
    static constexpr quint32 Background = SystemFlag | 1; // clBackground
    static constexpr quint32 Window = SystemFlag | 5;     // clWindow
    static constexpr quint32 BtnFace = SystemFlag | 15;   // clBtnFace

    constexpr VclColor() = default;
    constexpr VclColor(quint32 value) : m_value(value) {} // NOLINT: colours convert from constants

    constexpr quint32 value() const { return m_value; }
    bool isNone() const { return m_value == None; }
    bool isSystem() const { return (m_value & 0xFF000000) == SystemFlag; }

    /** The colour to paint with: system colours at their usual Windows values, clNone as its low 24 bits. */
    QColor toQColor() const;
    /** "#RRGGBB" with upper-case digits, of toQColor(). */
    QString toHex() const;
    /** The name when the value has one, else "$" + eight hex digits. */
    QString toText() const;

    /** Parses a colour name (any letter case) or "$"/decimal number; @p fallback when invalid. */
    static VclColor fromText(const QString &text, VclColor fallback);
    static bool parse(const QString &text, VclColor *out);
    /** The colour value of an RGB colour. */
    static VclColor fromQColor(const QColor &c);

    friend constexpr bool operator==(VclColor a, VclColor b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(VclColor a, VclColor b) { return a.m_value != b.m_value; }

private:
    quint32 m_value = 0;
};
