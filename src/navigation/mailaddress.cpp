// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/mailaddress.h"

#include <QUrlQuery>

namespace {

// QUrlQuery leaves "+" and "&" alone in values; mail programs read them as space and separator.
QString encodedValue(const QString &value)
{
    QString encoded = value;
    encoded.replace(u'%', QStringLiteral("%25")).replace(u'&', QStringLiteral("%26"))
        .replace(u'+', QStringLiteral("%2B")).replace(u'#', QStringLiteral("%23"));
    return encoded;
}

} // namespace

MailAddress MailAddress::fromText(const QString &text)
{
    MailAddress mail;
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        rest.remove(0, 7);
    // A fragment is no part of a mail address; mail programs differ in what they make of one.
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype query = rest.indexOf(u'?');
    mail.to = QUrl::fromPercentEncoding(rest.left(query < 0 ? rest.size() : query).toUtf8()).trimmed();
    if (query < 0)
        return mail;
    QStringList recipients;
    if (!mail.to.isEmpty())
        recipients << mail.to;
    bool haveSubject = false, haveBody = false;
    const QUrlQuery fields(rest.mid(query + 1));
    for (const auto &[key, value] : fields.queryItems(QUrl::FullyDecoded)) {
        if (key.compare(QLatin1String("to"), Qt::CaseInsensitive) == 0 && !value.trimmed().isEmpty()) {
            recipients << value.trimmed();
        } else if (!haveSubject && key.compare(QLatin1String("subject"), Qt::CaseInsensitive) == 0) {
            mail.subject = value;
            haveSubject = true;
        } else if (!haveBody && key.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0) {
            mail.body = value;
            haveBody = true;
        }
        // Anything else ("attach", "cc", "bcc", "in-reply-to", …) is dropped.
    }
    mail.to = recipients.join(u',');
    return mail;
}

QUrl MailAddress::toUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to, QUrl::DecodedMode);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), encodedValue(subject));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), encodedValue(body));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}
