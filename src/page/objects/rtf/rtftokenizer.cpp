// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtftokenizer.h"

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Accepts both letter cases, so "\'Af" and "\'aF" decode to the same byte.
int RtfTokenizer::hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Braces become group tokens, a backslash starts a control token and anything else starts a text
// run. A default-constructed token, of type End, is returned once m_pos reaches the end.
RtfToken RtfTokenizer::next()
{
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return RtfToken::of(RtfToken::Type::GroupOpen);
        case '}':
            ++m_pos;
            return RtfToken::of(RtfToken::Type::GroupClose);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
        case '\0':
            ++m_pos; // line breaks and stray NULs carry no meaning in RTF
            continue;
        default:
            return readText();
        }
    }
    return {};
}

// A run stops at the next brace, backslash, CR, LF or NUL, so none of these ever appear inside
// token.data. The view points into the input rather than holding its own bytes.
RtfToken RtfTokenizer::readText()
{
    const qsizetype start = m_pos;
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
            break;
        ++m_pos;
    }
    RtfToken token = RtfToken::of(RtfToken::Type::Text);
    token.data = m_input.sliced(start, m_pos - start);
    return token;
}

RtfToken RtfTokenizer::readControl()
{
    ++m_pos; // backslash
    // A backslash as the very last byte yields End rather than a control symbol.
    if (m_pos >= m_input.size())
        return {};
    const char c = m_input[m_pos];
    if (isLetter(c))
        return readControlWord();
    // Moves past the character after the backslash before branching, so every path below starts
    // after it.
    ++m_pos;
    if (c == '\'') {
        RtfToken token = RtfToken::of(RtfToken::Type::HexByte);
        int value = 0;
        int digits = 0;
        // Reads at most two hex digits. "\'4g" gives the byte 0x04 and leaves "g" as text.
        while (digits < 2 && m_pos < m_input.size() && hexDigitValue(m_input[m_pos]) >= 0) {
            value = value * 16 + hexDigitValue(m_input[m_pos]);
            ++m_pos;
            ++digits;
        }
        // Returns whatever token follows instead, so the caller never sees an empty escape.
        if (digits == 0)
            return next(); // "\'" without digits: nothing to decode
        token.byte = static_cast<unsigned char>(value);
        return token;
    }
    RtfToken token = RtfToken::of(RtfToken::Type::ControlSymbol);
    // A backslash before a line break is an old spelling of \par.
    token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return token;
}

// The name is letters only; a parameter may follow directly, for example "fs" and 24 in "\fs24".
RtfToken RtfTokenizer::readControlWord()
{
    const qsizetype size = m_input.size();
    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(m_input[m_pos]))
        ++m_pos;
    RtfToken token = RtfToken::of(RtfToken::Type::ControlWord);
    token.data = m_input.sliced(start, m_pos - start);

    bool negative = false;
    // A minus counts as a sign only when a digit follows it. In "\li-x" the "-" is left to be read
    // as text.
    if (m_pos + 1 < size && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(m_input[m_pos])) {
        qint64 value = 0;
        while (m_pos < size && isDigit(m_input[m_pos])) {
            // Digits beyond the limit are still consumed but no longer added. "\fs99999999999"
            // therefore ends as MaxParameter, and the 64-bit value never overflows on the way.
            if (value < MaxParameter)
                value = value * 10 + (m_input[m_pos] - '0');
            ++m_pos;
        }
        value = qMin<qint64>(value, MaxParameter);
        token.param = static_cast<int>(negative ? -value : value);
        token.hasParam = true;
    }
    // Only one space is consumed; any further spaces become text.
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the control word

    // \bin is returned as a Binary token in place of the control word. A missing or negative
    // parameter gives zero bytes, and a length past the end is cut to what remains, so "\bin10
    // abc" at the end of the input yields "abc".
    if (token.data == "bin") {
        const qsizetype length = token.hasParam ? qMax(0, token.param) : 0;
        const qsizetype available = qMin<qsizetype>(length, size - m_pos);
        RtfToken binary = RtfToken::of(RtfToken::Type::Binary);
        binary.data = m_input.sliced(m_pos, available);
        m_pos += available;
        return binary;
    }
    return token;
}
