// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>

struct BorderRecord;
struct ObjectRecord;
struct PageRecord;
struct PageSettings;
struct ShadowRecord;
struct FontRecord;
struct AlbumLink;
struct PageBackground;

/**
 * A page as JSON for dumps and comparisons: {"settings": {…}, "objects": […]}
 * with the values as the page reader produced them (pixels, scaled font
 * sizes, resolved file names), colours as "#RRGGBB".
 */
QJsonObject pageToJson(const PageRecord &page);

QJsonObject pageSettingsToJson(const PageSettings &settings);
QJsonObject objectToJson(const ObjectRecord &object);
QJsonObject backgroundToJson(const PageBackground &background);
QJsonObject fontRecordToJson(const FontRecord &style);
QJsonObject borderToJson(const BorderRecord &border);
QJsonObject shadowToJson(const ShadowRecord &shadow);
QJsonObject linkToJson(const AlbumLink &link);
