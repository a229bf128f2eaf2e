// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settings.h"


void Settings::resetHeadingGroup()
{
    const Settings defaults;
    autoAddHeading = defaults.autoAddHeading;
    defHeadingObject = defaults.defHeadingObject;
    autoAddUpperText = defaults.autoAddUpperText;
    autoAddLowerText = defaults.autoAddLowerText;
}

void Settings::addRecentAlbum(const QString &path)
{
    if (path.isEmpty())
        return;
    removeRecentAlbum(path);
    recentAlbums.append(path);
}

void Settings::removeRecentAlbum(const QString &path)
{
    recentAlbums.removeIf([&path](const QString &entry) {
        return entry.compare(path, Qt::CaseInsensitive) == 0;
    });
}

QString Settings::recentAlbum(int n) const
{
    if (n < 1 || n > recentAlbums.size())
        return {};
    return recentAlbums.at(recentAlbums.size() - n);
}

TextStyleSetting Settings::linkStyleDefault()
{
    TextStyleSetting style;
    style.color = VclColor::Navy;
    return style;
}

std::array<bool, Settings::WarningCount> Settings::allTrue()
{
    std::array<bool, WarningCount> flags{};
    flags.fill(true);
    return flags;
}
