// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/objectkind.h"

#include <array>

namespace {

// Short names are the stored ItemType spellings and long names the list names, one pair per
// ObjectKind value in numeric order.
struct KindNames {
    const char *shortName;
    const char *longName;
};

// Indexed by kind; entry 0 is ObjectKind::Unknown.
constexpr std::array<KindNames, 15> Names{{
    {"", ""},
    {"Image", "Image"},
    {"Clip Art", "Clip Art"},
    {"Label", "Text"},
    {"Link", "Link"},
    {"Rich Text", "Rich Text Block"},
    {"Shape", "Shape"},
    {"Video Button", "Video Button"},
    {"Sound Button", "Sound Button"},
    {"File Button", "File Button"},
    {"HTML", "HTML"},
    {"Button", "Button"},
    {"Contents", "Contents"},
    {"Image Index", "Image Index"},
    {"Index", "Index"},
}};

struct Spelling {
    const char *upperName;
    ObjectKind kind;
};

// Every accepted spelling in upper case; "TEXT" is decided by the caller's flag.
constexpr std::array<Spelling, 21> Spellings{{
    {"LINK", ObjectKind::Link},
    {"CLIP ART", ObjectKind::ClipArt},
    {"OBJECT", ObjectKind::ClipArt},
    {"LABEL", ObjectKind::Label},
    {"HEADING", ObjectKind::Label},
    {"RICHTEXT", ObjectKind::RichText},
    {"RICH TEXT", ObjectKind::RichText},
    {"RICH TEXT BLOCK", ObjectKind::RichText},
    {"SHAPE", ObjectKind::Shape},
    {"HTML", ObjectKind::Html},
    {"BUTTON", ObjectKind::Button},
    {"IMAGE INDEX", ObjectKind::ImageIndex},
    {"CONTENTS", ObjectKind::Contents},
    {"INDEX", ObjectKind::Index},
    {"VIDEO", ObjectKind::Video},
    {"VIDEO BUTTON", ObjectKind::Video},
    {"SOUND", ObjectKind::Sound},
    {"SOUND BUTTON", ObjectKind::Sound},
    {"FILE", ObjectKind::Attachment},
    {"FILE BUTTON", ObjectKind::Attachment},
    {"IMAGE", ObjectKind::Image},
}};

} // namespace

ObjectKind itemTypeToKind(const QString &itemType, bool textIsRichText)
{
    // Upper-casing once lets every test use the upper-case spellings and upper-cased long names.
    const QString upper = itemType.toUpper();
    // "TEXT" is left out of Spellings and settled by the flag; a caller passing true gets
    // RichText, as page files store it.
    if (upper == u"TEXT")
        return textIsRichText ? ObjectKind::RichText : ObjectKind::Label;
    // Exact spellings come first, so "Video" gives Video without reaching the colon scan.
    for (const Spelling &s : Spellings) {
        if (upper == QLatin1String(s.upperName))
            return s.kind;
    }
    // Older editors wrote the kind's long name with a colon and the file, as in "Image: old.bmp".
    for (int kind = int(ObjectKind::Image); kind <= int(ObjectKind::Index); ++kind) {
        // The marker is the upper-cased long name plus a colon, e.g. "RICH TEXT BLOCK:"; scanning
        // from Image up to Index returns the first kind whose marker the text contains, so "Rich
        // Text Block: a.rtf" gives RichText.
        const QString marker = QString::fromLatin1(Names[int(kind)].longName).toUpper() + u':';
        if (upper.contains(marker))
            return static_cast<ObjectKind>(kind);
    }
    // Anything else, empty text included, is Unknown.
    return ObjectKind::Unknown;
}

QString kindToName(ObjectKind kind, bool shortForm)
{
    // The check keeps the index inside Names; Unknown and out-of-range values give an empty
    // string.
    if (!isKnownKind(kind))
        return {};
    const KindNames &n = Names[int(kind)];
    return QString::fromLatin1(shortForm ? n.shortName : n.longName);
}
