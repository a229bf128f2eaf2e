// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QUrl;

/**
 * Hands addresses, files, programs and e-mails to the desktop. An interface
 * so that click handling can be tested with a launcher that only records.
 * Each call returns false when the desktop refused or could not start it.
 */
class Launcher
{
public:
    virtual ~Launcher() = default;

    /** Opens a web address in the reader's browser. */
    virtual bool openUrl(const QUrl &url) = 0;
    /** Opens a local file with the application the desktop associates with it. */
    virtual bool openFile(const QString &path) = 0;
    /** Starts a program directly with the given arguments; no shell is involved. */
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    /** Opens a new message to @p address in the reader's mail program; no other field can be passed. */
    virtual bool composeMail(const QString &address, const QString &subject, const QString &body) = 0;
};

/** "mailto:" + the address, with the subject and body as its only fields; every character that needs it encoded. */
QUrl mailtoUrl(const QString &address, const QString &subject, const QString &body = {});
