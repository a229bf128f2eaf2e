// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/labelappearance.h"

#include <algorithm>

#include "imaging/fitrect.h"

QFont LabelAppearance::drawingFont() const
{
    // The font is returned unchanged unless a hover underline is wanted and the font is not
    // already underlined.
    if (!hoverUnderline || font.underline())
        return font;
    QFont hovered = font;
    hovered.setUnderline(true);
    return hovered;
}

LabelAppearance makeLabelAppearance(const FontRecord &font, ObjectRecord::Alignment alignment,
                                    bool antiAliased)
{
    LabelAppearance a;
    a.record = font;
    a.record.shadowDepth = std::clamp(font.shadowDepth, 0, MaxLabelShadowDepth);
    // The round trip stores the clamped angle: 200 clamps to 180, turns to rotation 180 and back
    // to 180; -180 also becomes 180; -30 gives rotation 30 and back -30.
    a.record.angle = angleFromFontRotation(labelFontRotation(font.angle));
    a.font = makeLabelFont(font.fontName, font.fontSize, font.styleBits(), antiAliased);
    a.antiAliased = antiAliased;
    // An alignment value outside these three cases keeps the default AlignHCenter.
    switch (alignment) {
    case ObjectRecord::Alignment::Left:
        a.alignment = Qt::AlignLeft;
        break;
    case ObjectRecord::Alignment::Right:
        a.alignment = Qt::AlignRight;
        break;
    case ObjectRecord::Alignment::Centre:
        a.alignment = Qt::AlignHCenter;
        break;
    }
    return a;
}

int labelFontPixelSize(double points)
{
    // Example: 10.5 points rounds to 10, then 10 × 96 / 72 = 13.33 gives 13 pixels; 11.5 rounds to
    // 12 and gives 16. Zero points gives 1.
    const int whole = roundHalfEven(points);
    return std::max(1, roundHalfEven(whole * 96.0 / 72.0));
}

QFont makeLabelFont(const QString &name, double points, int styleBits, bool antiAliased)
{
    // An empty font name falls back to Arial.
    QFont font(name.isEmpty() ? QStringLiteral("Arial") : name);
    font.setPixelSize(labelFontPixelSize(points));
    const FontRecord::StyleBits bits = FontRecord::StyleBits::fromInt(styleBits);
    font.setBold(bits.testFlag(FontRecord::StyleBit::Bold));
    font.setItalic(bits.testFlag(FontRecord::StyleBit::Italic));
    font.setUnderline(bits.testFlag(FontRecord::StyleBit::Underline));
    font.setStyleStrategy(antiAliased ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

int labelFontRotation(int angle)
{
    const int a = std::clamp(angle, -180, 180);
    // Example: 30 gives 330, -30 gives 30, 0 stays 0 and 180 stays 180.
    return a < 0 ? -a : a > 0 ? 360 - a : 0;
}

int angleFromFontRotation(int rotation)
{
    // Inverse of labelFontRotation: 330 gives 30, 30 gives -30, 180 gives 180.
    return rotation >= 180 ? 360 - rotation : -rotation;
}

QString normalizeLabelText(const QString &text)
{
    QString out = text;
    // CR LF is replaced as a pair; a lone CR or LF is kept as it is.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("//"));
    out.replace(QStringLiteral("#HR#"), QStringLiteral("//"));
    return out;
}

QString labelCaptionText(const QString &textString, const DisplayTextHandler &displayText)
{
    // The handler only sees non-empty text; after expansion any "//", including one the handler
    // produced, becomes a line break.
    QString caption = !textString.isEmpty() && displayText ? displayText(textString) : textString;
    caption.replace(QStringLiteral("//"), QStringLiteral("\n"));
    return caption;
}
