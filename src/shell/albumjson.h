// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>

class AlbumDocument;
struct TMavoPageBackground;
class FileResolver;

/** JSON views of an open album for the command-line inspection. */
namespace AlbumJson {

/** The album record: file paths as resolved, colours as "#RRGGBB". */
QJsonObject album(const AlbumDocument &document);
/** One entry per page in order (the back cover last when the album has one), without objects. */
QJsonArray pages(const AlbumDocument &document);
QJsonObject background(const TMavoPageBackground &bg, const FileResolver &resolver);

} // namespace AlbumJson
