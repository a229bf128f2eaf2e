// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

/**
 * The text encodings shared by album files, page files and the settings
 * store: "True"/"False" booleans, decimal integers and tilde-quoted texts.
 */
namespace ProfileValue {

/** Integer as the old runtime parsed it: optional blanks and sign, decimal or "$"/"0x" hex, nothing after. */
std::optional<int> parseInt(const QString &text);
int toInt(const QString &text, int defaultValue);

/** "TRUE"/"FALSE" in any letter case; anything else gives @p defaultValue. */
bool toBool(const QString &text, bool defaultValue);
/** Strict form: only "TRUE"/"FALSE" (any case) are values, anything else is nullopt. */
std::optional<bool> parseBool(const QString &text);
QString fromBool(bool value);

/** Removes one leading and one trailing "~" when present. */
QString tildeUnquote(const QString &text);
/** Wraps a non-empty value in "~" so that its outer blanks survive. */
QString tildeQuote(const QString &text);

/** Decimal number with "." or "," as the separator; nullopt when not a number. */
std::optional<double> parseDecimal(const QString &text);

} // namespace ProfileValue
