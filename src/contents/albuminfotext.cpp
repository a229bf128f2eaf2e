// SPDX-License-Identifier: GPL-3.0-or-later
#include "contents/albuminfotext.h"

#include <algorithm>

#include <QUrl>

#include "storage/albumrecord.h"

namespace AlbumInfoText {

// The count leaves out the cover's entry and never goes below 0; for example, 5 page-list entries
// with currentPage 2 give "Page 2 of album with 4 pages (+ cover)".
QString currentPage(int currentPage, int pageListCount)
{
    const int pages = std::max(0, pageListCount - 1);
    // Page 0 and any negative index both read as the cover.
    if (currentPage <= 0)
        return QStringLiteral("Cover of album with %1 pages").arg(pages);
    return QStringLiteral("Page %1 of album with %2 pages (+ cover)").arg(currentPage).arg(pages);
}

QStringList commaTextItems(const QString &text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A blank is any character at or below the space, so tabs, line breaks and control characters
    // separate items too.
    auto skipBlanks = [&] {
        while (i < n && text.at(i).unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // In a quoted item, commas and blanks are kept as they are; a quote that is never closed
        // takes the rest of the text.
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    // A doubled quote inside quotes gives one quote, so "a""b" becomes a"b.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            // An unquoted item ends at a comma or a blank, so `a b,c` gives a, b and c.
            while (i < n && text.at(i) != u',' && text.at(i).unicode() > u' ')
                item += text.at(i++);
        }
        // Empty items are kept: ",x" gives an empty item and then x.
        items.append(item);
        skipBlanks();
        // Blanks around a comma are skipped, so "a , b" gives a and b, and only one comma is taken
        // per item; "a," gives a and an empty item.
        if (i < n && text.at(i) == u',') {
            ++i;
            skipBlanks();
            // A comma at the very end still ends an (empty) item.
            if (i >= n)
                items.append(QString());
        }
    }
    return items;
}

QString webAddress(const QString &stored)
{
    const QString address = stored.trimmed();
    if (address.isEmpty())
        return {};
    const QString withScheme =
        address.toLower().contains(QStringLiteral("http")) ? address : QStringLiteral("http://") + address;
    // The album chooses the address; only web pages may be opened from it, never
    // a local file or a program that merely has "http" somewhere in its name.
    const QUrl url(withScheme, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};
    // The text with the scheme added is returned rather than the parsed URL, so the address keeps
    // its own spelling.
    return withScheme;
}

QString securitySettings(const AlbumRecord &record)
{
    auto state = [](bool enabled) { return enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); };
    // Lines are joined with CR LF, and editing reads "Enabled" when the record is not read-only.
    return QStringLiteral("Album Security Settings:\r\n\r\n")
           + QStringLiteral("Editing of Album:  ") + state(!record.readOnly) + QStringLiteral("\r\n")
           + QStringLiteral("Exporting of Album pages:  ") + state(record.pageExport) + QStringLiteral("\r\n")
           + QStringLiteral("Printing of Album pages:  ") + state(record.pagePrint) + QStringLiteral("\r\n")
           + QStringLiteral("Exporting of Album images:  ") + state(record.objectExport) + QStringLiteral("\r\n")
           + QStringLiteral("Printing of Album images:  ") + state(record.objectPrint) + QStringLiteral("\r\n")
           + QStringLiteral("Copying of Album text:  ") + state(record.textCopying);
}

} // namespace AlbumInfoText
