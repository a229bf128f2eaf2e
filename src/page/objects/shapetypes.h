// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/** The 44 figures a shape object can draw, by their stored number. */
enum class ShapeType : unsigned char {
    Circle = 0,
    Ellipse = 1,
    Rectangle = 2,
    RoundRect = 3,
    Square = 4,
    RoundSquare = 5,
    HorzLine = 6,
    VertLine = 7,
    TriangleUp = 8,
    TriangleDown = 9,
    TriangleLeft = 10,
    TriangleRight = 11,
    Diamond = 12,
    Hexagon = 13,
    HexagonFlat = 14,
    Octagon = 15,
    Star5 = 16,
    Star6 = 17,
    Explosion = 18,
    ArrowUp = 19,
    ArrowDown = 20,
    ArrowLeft = 21,
    ArrowRight = 22,
    FatArrowUp = 23,
    FatArrowDown = 24,
    FatArrowLeft = 25,
    FatArrowRight = 26,
    ArrowNW = 27,
    ArrowNE = 28,
    ArrowSW = 29,
    ArrowSE = 30,
    ArrowUpDown = 31,
    ArrowLeftRight = 32,
    LightningLeft = 33,
    LightningRight = 34,
    Frame = 35,
    NarrowFrame = 36,
    FatFrame = 37,
    NamePlate = 38,
    BubbleLeftIn = 39,
    BubbleLeftOut = 40,
    BubbleRightIn = 41,
    BubbleRightOut = 42,
    User = 43,
};

/** The number of figures (codes 0 … ShapeTypeCount − 1). */
constexpr int ShapeTypeCount = 44;

/** The two-colour gradients a shape can be filled with. */
enum class ShapeGradientStyle : unsigned char {
    None = 0,
    Horz = 1,
    Vert = 2,
    HorizCenter = 3,
    VertCenter = 4,
    Rect = 5,
    RCModulo = 6,
    RCMix = 7,
    UUp = 8,
    UDown = 9,
    ULeft = 10,
    Uright = 11,
    NWSE = 12,
    NESW = 13,
    LNW = 14,
    LNE = 15,
};

/** The number of gradient styles, ShapeGradientStyle::None included. */
constexpr int ShapeGradientStyleCount = 16;

/** The figure with stored number @p value; nothing when it is outside 0 … 43 (ShapeTypeFromValue). */
std::optional<ShapeType> shapeTypeFromValue(int value);

/** The gradient with stored number @p value; nothing when it is outside 0 … 15 (GradientStyleFromValue). */
std::optional<ShapeGradientStyle> gradientStyleFromValue(int value);

/** The name the page's object list shows for a figure ("Rounded Rectangle", "Speech Bubble Left 1", …) (ShapeDisplayName). */
QString shapeDisplayName(ShapeType type);

/**
 * Whether a figure is drawn in a square box centred in the control. The
 * user-defined figure is squared only when its fixed ratio is asked for (IsSquaredShape).
 */
bool isSquaredShape(ShapeType type, bool userFixedRatio = false);

/** The built-in point-list text ("STAR_5=0.50,0,…") of a figure drawn from one, else an empty string (BuiltInPointListText). */
QString builtInPointListText(ShapeType type);
