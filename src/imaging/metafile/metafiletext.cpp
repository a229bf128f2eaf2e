// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/metafiletext.h"

#include "base/albumtextcodec.h"

#include <QStringDecoder>

namespace {

// Maps GDI charset numbers to codec names for QStringDecoder. Unlisted charsets return null, and
// decode then falls through to its later cases.
const char *codecForCharset(int charset)
{
    switch (charset) {
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    }
    return nullptr;
}

// The Symbol font's letters and the signs most used in formulas.
QString symbolToUnicode(QByteArrayView bytes)
{
    // Letters index these tables by byte minus 0x41 or 0x61. Each table holds 26 characters plus
    // the terminating zero.
    static const char16_t Upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t Lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // Bytes with no table entry keep their value as the code point, so digits and most
        // punctuation pass through.
        char16_t u = b;
        if (b >= 0x41 && b <= 0x5A) u = Upper[b - 0x41];
        else if (b >= 0x61 && b <= 0x7A) u = Lower[b - 0x61];
        else {
            switch (b) {
            case 0x22: u = u'∀'; break;
            case 0x24: u = u'∃'; break;
            case 0x27: u = u'∋'; break;
            case 0x2A: u = u'∗'; break;
            case 0x2D: u = u'−'; break;
            case 0x40: u = u'≅'; break;
            case 0x5C: u = u'∴'; break;
            case 0x5E: u = u'⊥'; break;
            case 0xA3: u = u'≤'; break;
            case 0xA5: u = u'∞'; break;
            case 0xB0: u = u'°'; break;
            case 0xB1: u = u'±'; break;
            case 0xB3: u = u'≥'; break;
            case 0xB4: u = u'×'; break;
            case 0xB6: u = u'∂'; break;
            case 0xB7: u = u'•'; break;
            case 0xB8: u = u'÷'; break;
            case 0xB9: u = u'≠'; break;
            case 0xBA: u = u'≡'; break;
            case 0xBB: u = u'≈'; break;
            case 0xC5: u = u'⊕'; break;
            case 0xC6: u = u'∅'; break;
            case 0xC7: u = u'∩'; break;
            case 0xC8: u = u'∪'; break;
            case 0xCE: u = u'∈'; break;
            case 0xD1: u = u'∇'; break;
            case 0xD5: u = u'∏'; break;
            case 0xD6: u = u'√'; break;
            case 0xE5: u = u'∑'; break;
            case 0xF2: u = u'∫'; break;
            default: break;
            }
        }
        out.append(QChar(u));
    }
    return out;
}

} // namespace

namespace MetafileText {

QString decode(QByteArrayView bytes, int charset, const QString &face)
{
    // Charset 2 with the Symbol face uses the table above. Charset 2 with any other face keeps the
    // raw byte values further down.
    if (charset == 2 && face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return symbolToUnicode(bytes);
    if (const char *name = codecForCharset(charset)) {
        QStringDecoder decoder(name);
        // If this Qt build has no such codec, the text falls through to the cases below.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    if (charset == 2)   // symbol fonts: keep the byte values
        return QString::fromLatin1(bytes.data(), bytes.size());
    // Any charset not handled above is passed to AlbumText::fromWindows1252.
    return AlbumText::fromWindows1252(bytes.toByteArray());
}

} // namespace MetafileText
