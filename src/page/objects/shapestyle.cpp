// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapestyle.h"

#include <algorithm>

#include "imaging/fitrect.h"
#include "storage/objectrecord.h"

// Parsing runs first. If it fails, the function returns false and neither userVectorString nor
// userPoints changes, keeping the two consistent.
bool ShapeStyle::setUserVectorString(const QString &text)
{
    // An empty optional means the text is malformed.
    auto points = parseShapePointList(text);
    if (!points)
        return false;
    userVectorString = text;
    userPoints = std::move(*points);
    return true;
}

namespace {

bool isLine(int shapeValue)
{
    return shapeValue == int(ShapeType::HorzLine) || shapeValue == int(ShapeType::VertLine);
}

} // namespace

MavoShapeSettings shapeSettingsFromRecord(const ObjectRecord &record)
{
    MavoShapeSettings s;
    s.shapeValue = record.style.angle;
    // The width comes from a free-form number in the page file; keep it inside int.
    constexpr double WidestLine = 1.0e6;
    // The value is clamped to ±1e6 before rounding so it fits in int. A stored font size of 5e12
    // gives a frame width of 1000000.
    s.frameWidth = roundHalfEven(std::clamp(record.style.fontSize, -WidestLine, WidestLine));
    const VclColor lineColor = record.style.fontColor;
    s.frameColor = lineColor;
    // For both line figures, the outline colour falls back to black when the line colour is
    // clNone. The fill still takes the unmodified line colour, so clNone yields a clear brush
    // later.
    if (isLine(s.shapeValue)) {
        if (lineColor.isNone())
            s.frameColor = VclColor::Black;
        s.fillColor = lineColor;
    } else {
        // Non-line figures are filled from the main style's shadow colour.
        s.fillColor = record.style.shadowColor;
    }
    // The gradient number and second colour come from the second style's shadow depth and shadow
    // colour.
    s.gradientStyle = record.style2.shadowDepth;
    s.fillColor2 = record.style2.shadowColor;
    return s;
}

ShapePen outlinePen(VclColor frameColor, int frameWidth)
{
    ShapePen pen;
    pen.color = frameColor;
    // A clNone colour or a width of 0 gives a Clear pen. Its width stays 1.
    if (frameColor.isNone() || frameWidth == 0) {
        pen.width = 1;
        pen.style = ShapePen::Style::Clear;
    } else if (frameWidth < 0) {
        // Only −1 is written, but a scaled page can turn it into −2; both mean dotted.
        pen.width = 1;
        pen.style = ShapePen::Style::Dot;
    } else {
        pen.width = frameWidth;
        pen.style = ShapePen::Style::Solid;
    }
    return pen;
}

ShapeStyle shapeStyleFromSettings(const MavoShapeSettings &settings)
{
    ShapeStyle shapeSpec;
    // A figure number outside the enumeration keeps the default Rectangle.
    if (const auto type = shapeTypeFromValue(settings.shapeValue))
        shapeSpec.shape = *type;
    shapeSpec.pen = outlinePen(settings.frameColor, settings.frameWidth);
    // A clNone fill clears the brush. That also disables any gradient through hasGradient, and
    // brushColor stays White.
    shapeSpec.brushClear = settings.fillColor.isNone();
    if (!shapeSpec.brushClear)
        shapeSpec.brushColor = settings.fillColor;
    // A gradient number outside 0 … 15 leaves None in place.
    if (const auto style = gradientStyleFromValue(settings.gradientStyle))
        shapeSpec.gradientStyle = *style;
    shapeSpec.gradientColor = settings.fillColor2;
    return shapeSpec;
}

ShapeStyle shapeStyleFromRecord(const ObjectRecord &record)
{
    return shapeStyleFromSettings(shapeSettingsFromRecord(record));
}

// This rebuilds the same settings as shapeStyleFromRecord, so the figure and its placement cannot
// disagree.
QRect shapeRectFromRecord(const ObjectRecord &record, int totalPageWidth)
{
    const MavoShapeSettings s = shapeSettingsFromRecord(record);
    QRect rect = record.rect;
    if (!isLine(s.shapeValue))
        return rect;
    // Any negative width counts as dotted and is one pixel thick.
    const bool dotted = s.frameWidth < 0;
    const int thickness = dotted ? 1 : s.frameWidth;
    if (s.shapeValue == int(ShapeType::HorzLine)) {
        // For a horizontal line only the height changes. Width 4 gives height 4; the record's
        // left, top and width stay.
        rect.setHeight(thickness);
    } else if (dotted) {
        // With totalPageWidth 900, a dotted vertical line lands at left 300 with width 300 and
        // keeps its top and height.
        const int third = totalPageWidth / 3;
        rect.setRect(third, rect.top(), third, rect.height());
    } else {
        // A solid vertical line of width 0 becomes an empty rectangle.
        rect.setWidth(thickness);
    }
    return rect;
}
