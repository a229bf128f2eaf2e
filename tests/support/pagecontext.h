// SPDX-License-Identifier: GPL-3.0-or-later
// The context page objects are built in, for tests that build objects without a page scene.
#pragma once

#include "base/pagegeometry.h"
#include "page/objects/pageobjectcontext.h"

class PlaceholderExpander;

/**
 * A context for a page surface of @p metrics (800 x 600 with a 1-pixel
 * binding strip unless given), expanding texts with @p placeholders when given.
 */
inline PageObjectContext pageContext(const PageMetrics &metrics = PageMetrics{800, 600, 1},
                                     const PlaceholderExpander *placeholders = nullptr)
{
    PageObjectContext context;
    context.metrics = metrics;
    context.placeholders = placeholders;
    return context;
}
