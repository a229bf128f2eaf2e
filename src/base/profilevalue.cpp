// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/profilevalue.h"

#include <limits>

namespace ProfileValue {

// Reads optional spaces or tabs, a sign, then decimal digits or hex digits after "$" or "0x"; any
// other character, trailing blanks included, gives nullopt.
std::optional<int> parseInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, or a sign or prefix with no digit after it, is no number.
    if (i >= n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const int digit = QChar(text.at(i)).digitValue();
        int d = -1;
        // The below-128 test keeps out digits of other scripts, which digitValue also reports.
        if (digit >= 0 && digit <= 9 && text.at(i).unicode() < 128)
            d = digit;
        else if (base == 16) {
            const char16_t c = text.at(i).toLower().unicode();
            if (c >= u'a' && c <= u'f')
                d = 10 + (c - u'a');
        }
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        // Hex constants may fill all 32 bits (colours are written that way).
        const qint64 limit = base == 16 ? 0xFFFFFFFFLL : qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
        // Checked after each digit, so value never outgrows qint64; decimal allows one more when
        // negative, so "-2147483648" parses.
        if (value > limit)
            return std::nullopt;
    }
    // Hex above the int range wraps through unsigned: "$FFFFFFFF" gives -1.
    if (base == 16 && !negative)
        return static_cast<int>(static_cast<quint32>(value));
    return static_cast<int>(negative ? -value : value);
}

int toInt(const QString &text, int defaultValue)
{
    return parseInt(text).value_or(defaultValue);
}

std::optional<bool> parseBool(const QString &text)
{
    // Exact words only, in any case: "yes", "1" or padded text give nullopt.
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool toBool(const QString &text, bool defaultValue)
{
    return parseBool(text).value_or(defaultValue);
}

QString fromBool(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString tildeUnquote(const QString &text)
{
    QString out = text;
    // At most one tilde goes from each end, each independently: "~a" gives "a", and "~" gives
    // empty text.
    if (out.startsWith(u'~'))
        out.remove(0, 1);
    if (out.endsWith(u'~'))
        out.chop(1);
    return out;
}

QString tildeQuote(const QString &text)
{
    return text.isEmpty() ? text : u'~' + text + u'~';
}

std::optional<double> parseDecimal(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace ProfileValue
