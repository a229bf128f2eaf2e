// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

/**
 * A new e-mail as an album may ask for one: recipients, subject and body,
 * nothing more. Every mail address of an album (e-mail links, addresses
 * clicked in rich text and in web pages) is read through fromText, so that
 * fields such as "attach", "cc" or "bcc" can never reach the mail program:
 * an "attach" field would let a click attach any of the reader's files.
 */
struct MailAddress {
    QString to;      ///< the recipients, as written ("a@b.org" or "a@b.org,c@d.org")
    QString subject;
    QString body;

    /** Reads "mailto:" addresses and the bare addresses of e-mail links ("a@b.org?subject=Hi"). */
    static MailAddress fromText(const QString &text);

    /** The "mailto:" address of just these fields, every character that needs it encoded. */
    QUrl toUrl() const;

    friend bool operator==(const MailAddress &, const MailAddress &) = default;
};
