// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "sharing/commandrunner.h"
#include "sharing/mailmessage.h"

class MessageService;

/**
 * Hands a new e-mail to the desktop's mail composer through xdg-email
 * (SendMailMessage). The composer opens without a recipient; the reader
 * addresses and sends the message. A missing or refusing mail program is
 * told to the reader, when the launcher reports it.
 */
class MailSender : public QObject
{
    Q_OBJECT
public:
    MailSender(CommandRunner &runner, MessageService &messages, QObject *parent = nullptr);

    void setMessageService(MessageService &messages) { m_messages = &messages; }

    /** The xdg-email command for @p message; attachments as absolute paths, a body ended by a line break. */
    static ToolCommand command(const MailMessage &message);

    /**
     * Opens the composer. False (after a message) when it cannot even start:
     * no launcher, or an attached file that does not exist.
     */
    bool send(const MailMessage &message);

    /** Said when the desktop has no mail program to take the message. */
    static QString noMailProgramText();
    /** Said when the mail program refused the message for another reason. */
    static QString mailFailedText();

Q_SIGNALS:
    /** The launcher ended; @p handedOver is false when the reader was told it failed. */
    void finished(bool handedOver);

private:
    void launcherEnded(const ToolResult &result);

    CommandRunner &m_runner;
    MessageService *m_messages;
};
