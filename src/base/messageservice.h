// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

/** The kind of a message box, which decides its icon and its prefix in headless output. */
enum class MessageKind { Warning, Information, Confirmation, Error };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

enum class MessageAnswer { Ok, Cancel, Yes, No };

/**
 * Every message the viewer shows goes through this service, so that tests
 * and the headless modes can capture messages instead of opening boxes.
 */
class MessageService
{
public:
    virtual ~MessageService() = default;

    virtual MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) = 0;

    void warning(const QString &text) { show(MessageKind::Warning, text, MessageButtons::Ok); }
    void information(const QString &text) { show(MessageKind::Information, text, MessageButtons::Ok); }
    void error(const QString &text) { show(MessageKind::Error, text, MessageButtons::Ok); }
    /** Yes/No question; true for Yes. */
    bool ask(MessageKind kind, const QString &text)
    {
        return show(kind, text, MessageButtons::YesNo) == MessageAnswer::Yes;
    }

    static QString kindName(MessageKind kind);
};

/** Writes "kind: text" lines (line breaks as "\n") and answers as a reader who goes on. */
class StreamMessageService : public MessageService
{
public:
    explicit StreamMessageService(QTextStream &out) : m_out(out) {}
    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;

private:
    QTextStream &m_out;
};

/** Remembers every message; answers from a queue of scripted answers, else as a reader who goes on. */
class RecordingMessageService : public MessageService
{
public:
    struct Message {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
    };

    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;

    void queueAnswer(MessageAnswer answer) { m_answers.append(answer); }
    const QVector<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); m_answers.clear(); }

private:
    QVector<Message> m_messages;
    QVector<MessageAnswer> m_answers;
};

/** The answer that continues an operation for a set of buttons. */
MessageAnswer goOnAnswer(MessageButtons buttons);
