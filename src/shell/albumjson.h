// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>

class AlbumDocument;
struct TMavoPageBackground;
class FileResolver;
struct PageMetrics;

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
QJsonObject background(const TMavoPageBackground &bg, const FileResolver &resolver);

} // namespace AlbumJson
