// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/** The 44 figures a shape object can draw, by their stored number. */
enum TQShapeType : unsigned char {
    jstCircle = 0,
    jstEllipse,
    jstRectangle,
    jstRoundRect,
    jstSquare,
    jstRoundSquare,
    jstHorzLine,
    jstVertLine,
    jstTriangleUp,
    jstTriangleDown,
    jstTriangleLeft,
    jstTriangleRight,
    jstDiamond,
    jstHexagon,
    jstHexagonFlat,
    jstOctagon,
    jstStar5,
    jstStar6,
    jstExplosion,
    jstArrowUp,
    jstArrowDown,
    jstArrowLeft,
    jstArrowRight,
    jstFatArrowUp,
    jstFatArrowDown,
    jstFatArrowLeft,
    jstFatArrowRight,
    jstArrowNW,
    jstArrowNE,
    jstArrowSW,
    jstArrowSE,
    jstArrowUpDown,
    jstArrowLeftRight,
    jstLightningLeft,
    jstLightningRight,
    jstFrame,
    jstNarrowFrame,
    jstFatFrame,
    jstNamePlate,
    jstBubbleLeftIn,
    jstBubbleLeftOut,
    jstBubbleRightIn,
    jstBubbleRightOut,
    jstUser,
};

/** The number of figures (codes 0 … ShapeTypeCount − 1). */
constexpr int ShapeTypeCount = 44;

/** The two-colour gradients a shape can be filled with. */
enum TQShapeGradientStyle : unsigned char {
    jgdNone = 0,
    jgdHorz,
    jgdVert,
    jgdHorizCenter,
    jgdVertCenter,
    jgdRect,
    jgdRCModulo,
    jgdRCMix,
    jgdUUp,
    jgdUDown,
    jgdULeft,
    jgdUright,
    jgdNWSE,
    jgdNESW,
    jgdLNW,
    jgdLNE,
};

/** The number of gradient styles, jgdNone included. */
constexpr int ShapeGradientStyleCount = 16;

/** The figure with stored number @p value; nothing when it is outside 0 … 43. */
std::optional<TQShapeType> ShapeTypeFromValue(int value);

/** The gradient with stored number @p value; nothing when it is outside 0 … 15. */
std::optional<TQShapeGradientStyle> GradientStyleFromValue(int value);

/** The name the page's object list shows for a figure ("Rounded Rectangle", "Speech Bubble Left 1", …). */
QString ShapeDisplayName(TQShapeType type);

/**
 * Whether a figure is drawn in a square box centred in the control. The
 * user-defined figure is squared only when its fixed ratio is asked for.
 */
bool IsSquaredShape(TQShapeType type, bool userFixedRatio = false);

/** The built-in point-list text ("STAR_5=0.50,0,…") of a figure drawn from one, else an empty string. */
QString BuiltInPointListText(TQShapeType type);
