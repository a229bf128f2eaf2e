// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/pageturnplan.h"

PageTurnPlan planPageTurn(const PageTurnConditions &c)
{
    PageTurnPlan plan;
    // Without a requested transition, or while not ready, the default plan is returned: no
    // snapshot, no sound and no motion.
    if (!c.withTransition || !c.ready)
        return plan;
    plan.snapshot = true;
    plan.showSnapshot = c.flipMode != int(PageFlipMode::Foreground);
    if (c.flipSound)
        plan.sound = c.slideshowRunning ? PageTurnPlan::Sound::PlayAndHoldShow : PageTurnPlan::Sound::Play;
    const bool moves = c.flipMode == int(PageFlipMode::Animated) && c.mainWindowActive && c.applicationActive
                       && (c.viewMode || c.slideshowRunning);
    if (!moves)
        return plan;
    // A backward turn with the wipe effect leaves the motion at None, so the snapshot is only
    // shown, not moved.
    if (c.effect == int(PageTurnEffect::Curl))
        plan.motion = c.forward ? PageTurnPlan::Motion::CurlForward : PageTurnPlan::Motion::CurlBackward;
    else if (c.forward)
        plan.motion = PageTurnPlan::Motion::Wipe;
    return plan;
}
