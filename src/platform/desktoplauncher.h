// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "navigation/launcher.h"

class MessageService;
class QProcess;

/**
 * The launcher of the running desktop: xdg-open for files, QDesktopServices
 * for web addresses, xdg-email for e-mail, QProcess for programs.
 * Programs get an argument list and never pass through a shell.
 */
class DesktopLauncher : public QObject, public Launcher
{
    Q_OBJECT
public:
    explicit DesktopLauncher(QObject *parent = nullptr);
    ~DesktopLauncher() override;

    /** Where a file that the desktop failed to open is reported; none: not reported. */
    void setMessageService(MessageService *messages) { m_messages = messages; }

    bool openUrl(const QUrl &url) override;
    /**
     * Hands the file to the desktop's opener (xdg-open). The opener reports
     * only when it ends, so a failure (no program for the file, or one that
     * did not start) is told to the reader then, through the message service.
     */
    bool openFile(const QString &path) override;
    /** Starts the program detached, in its own folder, as programs on album media expect. */
    bool startProgram(const QString &program, const QStringList &arguments) override;
    /** xdg-email with a mailto address; the desktop's mailto handler when xdg-email is missing or fails. */
    bool composeMail(const QString &address, const QString &subject, const QString &body) override;

    /** Said when the desktop could not open @p path. */
    static QString openFailedText(const QString &path);

Q_SIGNALS:
    /** The opener for @p path ended; @p opened is false when it failed. */
    void openerFinished(const QString &path, bool opened);

private:
    void openerEnded(QProcess *process, const QString &path, bool opened);

    MessageService *m_messages = nullptr;
};
