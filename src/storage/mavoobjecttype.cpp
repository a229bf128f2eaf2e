// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/mavoobjecttype.h"

#include <array>

namespace {

struct KindNames {
    const char *shortName;
    const char *longName;
};

// Indexed by kind; entry 0 is _Unknown.
constexpr std::array<KindNames, 15> kNames{{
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
    TMavoObjectType kind;
};

// Every accepted spelling in upper case; "TEXT" is decided by the caller's flag.
constexpr std::array<Spelling, 21> kSpellings{{
    {"LINK", _Link},
    {"CLIP ART", _ClipArt},
    {"OBJECT", _ClipArt},
    {"LABEL", _label},
    {"HEADING", _label},
    {"RICHTEXT", _RichText},
    {"RICH TEXT", _RichText},
    {"RICH TEXT BLOCK", _RichText},
    {"SHAPE", _Shape},
    {"HTML", _HTML},
    {"BUTTON", _Button},
    {"IMAGE INDEX", _ImageIndex},
    {"CONTENTS", _Contents},
    {"INDEX", _Index},
    {"VIDEO", _Video},
    {"VIDEO BUTTON", _Video},
    {"SOUND", _Sound},
    {"SOUND BUTTON", _Sound},
    {"FILE", _Attachment},
    {"FILE BUTTON", _Attachment},
    {"IMAGE", _Image},
}};

} // namespace

TMavoObjectType ItemTypeToKind(const QString &itemType, bool textIsRichText)
{
    // Upper-casing once lets every comparison use the upper-case table and the upper-cased long
    // names.
    const QString upper = itemType.toUpper();
    // "TEXT" is settled here because the spelling table has no entry for it.
    if (upper == u"TEXT")
        return textIsRichText ? _RichText : _label;
    // Exact spellings are tried before the colon scan, so "Image Index" gives _ImageIndex without
    // reaching the scan.
    for (const Spelling &s : kSpellings) {
        if (upper == QLatin1String(s.upperName))
            return s.kind;
    }
    // Older editors wrote the kind's long name with a colon and the file, as in "Image: old.bmp".
    for (int kind = _Image; kind <= _Index; ++kind) {
        // Each long name becomes a marker such as "IMAGE:"; kinds are tried from _Image upward and
        // the first contained marker wins, so "Image: old.bmp" gives _Image and "Text: note.txt"
        // gives _label, whose long name is "Text".
        const QString marker = QString::fromLatin1(kNames[kind].longName).toUpper() + u':';
        if (upper.contains(marker))
            return static_cast<TMavoObjectType>(kind);
    }
    // Empty or unmatched text gives _Unknown.
    return _Unknown;
}

QString KindToName(TMavoObjectType kind, bool shortForm)
{
    // The range check keeps the index inside kNames, so _Unknown and values past 14 give an empty
    // string.
    if (!isKnownKind(kind))
        return {};
    const KindNames &n = kNames[kind];
    return QString::fromLatin1(shortForm ? n.shortName : n.longName);
}
