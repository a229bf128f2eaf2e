// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settingsrules.h"

#include "shell/settings.h"

namespace SettingsRules {

int clampTo(int value, int low, int high)
{
    // Because qMin is applied before qMax, low wins when low is greater than high: clampTo(5, 100,
    // 50) gives 100.
    return qMax(low, qMin(value, high));
}

int checkedFolderWidth(int width)
{
    if (width == -1 || (width >= 10 && width <= 400))
        return width;
    return 170;
}

int checkedJpegQuality(int quality)
{
    // A quality of 4 gives 85; 5 and every higher value, even above 100, pass unchanged.
    return quality < 5 ? 85 : quality;
}

QString checkedLastShelf(const QString &shelf, const ShelfContext &context)
{
    if (shelf.isEmpty())
        return shelf;
    // The CD shelf file itself is dropped before any of the context checks run.
    if (shelf.contains(QLatin1String("cdshelf.shelf"), Qt::CaseInsensitive))
        return {};
    if (context.executableOnRemovableMedia || context.cdShelfExists)
        return {};
    // An unset fileExists skips the existence check, so the name is kept.
    if (context.fileExists && !context.fileExists(shelf))
        return {};
    return shelf;
}

QString checkedCornerName(const QString &name, const std::function<bool(const QString &)> &cornerExists)
{
    if (name.isEmpty())
        return Settings::standardCornerName();
    // An unset cornerExists accepts any non-empty name.
    if (cornerExists && !cornerExists(name))
        return Settings::standardCornerName();
    return name;
}

QString mediaFormatList(const QStringList &extensions)
{
    QString list;
    for (const QString &ext : extensions) {
        QString e = ext.trimmed();
        // Strips every leading '*' and '.', so "*.mp3", ".mp3" and "mp3" all give "*.mp3;"; an
        // entry that still contains ';' is skipped.
        while (e.startsWith(u'*') || e.startsWith(u'.'))
            e.remove(0, 1);
        if (!e.isEmpty() && !e.contains(u';'))
            list += QStringLiteral("*.") + e + u';';
    }
    return list;
}

} // namespace SettingsRules
