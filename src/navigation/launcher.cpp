// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/launcher.h"

#include <QUrl>

#include "navigation/mailaddress.h"

QUrl mailtoUrl(const QString &address, const QString &subject, const QString &body)
{
    // Building the address and encoding its fields are left to MailAddress::toUrl.
    return MailAddress{address, subject, body}.toUrl();
}
