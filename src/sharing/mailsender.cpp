// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/mailsender.h"

#include "base/messageservice.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// Checked through the runner before each send and then started by this name.
const QString MailTool = QStringLiteral("xdg-email");

// xdg-email's exit codes: 3 a required tool is missing, 4 the desktop has no handler for mail.
constexpr int ToolMissingCode = 3;
constexpr int ActionFailedCode = 4;

} // namespace

// The message service is kept as a pointer so setMessageService can replace it later.
MailSender::MailSender(CommandRunner &runner, MessageService &messages, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
    , m_messages(&messages)
{
}

QString MailSender::noMailProgramText()
{
    return QStringLiteral("No e-mail program is set up on this computer. Choose a default mail program in "
                          "the desktop's settings and try again.");
}

QString MailSender::mailFailedText()
{
    return QStringLiteral("The e-mail could not be handed to your mail program.");
}

ToolCommand MailSender::command(const MailMessage &message)
{
    // --utf8 tells xdg-email that the subject and body arguments are UTF-8 text.
    ToolCommand command{MailTool, {QStringLiteral("--utf8")}};
    if (!message.subject.isEmpty())
        command.arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty()) {
        QString body = message.body;
        // A body without a final line break gets one: "Hi" is passed as "Hi\n".
        if (!body.endsWith(u'\n'))
            body += u'\n';
        command.arguments << QStringLiteral("--body") << body;
    }
    for (const QString &file : message.attachments)
        command.arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    return command;
}

bool MailSender::send(const MailMessage &message)
{
    // Every attachment is checked before anything is started; the first missing one ends the send
    // with a warning naming it.
    for (const QString &file : message.attachments) {
        if (!QFileInfo(file).isFile()) {
            m_messages->warning(QStringLiteral("The file, ") + file + QStringLiteral(", cannot be located."));
            return false;
        }
    }
    if (!m_runner.isAvailable(MailTool)) {
        m_messages->warning(noMailProgramText());
        return false;
    }
    // The launcher can end after this sender is destroyed; the QPointer then turns the callback
    // into a no-op, and finished is not emitted.
    QPointer<MailSender> self(this);
    m_runner.start(command(message), [self](const ToolResult &result) {
        if (self)
            self->launcherEnded(result);
    });
    // True only means the launcher was started; the outcome arrives later through finished.
    return true;
}

void MailSender::launcherEnded(const ToolResult &result)
{
    if (result.succeeded()) {
        Q_EMIT finished(true);
        return;
    }
    // Not started, exit code 3 or exit code 4 all read as "no mail program"; any other failure
    // gets the general text.
    const bool noProgram = !result.started || result.exitCode == ToolMissingCode || result.exitCode == ActionFailedCode;
    m_messages->warning(noProgram ? noMailProgramText() : mailFailedText());
    Q_EMIT finished(false);
}
