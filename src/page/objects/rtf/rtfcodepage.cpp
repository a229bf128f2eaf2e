// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfcodepage.h"

#include <QStringDecoder>

namespace {

// Glyphs of the "Symbol" font from 0x20; 0 keeps the byte as it is.
constexpr char16_t SymbolLow[] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
    0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0};
// Glyphs from 0xA0.
constexpr char16_t SymbolHigh[] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

// Names QStringDecoder is asked for, covering code pages whose name is not "windows-" followed by
// the number. Any other code page returns nullptr, and decoderFor builds that "windows-" name
// instead.
const char *icuName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "windows-950";
    case 1361: return "johab";
    case 10000: return "macintosh";
    case 10001: return "x-mac-japanese";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    case 20127: return "US-ASCII";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

// Second choices for names that not every ICU build knows.
const char *fallbackName(int codePage)
{
    // Used only when the decoder made from the first name is invalid. Code pages without a second
    // choice return nullptr.
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10001: return "Shift_JIS";
    default: return nullptr;
    }
}

} // namespace

// Charset 1 means the document default, so it returns documentCodePage, as does any unlisted
// charset. Charset 2 maps to the Symbol pseudo code page. Example: \fcharset204 gives 1251.
int RtfCodePage::forCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return Western; // ANSI means Western even in documents of another code page
    case 1: return documentCodePage;
    case 2: return Symbol;
    case 77: return 10000;
    case 78: return 10001;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return documentCodePage;
    }
}

// Bytes 0x20 to 0x7F index SymbolLow and bytes 0xA0 and above index SymbolHigh, each counted from
// the table's first byte, so 0xA5 reads SymbolHigh[5]. Bytes outside those ranges, and table
// entries of 0, give the byte itself as the character.
char16_t RtfCodePage::symbolFontChar(unsigned char byte)
{
    char16_t c = 0;
    if (byte >= 0x20 && byte < 0x80)
        c = SymbolLow[byte - 0x20];
    else if (byte >= 0xA0)
        c = SymbolHigh[byte - 0xA0];
    return c ? c : char16_t(byte);
}

// Only the listed bytes are mapped. Any other byte returns 0, so a caller can tell an unknown
// glyph from a mapped one.
char16_t RtfCodePage::wingdingsChar(unsigned char byte)
{
    switch (byte) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6E: return 0x25A0; // black square
    case 0x71: return 0x2751;
    case 0x76: return 0x2756;
    case 0x77: return 0x2B25;
    case 0x9F: return 0x2022;
    case 0xA7: return 0x25AA; // small square
    case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2; // arrowhead
    case 0xFC: return 0x2713; // tick
    default: return 0;
    }
}

RtfTextDecoder::RtfTextDecoder() = default;
RtfTextDecoder::~RtfTextDecoder() = default;

// Returns a cached decoder when m_decoders has one. Otherwise it builds a stateless decoder from
// icuName, or else from "windows-" and the number; a code page of zero or less gets no name. The
// result is stored even when null, so a code page without a decoder is tried only once. The
// returned pointer stays owned by m_decoders.
QStringDecoder *RtfTextDecoder::decoderFor(int codePage)
{
    auto it = m_decoders.constFind(codePage);
    if (it != m_decoders.constEnd())
        return it->get();
    std::shared_ptr<QStringDecoder> decoder;
    QByteArray name;
    if (const char *known = icuName(codePage))
        name = known;
    else if ((codePage >= 1250 && codePage <= 1258) || codePage > 0)
        name = "windows-" + QByteArray::number(codePage);
    if (!name.isEmpty()) {
        decoder = std::make_shared<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
        // When the first name is invalid in this ICU build, the name from fallbackName is tried.
        if (!decoder->isValid() && fallbackName(codePage))
            decoder = std::make_shared<QStringDecoder>(fallbackName(codePage), QStringDecoder::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
    }
    m_decoders.insert(codePage, decoder);
    return decoder.get();
}

// Symbol counts as supported although it never gets a decoder, because decode handles it byte by
// byte. Asking about any other code page builds and caches its decoder.
bool RtfTextDecoder::supports(int codePage)
{
    return codePage == RtfCodePage::Symbol || decoderFor(codePage) != nullptr;
}

// Each call decodes its bytes on their own, so a multi-byte character split across two calls is
// not joined. An unsupported code page decodes as Western. If no Western decoder can be made
// either, the bytes are read as Latin-1.
void RtfTextDecoder::decode(QByteArrayView bytes, int codePage, QString *out)
{
    if (bytes.isEmpty())
        return;
    if (codePage == RtfCodePage::Symbol) {
        // Symbol fonts are kept as is: the byte is the glyph number.
        for (char b : bytes)
            out->append(QChar(char16_t(static_cast<unsigned char>(b))));
        return;
    }
    // Example: a single byte 0x93 in code page 932 is decoded as Windows-1252. Two bytes, or one
    // byte below 0x80, go to the code page's own decoder.
    const bool doubleByte = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950
                            || codePage == 1361 || codePage == 10001;
    if (doubleByte && bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80)
        codePage = RtfCodePage::Western; // a lone lead byte: the writer meant a Western character
    QStringDecoder *decoder = decoderFor(codePage);
    if (!decoder && codePage != RtfCodePage::Western)
        decoder = decoderFor(RtfCodePage::Western);
    if (!decoder) {
        out->append(QString::fromLatin1(bytes));
        return;
    }
    out->append(decoder->decode(bytes));
}
