// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapetypes.h"

#include <array>

namespace {

// Per-figure data: the name the object list shows, and whether the figure is drawn in a square
// box.
struct ShapeTypeInfo {
    const char *displayName;
    bool squared;
};

// The table is indexed by the stored figure number, so its order must match the ShapeType
// enumerators 0 … 43. An entry inserted out of place shifts every later name and squared flag.
// More than ShapeTypeCount entries fails to compile.
constexpr std::array<ShapeTypeInfo, ShapeTypeCount> ShapeTypes{{
    {"Circle", true},
    {"Ellipse", false},
    {"Rectangle", false},
    {"Rounded Rectangle", false},
    {"Square", true},
    {"Rounded Square", true},
    {"Horizontal Line", false},
    {"Vertical Line", false},
    {"Triangle Up", false},
    {"Triangle Down", false},
    {"Triangle Left", false},
    {"Triangle Right", false},
    {"Diamond", false},
    {"Hexagon", false},
    {"Hexagon 2", false},
    {"Octagon", false},
    {"5 Pointed Star", true},
    {"6 Pointed Star", true},
    {"Explosion", false},
    {"Arrow Up", false},
    {"Arrow Down", false},
    {"Arrow Left", false},
    {"Arrow Right", false},
    {"Fat Arrow Up", false},
    {"Fat Arrow Down", false},
    {"Fat Arrow Left", false},
    {"Fat Arrow Right", false},
    {"Arrow NW", true},
    {"Arrow NE", true},
    {"Arrow SW", true},
    {"Arrow SE", true},
    {"Arrow Up and Down", false},
    {"Arrow Left and Right", false},
    {"Lightning Left", false},
    {"Lightning Right", false},
    {"Frame", false},
    {"Narrow Frame", false},
    {"Fat Frame", false},
    {"Name Plate", false},
    {"Speech Bubble Left 1", false},
    {"Speech Bubble Left 2", false},
    {"Speech Bubble Right 1", false},
    {"Speech Bubble Right 2", false},
    {"User Defined", false},
}};

} // namespace

// For example, 43 gives User, while 44 or −1 give nothing. Callers then keep their default figure.
std::optional<ShapeType> shapeTypeFromValue(int value)
{
    // Checking both bounds before the cast means no ShapeType value outside the enumeration is
    // ever produced here.
    if (value < 0 || value >= ShapeTypeCount)
        return std::nullopt;
    return static_cast<ShapeType>(value);
}

std::optional<ShapeGradientStyle> gradientStyleFromValue(int value)
{
    // The same guard applies to gradients: 15 gives LNE, and 16 gives nothing.
    if (value < 0 || value >= ShapeGradientStyleCount)
        return std::nullopt;
    return static_cast<ShapeGradientStyle>(value);
}

QString shapeDisplayName(ShapeType type)
{
    // ShapeType is unsigned, so only the upper bound needs checking. A value cast from a stray
    // byte such as 200 yields an empty string instead of reading past the table.
    return int(type) < ShapeTypeCount ? QLatin1String(ShapeTypes[int(type)].displayName) : QString();
}

bool isSquaredShape(ShapeType type, bool userFixedRatio)
{
    // The table marks User as not squared. Its answer comes from the caller's flag instead.
    if (type == ShapeType::User)
        return userFixedRatio;
    // The bounds check guards the table lookup, so an out-of-range value reports false.
    return int(type) < ShapeTypeCount && ShapeTypes[int(type)].squared;
}

