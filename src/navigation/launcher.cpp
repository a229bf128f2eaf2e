// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/launcher.h"

#include <QUrl>
#include <QUrlQuery>

QUrl mailtoUrl(const QString &address, const QString &subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    if (!subject.isEmpty()) {
        QUrlQuery query;
        // QUrlQuery leaves "+" and "&" alone in values; mail programs read them as space and separator.
        QString value = subject;
        value.replace(u'%', QStringLiteral("%25")).replace(u'&', QStringLiteral("%26"))
            .replace(u'+', QStringLiteral("%2B")).replace(u'#', QStringLiteral("%23"));
        query.addQueryItem(QStringLiteral("subject"), value);
        url.setQuery(query);
    }
    return url;
}
