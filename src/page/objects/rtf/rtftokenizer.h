// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

/** One lexical unit of an RTF stream. Views point into the tokenizer's input. */
struct RtfToken {
    enum class Type { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, Text, HexByte, Binary };

    Type type = Type::End;
    QByteArrayView data; ///< control word name, text run or binary data
    int param = 0;       ///< clamped parameter of a control word
    bool hasParam = false;
    char symbol = 0;     ///< the character of a control symbol
    unsigned char byte = 0; ///< the value of a \'xx escape

    static RtfToken of(Type type)
    {
        RtfToken token;
        token.type = type;
        return token;
    }
};

/**
 * Splits RTF bytes into tokens. Line breaks between tokens are dropped, a
 * control word's numeric parameter is clamped to a safe range and \binN reads
 * at most the bytes that are left, so truncated or hostile input ends softly.
 */
class RtfTokenizer
{
public:
    static constexpr int MaxParameter = 1 << 30;

    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    /** The next token; End once the input is used up. */
    RtfToken next();

    qsizetype position() const { return m_pos; }

    /** The value of a hexadecimal digit, -1 for any other character. */
    static int hexDigitValue(char c);

private:
    RtfToken readControl();
    RtfToken readControlWord();
    RtfToken readText();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