// Each returned text is a name, an equals sign, then comma-separated numbers. The 14 figures in
// this switch have such texts.
QString builtInPointListText(ShapeType type)
{
    switch (type) {
    case ShapeType::Star5:
        return QStringLiteral("STAR_5=0.50,0,0.62,0.36,1,0.36,0.70,0.59,0.81,0.95,0.50,0.73,0.19,0.95,0.31,0.59,"
                              "0,0.36,0.39,0.36,0.50,0");
    case ShapeType::Star6:
        return QStringLiteral("STAR_6=0.5,0,0.625,0.25,0.9,0.25,0.75,0.5,0.9,0.75,0.625,0.75,0.5,1,0.375,0.75,"
                              "0.1,0.75,0.25,0.5,0.1,0.25,0.375,0.25,0.5,0");
    case ShapeType::Explosion:
        return QStringLiteral("EXPLOSION=0.33,0,0.50,0.26,0.62,0.11,0.67,0.28,0.99,0.10,0.78,0.35,1,0.39,0.84,"
                              "0.54,0.99,0.66,0.75,0.64,0.78,0.81,0.65,0.71,0.61,1,0.51,0.69,0.38,0.89,0.35,0.66,"
                              "0.17,0.83,0.22,0.59,0,0.61,0.19,0.48,0.04,0.37,0.22,0.34,0.16,0.20,0.35,0.25,0.33,"
                              "0.01");
    case ShapeType::ArrowNW:
        return QStringLiteral("Arrow_NW=0,0,0.4,0,0.3,0.1,1,0.8,0.8,1,0.1,0.3,0,0.4,0,0");
    case ShapeType::ArrowNE:
        return QStringLiteral("Arrow_NE=1,0,1,0.4,0.9,0.3,0.2,1,0,0.8,0.7,0.1,0.6,0,1,0");
    case ShapeType::ArrowSW:
        return QStringLiteral("Arrow_SW=0,1,0,0.6,0.1,0.7,0.8,0,1,0.2,0.3,0.9,0.4,1,0,1");
    case ShapeType::ArrowSE:
        return QStringLiteral("Arrow_SE=1,1,0.6,1,0.7,0.9,0,0.2,0.2,0,0.9,0.7,1,0.6,1,1");
    case ShapeType::LightningLeft:
        return QStringLiteral("LIGHTNING_LEFT=1,0.19,0.61,0.01,0.41,0.29,0.49,0.31,0.23,0.55,0.33,0.60,0,1,0.51,"
                              "0.69,0.46,0.65,0.78,0.45,0.66,0.39,1,0.19");
    case ShapeType::LightningRight:
        return QStringLiteral("LIGHTNING_RIGHT=0,0.19,0.39,0.01,0.59,0.29,0.51,0.31,0.77,0.55,0.67,0.60,1,1,0.49,"
                              "0.69,0.54,0.65,0.22,0.45,0.34,0.39,0,0.19");
    case ShapeType::NamePlate:
        return QStringLiteral("NAME_PLATE=0,0,1,0,1,1,0,1,0,0,0.05,0.05,0.95,0.05,1,0,0.95,0.05,0.95,0.95,1,1,"
                              "0.95,0.95,0.05,0.95,0,1,0.05,0.95,0.05,0.05,0,0");
    case ShapeType::BubbleLeftIn:
        return QStringLiteral("Bubble_Left_In=0.05,0,0.95,0,1,0.05,1,0.4,0.95,0.45,0.3,0.45,0.45,1,0.18,0.45,"
                              "0.05,0.45,0,0.4,0,0.05,0.05,0");
    case ShapeType::BubbleLeftOut:
        return QStringLiteral("Bubble_Left_Out=0.05,0,0.95,0,1,0.05,1,0.4,0.95,0.45,0.3,0.45,0.08,1,0.18,0.45,"
                              "0.05,0.45,0,0.4,0,0.05,0.05,0");
    case ShapeType::BubbleRightIn:
        return QStringLiteral("Bubble_Right_In=0.05,0,0.95,0,1,0.05,1,0.4,0.95,0.45,0.82,0.45,0.55,1,0.7,0.45,"
                              "0.05,0.45,0,0.4,0,0.05,0.05,0");
    case ShapeType::BubbleRightOut:
        return QStringLiteral("Bubble_Right_Out=0.05,0,0.95,0,1,0.05,1,0.4,0.95,0.45,0.82,0.45,0.92,1,0.7,0.45,"
                              "0.05,0.45,0,0.4,0,0.05,0.05,0");
    // Every figure not listed above, User included, has no built-in list and gets an empty string.
    default:
        return QString();
    }
}
