// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** The kinds of page object; the numbers are those stored and passed around by album code. */
enum TMavoObjectType : quint8 {
    _Unknown = 0,
    _Image = 1,
    _ClipArt = 2,
    _label = 3,
    _Link = 4,
    _RichText = 5,
    _Shape = 6,
    _Video = 7,
    _Sound = 8,
    _Attachment = 9,
    _HTML = 10,
    _Button = 11,
    _Contents = 12,
    _ImageIndex = 13,
    _Index = 14,
};

/**
 * The kind named by an `ItemType` value, in any letter case. "TEXT" is rich
 * text when @p textIsRichText is set (as page files store it), else a label.
 * A value that is none of the known spellings but contains a kind's long
 * name followed by ":" (such as "Image: old.bmp") gives the first such kind;
 * anything else gives _Unknown.
 */
TMavoObjectType ItemTypeToKind(const QString &itemType, bool textIsRichText);

/**
 * The display name of a kind: the short form is what page files store as
 * `ItemType`, the long form what object lists show. Empty for _Unknown.
 */
QString KindToName(TMavoObjectType kind, bool shortForm);

/** True for 1 … 14. */
constexpr bool isKnownKind(int kind)
{
    return kind >= _Image && kind <= _Index;
}
