// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapespec.h"

#include <algorithm>

#include "imaging/fitrect.h"
#include "storage/objectrecord.h"

// The text is parsed before anything is stored. On a malformed text the function returns false and
// leaves both userVectorString and userPoints as they were, so the stored text and the points
// always describe the same figure.
bool ShapeSpec::setUserVectorString(const QString &text)
{
    auto points = ParseShapePointList(text);
    if (!points)
        return false;
    userVectorString = text;
    userPoints = std::move(*points);
    return true;
}

namespace {

bool isLine(int shapeValue)
{
    return shapeValue == jstHorzLine || shapeValue == jstVertLine;
}

} // namespace

MavoShapeSettings MavoShapeSettingsFromRecord(const ObjectRecord &record)
{
    MavoShapeSettings s;
    // The figure number is stored in the main style's angle field.
    s.shapeValue = record.style.angle;
    // The width comes from a free-form number in the page file; keep it inside int.
    constexpr double kWidestLine = 1.0e6;
    // Clamping before rounding keeps the result inside int. A stored size of 3e9 becomes 1000000,
    // and −3e9 becomes −1000000.
    s.frameWidth = roundHalfEven(std::clamp(record.style.fontSize, -kWidestLine, kWidestLine));
    const VclColor lineColor = record.style.fontColor;
    s.frameColor = lineColor;
    // A horizontal or vertical line draws in its line colour, with black as the fallback for
    // clNone. Its fill keeps the raw line colour, so a clNone line still ends up with a clear
    // brush in ShapeSpecFromSettings.
    if (isLine(s.shapeValue)) {
        if (lineColor.isNone())
            s.frameColor = VclColor::Black;
        s.fillColor = lineColor;
    } else {
        // Every other figure takes its fill from the main style's shadow colour.
        s.fillColor = record.style.shadowColor;
    }
    s.gradientStyle = record.style2.shadowDepth;
    s.fillColor2 = record.style2.shadowColor;
    return s;
}

ShapePen MavoOutlinePen(VclColor frameColor, int frameWidth)
{
    ShapePen pen;
    pen.color = frameColor;
    // No outline is drawn for a clNone colour or a zero width. The width is still set to 1 so the
    // pen never carries 0.
    if (frameColor.isNone() || frameWidth == 0) {
        pen.width = 1;
        pen.style = ShapePen::Clear;
    } else if (frameWidth < 0) {
        // Only −1 is written, but a scaled page can turn it into −2; both mean dotted.
        pen.width = 1;
        pen.style = ShapePen::Dot;
    } else {
        pen.width = frameWidth;
        pen.style = ShapePen::Solid;
    }
    return pen;
}

ShapeSpec ShapeSpecFromSettings(const MavoShapeSettings &settings)
{
    ShapeSpec shapeSpec;
    // An out-of-range figure number, for example 44 or −1, leaves the ShapeSpec's default figure
    // in place.
    if (const auto type = ShapeTypeFromValue(settings.shapeValue))
        shapeSpec.shape = *type;
    shapeSpec.pen = MavoOutlinePen(settings.frameColor, settings.frameWidth);
    // When the brush is clear, brushColor keeps its default and is not overwritten with clNone.
    shapeSpec.brushClear = settings.fillColor.isNone();
    if (!shapeSpec.brushClear)
        shapeSpec.brushColor = settings.fillColor;
    if (const auto style = GradientStyleFromValue(settings.gradientStyle))
        shapeSpec.gradientStyle = *style;
    // The second colour is copied even without a gradient. hasGradient decides whether it is used.
    shapeSpec.gradientColor = settings.fillColor2;
    return shapeSpec;
}

ShapeSpec ShapeSpecFromRecord(const ObjectRecord &record)
{
    return ShapeSpecFromSettings(MavoShapeSettingsFromRecord(record));
}

// Settings are derived again here, so the rectangle always agrees with ShapeSpecFromRecord for the
// same record.
QRect ShapeRectFromRecord(const ObjectRecord &record, int totalPageWidth)
{
    const MavoShapeSettings s = MavoShapeSettingsFromRecord(record);
    QRect rect = record.rect;
    if (!isLine(s.shapeValue))
        return rect;
    const bool dotted = s.frameWidth < 0;
    const int thickness = dotted ? 1 : s.frameWidth;
    // A horizontal line of width 3 gets height 3. A dotted one gets height 1.
    if (s.shapeValue == jstHorzLine) {
        rect.setHeight(thickness);
    } else if (dotted) {
        // The third uses integer division. A page 1000 wide places a dotted vertical line at left
        // 333 with width 333, keeping its top and height.
        const int third = totalPageWidth / 3;
        rect.setRect(third, rect.top(), third, rect.height());
    } else {
        // A solid vertical line of width 0 ends up 0 wide, which is an empty rectangle.
        rect.setWidth(thickness);
    }
    return rect;
}
