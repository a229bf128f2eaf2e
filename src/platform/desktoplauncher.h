// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "navigation/launcher.h"

/**
 * The launcher of the running desktop: QDesktopServices (xdg-open) for web
 * addresses and files, xdg-email for e-mail, QProcess for programs.
 * Programs get an argument list and never pass through a shell.
 */
class DesktopLauncher : public Launcher
{
public:
    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
    /** Starts the program detached, in its own folder, as programs on album media expect. */
    bool startProgram(const QString &program, const QStringList &arguments) override;
    /** xdg-email with a mailto address; the desktop's mailto handler when xdg-email is missing or fails. */
    bool composeMail(const QString &address, const QString &subject) override;
};
