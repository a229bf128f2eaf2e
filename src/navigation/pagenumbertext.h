// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** Texts of the page-number box, the window caption and the status line. */
namespace PageNumberText {

/** Value the box gives for a text that is not a page number. */
constexpr int Invalid = -111;

/** "cover" is 0; otherwise "page" is dropped (any case) and the rest read as a number. */
int parseBoxText(const QString &text);
/** "Cover" for the cover, else "Page N". */
QString boxText(int pageIndex);

/**
 * The window caption: the prefix, the album file's name without folder and
 * extension, ", " and the page's display name.
 */
QString caption(const QString &prefix, const QString &albumFile, const QString &pageDisplayName);

/** The status text: " Page 3 of 14: \"Rome\"" with a title, " Page 3 of 14" without. */
QString status(const QString &defaultName, int pageCount, const QString &title);

} // namespace PageNumberText
