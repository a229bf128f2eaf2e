// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** The kinds of page object; the numbers are those stored and passed around by album code. */
enum class ObjectKind : quint8 {
    Unknown = 0,
    Image = 1,
    ClipArt = 2,
    Label = 3,
    Link = 4,
    RichText = 5,
    Shape = 6,
    Video = 7,
    Sound = 8,
    Attachment = 9,
    Html = 10,
    Button = 11,
    Contents = 12,
    ImageIndex = 13,
    Index = 14,
};

/**
 * The kind named by an `ItemType` value, in any letter case. "TEXT" is rich
 * text when @p textIsRichText is set (as page files store it), else a label.
 * A value that is none of the known spellings but contains a kind's long
 * name followed by ":" (such as "Image: old.bmp") gives the first such kind;
 * anything else gives ObjectKind::Unknown (ItemTypeToKind).
 */
ObjectKind itemTypeToKind(const QString &itemType, bool textIsRichText);

/**
 * The display name of a kind: the short form is what page files store as
 * `ItemType`, the long form what object lists show. Empty for ObjectKind::Unknown (KindToName).
 */
QString kindToName(ObjectKind kind, bool shortForm);

/** True for 1 … 14. */
constexpr bool isKnownKind(int kind)
{
    return kind >= int(ObjectKind::Image) && kind <= int(ObjectKind::Index);
}

/** True for the known kinds. */
constexpr bool isKnownKind(ObjectKind kind)
{
    return isKnownKind(int(kind));
}
