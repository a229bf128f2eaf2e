// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** The page-turn settings that an album may override and that become the user's defaults. */
struct PageTurnSettings
{
    /** One "0"/"1" flag per transition effect, as the album editor stores it. */
    static QString defaultTransitionSelection();

    int pageFlipAnimation = 0;
    bool pageFlipSound = true;
    QString albumTransitionSelection = defaultTransitionSelection();
    int albumTransitionDuration = 1;

    friend bool operator==(const PageTurnSettings &, const PageTurnSettings &) = default;
};
