// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "storage/albumlink.h"

/**
 * The small picture of a link type (the button glyph of a special button
 * that asks for its default glyph), drawn at @p size pixels on a
 * transparent background; null for a type without a glyph (LinkGlyph).
 */
QImage linkGlyph(AlbumLink::Type linkType, int size);
