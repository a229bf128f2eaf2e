// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include "page/objects/shapepointlist.h"
#include "page/objects/shapetypes.h"
#include "storage/vclcolor.h"

struct ObjectRecord;

/** The outline of a shape. */
struct ShapePen {
    enum class Style { Solid, Dot, Clear };

    VclColor color = VclColor::Black;
    int width = 1;          ///< pixels; 0 draws like 1 but shrinks the figure box by one
    Style style = Style::Solid; ///< Dot is 1 pixel wide whatever the width

    friend bool operator==(const ShapePen &, const ShapePen &) = default;
};

/**
 * Everything that decides how a shape looks: the figure, its outline, its
 * plain fill or two-colour gradient, and the point list of the user-defined
 * figure. A value type: painting takes it with the control's size.
 */
struct ShapeStyle {
    ShapeType shape = ShapeType::Rectangle;
    ShapePen pen;
    VclColor brushColor = VclColor::White;
    bool brushClear = false;                    ///< no plain fill, and no gradient either
    ShapeGradientStyle gradientStyle = ShapeGradientStyle::None;
    VclColor gradientColor = VclColor::Black;   ///< the second colour of a gradient
    QString userVectorString = unitSquarePointListText();
    ShapePointList userPoints = unitSquarePoints();
    bool userFixedRatio = false;                ///< draw the user-defined figure in a square box

    /** A gradient is drawn only with a style and a brush that is not clear. */
    bool hasGradient() const { return gradientStyle != ShapeGradientStyle::None && !brushClear; }

    /**
     * Takes a new point list for the user-defined figure; a malformed text is
     * ignored (returns false) and the previous list stays.
     */
    bool setUserVectorString(const QString &text);

    friend bool operator==(const ShapeStyle &, const ShapeStyle &) = default;
};

/** The stored properties of a shape page object, before they are mapped onto the figure. */
struct MavoShapeSettings {
    int shapeValue = int(ShapeType::Rectangle);
    int frameWidth = 1;                         ///< −1 dotted, 0 none
    VclColor frameColor = VclColor::Black;
    VclColor fillColor = VclColor::White;       ///< clNone: no fill
    VclColor fillColor2 = VclColor::Black;
    int gradientStyle = int(ShapeGradientStyle::None);

    friend bool operator==(const MavoShapeSettings &, const MavoShapeSettings &) = default;
};

/**
 * The settings of a shape object record: figure number from the main
 * style's angle, line width from its rounded font size, line colour from its
 * font colour, fill from its shadow colour, gradient style and second colour
 * from the second style's shadow depth and shadow colour. A horizontal or
 * vertical line is drawn in its line colour (black for clNone) and filled
 * with its stored line colour (MavoShapeSettingsFromRecord).
 */
MavoShapeSettings shapeSettingsFromRecord(const ObjectRecord &record);

/**
 * Maps the settings onto a figure as the page object does: a figure number
 * outside 0 … 43 or a gradient style outside 0 … 15 keeps the default, a
 * clNone fill clears the brush, and the outline follows outlinePen() (ShapeSpecFromSettings).
 */
ShapeStyle shapeStyleFromSettings(const MavoShapeSettings &settings);

/** shapeStyleFromSettings(shapeSettingsFromRecord(record)) (ShapeSpecFromRecord). */
ShapeStyle shapeStyleFromRecord(const ObjectRecord &record);

/**
 * The outline for a frame colour and width: none for clNone or width 0, a
 * 1-pixel dotted line for a negative width, else a solid line of that width (MavoOutlinePen).
 */
ShapePen outlinePen(VclColor frameColor, int frameWidth);

/**
 * Where a shape object sits on the page surface. A horizontal line is as
 * high and a vertical line as wide as its line width; a dotted line is one
 * pixel thick, and a dotted vertical line gets a third of @p totalPageWidth
 * as its width and its left position. Other figures keep the record's rectangle (ShapeRectFromRecord).
 */
QRect shapeRectFromRecord(const ObjectRecord &record, int totalPageWidth);
