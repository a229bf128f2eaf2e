// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/pagenumbertext.h"

#include <QFileInfo>

#include "base/profilevalue.h"

namespace PageNumberText {

int parseBoxText(const QString &text)
{
    // Upper-casing first lets both the cover word and the removed "PAGE" match in any case. "page
    // 12" becomes " 12", trims to "12" and gives 12; "Pg 3" keeps its letters, fails to parse and
    // gives Invalid.
    const QString upper = text.toUpper();
    if (upper.trimmed() == u"COVER")
        return 0;
    QString rest = upper;
    rest.remove(QStringLiteral("PAGE"));
    rest = rest.trimmed();
    bool ok = false;
    const int n = rest.toInt(&ok);
    return ok ? n : Invalid;
}

QString boxText(int pageIndex)
{
    // Index 0 is always shown as the cover; every other index, negatives included, is printed as
    // "Page N".
    return pageIndex == 0 ? QStringLiteral("Cover") : QStringLiteral("Page %1").arg(pageIndex);
}

QString caption(const QString &prefix, const QString &albumFile, const QString &pageDisplayName)
{
    return prefix + QFileInfo(albumFile).completeBaseName() + QStringLiteral(", ") + pageDisplayName;
}

QString status(const QString &defaultName, int pageCount, const QString &title)
{
    if (title.isEmpty())
        return QStringLiteral(" %1 of %2").arg(defaultName).arg(pageCount);
    return QStringLiteral(" %1 of %2: \"%3\"").arg(defaultName).arg(pageCount).arg(title);
}

} // namespace PageNumberText
