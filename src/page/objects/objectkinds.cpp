// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/objectkinds.h"

#include "imaging/imagemasks.h"

bool supportedFormat(ObjectKind kind, const QString &fileName)
{
    switch (kind) {
    // Pictures are matched against the masks returned by supportedImageMasks; the other kinds are
    // matched against fixed, semicolon-separated lists of wildcard masks.
    case ObjectKind::Image: return matchesMaskList(fileName, supportedImageMasks(false, true));
    case ObjectKind::RichText: return matchesMaskList(fileName, QStringLiteral("*.TXT;*.RTF"));
    case ObjectKind::Sound:
        return matchesMaskList(fileName, QStringLiteral("*.AIF;*.AIFC;*.AIFF;*.AU;*.MID;*.MIDI;*.MP3;*.MPA;*.RA;"
                                                        "*.RMI;*.SND;*.WAV;*.WMA"));
    case ObjectKind::Video:
        return matchesMaskList(fileName, QStringLiteral("*.ASF;*.AVI;*.IVF;*.M1V;*.MOV;*.MP2;*.MPV2;*.MPE;*.MPEG;"
                                                        "*.MPG;*.QT;*.WM;*.WMV"));
    case ObjectKind::Html: return matchesMaskList(fileName, QStringLiteral("*.HTM;*.HTML;*.XML"));
    // Any kind not listed here, such as labels, shapes or buttons, accepts no file.
    default: return false;
    }
}

int glyphForKind(ObjectKind kind)
{
    // Contents and Index share glyph 104, and any kind not listed gets -1.
    switch (kind) {
    case ObjectKind::Image: return 31;
    case ObjectKind::ClipArt: return 32;
    case ObjectKind::Label: return 28;
    case ObjectKind::Link: return 29;
    case ObjectKind::RichText: return 30;
    case ObjectKind::Shape: return 33;
    case ObjectKind::Video: return 34;
    case ObjectKind::Sound: return 35;
    case ObjectKind::Attachment: return 36;
    case ObjectKind::Html: return 70;
    case ObjectKind::Button: return 103;
    case ObjectKind::Contents: return 104;
    case ObjectKind::ImageIndex: return 8;
    case ObjectKind::Index: return 104;
    default: return -1;
    }
}
