// SPDX-License-Identifier: GPL-3.0-or-later
#include "find/findhit.h"

namespace {

// The opening brace of the key that ends an entry, or -1.
qsizetype keyStart(const QString &entry)
{
    // An entry counts as keyed only when its last character closes a brace; the key then starts at
    // the last "{", so "Page 3: a{b}c{3}" gives the position of "{3}".
    if (!entry.endsWith(u'}'))
        return -1;
    return entry.lastIndexOf(u'{');
}

} // namespace

QString FindHit::entry() const
{
    const QString page = QString::number(pageIndex);
    // With pageIndex 3 and context "foo" this gives "Page 3: foo{3}". The number appears twice:
    // once for the reader, and once as the key that entryPage() parses.
    return QLatin1String("Page ") + page + QLatin1String(": ") + context + u'{' + page + u'}';
}

QString FindHit::entryDisplayText(const QString &entry)
{
    const qsizetype open = keyStart(entry);
    return open < 0 ? entry : entry.left(open);
}

std::optional<int> FindHit::entryPage(const QString &entry)
{
    const qsizetype open = keyStart(entry);
    if (open < 0)
        return std::nullopt;
    // Takes what lies between the braces. For "x{12}", size 5 and open 1 give mid(2, 2), which is
    // "12"; "{}" gives an empty key, which fails toInt.
    const QStringView key = QStringView(entry).mid(open + 1, entry.size() - open - 2);
    bool ok = false;
    const int page = key.toInt(&ok);
    if (!ok || page < 0)
        return std::nullopt;
    return page;
}

QString FindHit::fieldName(Field field)
{
    switch (field) {
    case Field::PageTitle: return QStringLiteral("title");
    case Field::Caption: return QStringLiteral("caption");
    case Field::RichText: return QStringLiteral("richText");
    case Field::FileName: return QStringLiteral("fileName");
    }
    // Reached only for a value outside the four enumerators, which yields an empty name.
    return {};
}
