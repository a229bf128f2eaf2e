// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>

class AlbumDocument;
struct PageBackground;
class FileResolver;
struct PageMetrics;
struct PageReadContext;

/** JSON views of an open album for the command-line inspection. */
namespace AlbumJson {

/** The album record: file paths as resolved, colours as "#RRGGBB". */
QJsonObject album(const AlbumDocument &document);
/**
 * One entry per page in order (the back cover last when the album has one),
 * each with its page settings and objects as read for a page surface of
 * @p metrics.
 */
QJsonArray pages(const AlbumDocument &document, const PageMetrics &metrics);
/** The number of entries pages() lists. */
int pageCount(const AlbumDocument &document);
/** Entry @p index of pages(), read with @p context (the document's page-read context). */
QJsonObject page(const AlbumDocument &document, PageReadContext &context, int index);
QJsonObject background(const PageBackground &bg, const FileResolver &resolver);

} // namespace AlbumJson
