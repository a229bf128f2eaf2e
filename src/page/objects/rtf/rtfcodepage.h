// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>

class QStringDecoder;

/** Code page numbers as RTF writes them in \ansicpg and \cpg, and the mapping from \fcharset. */
namespace RtfCodePage {

constexpr int Western = 1252;
/** Pseudo code page of symbol fonts (charset 2): bytes are glyph numbers, not characters. */
constexpr int Symbol = 42;

/** The code page a font's \fcharset stands for; @p documentCodePage for "default" and unknown ones. */
int forCharset(int charset, int documentCodePage);

/** The Unicode character of byte @p byte in the classic "Symbol" font. */
char16_t symbolFontChar(unsigned char byte);

/** The Unicode character of byte @p byte in a Wingdings-style bullet font, or 0 if unknown. */
char16_t wingdingsChar(unsigned char byte);

} // namespace RtfCodePage

/**
 * Decodes byte runs in a given code page. Decoders come from QStringDecoder
 * (ICU names) and are made once per code page; an unknown code page falls back
 * to Windows-1252 so that text is never dropped.
 */
class RtfTextDecoder
{
public:
    RtfTextDecoder();
    ~RtfTextDecoder();
    RtfTextDecoder(const RtfTextDecoder &) = delete;
    RtfTextDecoder &operator=(const RtfTextDecoder &) = delete;

    /** Appends @p bytes decoded in @p codePage to @p out. */
    void decode(QByteArrayView bytes, int codePage, QString *out);

    /** True when a decoder for @p codePage is available (not the fallback). */
    bool supports(int codePage);

private:
    QStringDecoder *decoderFor(int codePage);

    QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;
};
