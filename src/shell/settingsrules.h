// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

/** The checks applied to single settings when they are read. */
namespace SettingsRules {

/** Limits a value to [low, high]; when the range is empty, @p low wins (no undefined clamp). */
int clampTo(int value, int low, int high);

/** The image window's folder pane: −1 (hidden) or 10 … 400, anything else 170. */
int checkedFolderWidth(int width);

/** A stored quality below 5 is not a usable JPEG quality: 85 instead. */
int checkedJpegQuality(int quality);

/** What decides whether the remembered shelf may be offered again. */
struct ShelfContext
{
    std::function<bool(const QString &)> fileExists;
    bool executableOnRemovableMedia = false;
    bool cdShelfExists = false;
};

/**
 * The remembered shelf, or empty when it is gone, is the CD shelf, or a CD
 * shelf is in use (a CD must not be remembered as the user's own shelf).
 */
QString checkedLastShelf(const QString &shelf, const ShelfContext &context);

/** The stored photo-corner style, or "Standard Corner" when no such corner file exists. */
QString checkedCornerName(const QString &name, const std::function<bool(const QString &)> &cornerExists);

/** The media-format list as the viewer stores it: "*." + extension + ";" for each. */
QString mediaFormatList(const QStringList &extensions);

} // namespace SettingsRules
