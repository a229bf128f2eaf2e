// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings.h"


void Settings::resetHeadingGroup()
{
    // A default-constructed Settings supplies the values, so the member initialisers stay the only
    // place the group's defaults are defined.
    const Settings defaults;
    autoAddHeading = defaults.autoAddHeading;
    defHeadingObject = defaults.defHeadingObject;
    autoAddUpperText = defaults.autoAddUpperText;
    autoAddLowerText = defaults.autoAddLowerText;
}

TextStyleSetting Settings::linkStyleDefault()
{
    TextStyleSetting style;
    style.color = VclColor::Navy;
    return style;
}

std::array<bool, Settings::WarningCount> Settings::allTrue()
{
    std::array<bool, WarningCount> flags{};
    // All pop-up tips start visible.
    flags.fill(true);
    return flags;
}
