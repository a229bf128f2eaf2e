// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include "shelf/shelfslot.h"

class QPainter;

/**
 * The artwork of the shelf, drawn rather than loaded: book spines with their
 * end caps and titles, the marker of the open album and the wooden board
 * they stand on. Shared by the shelf window and the properties dialog.
 */
namespace SpinePainter {

constexpr int SpineWidth = 40;
constexpr int CellWidth = 42;
constexpr int CapHeight = 11;
constexpr int MarkerWidth = 40;
constexpr int MarkerHeight = 53;
/** The open album's spine is drawn this much lower, under its marker. */
constexpr int OpenInset = 4;

/**
 * The spine of one album: 40 pixels wide and as high as the slot says, in its
 * colour, with its name in bold along the spine, the end caps of its style,
 * the binding lines and, for the open album, the marker at the top.
 */
QImage spine(const ShelfSlot &slot, bool isOpen);
/** The end cap of a style (0 to 8), 42 x 11 pixels, transparent around the ornament. */
QImage cap(int style);
/** The bookmark ribbon that marks the open album, 40 x 53 pixels. */
QImage marker();
/** The back wall and the wooden board of a shelf filling @p area, the board @p boardHeight high at the bottom. */
void paintShelf(QPainter &painter, const QRect &area, int boardHeight);

} // namespace SpinePainter
