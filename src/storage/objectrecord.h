// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QRect>
#include <QString>

#include "storage/albumlink.h"
#include "storage/decorationrecords.h"
#include "storage/fontrecord.h"
#include "storage/objectkind.h"

/**
 * One page object as read from its "Item_" section: the values every kind
 * shares, already converted for the displayed page (pixels, scaled font
 * sizes, resolved file names). What each value means depends on the kind;
 * the accessors below name the meanings that are not plain.
 */
struct ObjectRecord {
    enum class Alignment { Left, Right, Centre };

    int item = 0;                       ///< section number, the position in the stacking order (1 = bottom)
    ObjectKind kind = ObjectKind::Unknown;    ///< as read from ItemType
    QRect rect;                         ///< on the page surface, binding strip included in left
    bool storedWidthEmpty = false;      ///< the stored Width gave 0 pixels or less (rect has 1)
    bool storedHeightEmpty = false;     ///< the stored Height gave 0 pixels or less (rect has 1)
    QString caption;
    QString caption2;
    QString fileName;                   ///< resolved for the kind (empty for buttons)
    QString relatedFileName;            ///< resolved, except for pictures (a photo-corner style name)
    QString convFileName;               ///< pictures: converted copy of the image, as stored
    int horzPos = 0;
    int vertPos = 0;
    int groupId = 0;
    int vertical = 0;
    int horizontal = 0;
    bool autostart = false;             ///< pictures: add shadow, already off when ImageShadowOffset < 1
    bool transparent = true;
    std::array<bool, 5> options{};      ///< bOption1 … bOption5
    int displayAngle = 0;
    FontRecord style;              ///< unprefixed style group
    FontRecord style2;             ///< "Second_" style group
    BorderRecord border;
    ShadowRecord shadow;
    AlbumLink link;

    /** Labels and pictures without a width of their own size themselves. */
    bool hasNoWidth() const { return storedWidthEmpty || rect.width() <= 0; }
    /** Pictures without a height of their own size themselves too. */
    bool hasNoHeight() const { return storedHeightEmpty || rect.height() <= 0; }

    /** bOption1 … bOption5 by their number. */
    bool option(int number) const { return number >= 1 && number <= 5 && options[number - 1]; }

    /** Labels and links: 1 left, 2 right, 3 centred; anything else centred. */
    Alignment textAlignment() const
    {
        return horizontal == 1 ? Alignment::Left : horizontal == 2 ? Alignment::Right : Alignment::Centre;
    }
    /** Clip art: 0, 1 or 2 from Autostart and bOption1. */
    int clipArtDisplayMethod() const { return (autostart ? 1 : 0) + (options[0] ? 1 : 0); }
    /** Rich text: the main style's font colour is the background, clBackground meaning none. */
    bool richTextHasBackground() const { return style.fontColor != VclColor::Background; }
};
