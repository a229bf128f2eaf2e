// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/objectkinds.h"

#include "imaging/imagemasks.h"

bool SupportedFormat(TMavoObjectType kind, const QString &fileName)
{
    switch (kind) {
    case _Image: return MatchesMaskList(fileName, SupportedImageMasks(false, true));
    case _RichText: return MatchesMaskList(fileName, QStringLiteral("*.TXT;*.RTF"));
    case _Sound:
        return MatchesMaskList(fileName, QStringLiteral("*.AIF;*.AIFC;*.AIFF;*.AU;*.MID;*.MIDI;*.MP3;*.MPA;*.RA;"
                                                        "*.RMI;*.SND;*.WAV;*.WMA"));
    case _Video:
        return MatchesMaskList(fileName, QStringLiteral("*.ASF;*.AVI;*.IVF;*.M1V;*.MOV;*.MP2;*.MPV2;*.MPE;*.MPEG;"
                                                        "*.MPG;*.QT;*.WM;*.WMV"));
    case _HTML: return MatchesMaskList(fileName, QStringLiteral("*.HTM;*.HTML;*.XML"));
    default: return false;
    }
}

int MavoTypeToGlyph(TMavoObjectType kind)
{
    switch (kind) {
    case _Image: return 31;
    case _ClipArt: return 32;
    case _label: return 28;
    case _Link: return 29;
    case _RichText: return 30;
    case _Shape: return 33;
    case _Video: return 34;
    case _Sound: return 35;
    case _Attachment: return 36;
    case _HTML: return 70;
    case _Button: return 103;
    case _Contents: return 104;
    case _ImageIndex: return 8;
    case _Index: return 104;
    default: return -1;
    }
}
