// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QTextDocument;

/**
 * Longest run of characters without a place to break a line that text
 * layout is given. Laying out a run costs time in proportion to its length
 * for every line it fills, so one unbroken word of a megabyte would take
 * minutes; a run of this length still fills a line of any page.
 */
constexpr int MaxUnbrokenRun = 200;

/** The zero-width space put into over-long words; never part of the text a reader copies or finds. */
constexpr char16_t WordBreakCharacter = u'\u200B';

/**
 * Puts a zero-width space after every MaxUnbrokenRun characters of each run
 * that has no line-break opportunity, so that layout time stays in
 * proportion to the text. Returns the number of spaces inserted.
 */
int breakLongWords(QTextDocument *document, int maxRun = MaxUnbrokenRun);

/** Length of the longest run of @p text without a line-break opportunity. */
int longestUnbrokenRun(QStringView text);
