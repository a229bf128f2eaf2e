// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct AlbumRecord;

/** The texts of the album information dialog, built from the album record. */
namespace AlbumInfoText {

/**
 * "Page N of album with M pages (+ cover)", or on the cover "Cover of album
 * with M pages", M being the page-list entries after the cover.
 */
QString currentPage(int currentPage, int pageListCount);

/**
 * The items of a comma text as the editor stores lists: items separated by
 * commas or blanks, an item in double quotes keeps its blanks and commas,
 * and "" inside quotes is one quote.
 */
QStringList commaTextItems(const QString &text);

/**
 * The address the web-page button opens: empty for an empty address;
 * "http://" put in front unless the address names "http" anywhere. Empty
 * too when the result is not a web address (http or https with a host).
 */
QString webAddress(const QString &stored);

/** The album's permissions, one "Enabled" or "Disabled" line each, as the security button shows them. */
QString securitySettings(const AlbumRecord &record);

} // namespace AlbumInfoText
