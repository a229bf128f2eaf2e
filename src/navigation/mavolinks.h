// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <Qt>

#include "storage/mavolink.h"

/**
 * Names, hints, glyphs and type sets of the link types. The record itself
 * and its storage live in storage/mavolink.h.
 */

/** The initial link of a new link-carrying object that goes somewhere: the cover. */
TMavoLink CoverLink();

/** "None" for -1, the picker name for 0 … 28, empty above 28, "Unknown" below -1. */
QString LinkTypeName(int type);

/** The hint shown over a linked object; empty when no link is set. */
QString LinkDescription(const TMavoLink &link);

/** The picker summary: the name, plus the page number (type 0) or the parameter. */
QString LinkSummary(const TMavoLink &link);

/** Types whose summary appends `LinkRelatedFile`: 14, 17, 18, 20, 21, 23, 24, 28. */
bool IsParameterLink(int type);

/** Slideshow, full screen and background music, which a button shows pressed while on. */
bool IsToggleLink(int type);

/** Types that open a page: 0 … 4 and 25 … 27; without @p allowBack the "previously viewed page" is left out. */
bool IsNavigationLink(int type, bool allowBack);

/** Index into the 16-pixel button image list; -1 for a negative type and for types without a glyph. */
int LinkGlyphIndex(int type);

/** The pointing hand over a linked object, the arrow otherwise. */
Qt::CursorShape LinkCursor(const TMavoLink &link);

/** The page index or page code a navigation link asks for; nothing for the other types. */
std::optional<int> LinkPageCode(const TMavoLink &link);
