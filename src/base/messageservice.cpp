// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/messageservice.h"

#include <QTextStream>

QString MessageService::kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Confirmation: return QStringLiteral("confirmation");
    case MessageKind::Error: return QStringLiteral("error");
    }
    // Reached only for a value outside the four kinds.
    return {};
}

// Picks the button that continues: Ok for sets with Ok, Yes for sets with Yes, never Cancel or No.
MessageAnswer goOnAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

MessageAnswer StreamMessageService::show(MessageKind kind, const QString &text, MessageButtons buttons)
{
    QString oneLine = text;
    // CR LF is replaced first so that it becomes one \n, not two; lone LF and CR follow, which
    // keeps each message on one line.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    oneLine.replace(u'\n', QLatin1String("\\n"));
    oneLine.replace(u'\r', QLatin1String("\\n"));
    m_out << kindName(kind) << ": " << oneLine << '\n';
    m_out.flush();
    return goOnAnswer(buttons);
}

MessageAnswer RecordingMessageService::show(MessageKind kind, const QString &text, MessageButtons buttons)
{
    m_messages.append(Message{kind, text, buttons});
    // Queued answers are used in order, one per message whatever its buttons; once the queue is
    // empty, the go-on answer applies.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return goOnAnswer(buttons);
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const Message &m : m_messages)
        out.append(m.text);
    return out;
}
