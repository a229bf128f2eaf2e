// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <Qt>

#include "storage/albumlink.h"

/**
 * Names, hints, glyphs and type sets of the link types. The record itself
 * and its storage live in storage/mavolink.h.
 */

/** The initial link of a new link-carrying object that goes somewhere: the cover (CoverLink). */
AlbumLink coverLink();

/** "None" for -1, the picker name for 0 … 28, empty above 28, "Unknown" below -1 (LinkTypeName). */
QString linkTypeName(AlbumLink::Type type);

/** The hint shown over a linked object; empty when no link is set (LinkDescription). */
QString linkDescription(const AlbumLink &link);

/** The picker summary: the name, plus the page number (type 0) or the parameter (LinkSummary). */
QString linkSummary(const AlbumLink &link);

/** Types whose summary appends `relatedFile`: 14, 17, 18, 20, 21, 23, 24, 28 (IsParameterLink). */
bool isParameterLink(AlbumLink::Type type);

/** Slideshow, full screen and background music, which a button shows pressed while on (IsToggleLink). */
bool isToggleLink(AlbumLink::Type type);

/** Types that open a page: 0 … 4 and 25 … 27; without @p allowBack the "previously viewed page" is left out (IsNavigationLink). */
bool isNavigationLink(AlbumLink::Type type, bool allowBack);

/** Index into the 16-pixel button image list; -1 for a negative type and for types without a glyph (LinkGlyphIndex). */
int linkGlyphIndex(AlbumLink::Type type);

/** The pointing hand over a linked object, the arrow otherwise (LinkCursor). */
Qt::CursorShape linkCursor(const AlbumLink &link);

/** The page index or page code a navigation link asks for; nothing for the other types (LinkPageCode). */
std::optional<int> linkPageCode(const AlbumLink &link);
