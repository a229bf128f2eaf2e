// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktoplauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "navigation/launchpolicy.h"

bool DesktopLauncher::openUrl(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::openFile(const QString &path)
{
    // Windows programs are refused before they get here; this keeps the promise for any other caller.
    if (path.isEmpty() || LaunchPolicy::isWindowsProgramName(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    const QFileInfo info(program);
    if (!info.isFile() || LaunchPolicy::isWindowsProgramName(program))
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

bool DesktopLauncher::composeMail(const QString &address, const QString &subject)
{
    const QUrl url = mailtoUrl(address, subject);
    // One argument that starts with "mailto:", so nothing from the album can read as an option.
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty() && QProcess::startDetached(xdgEmail, {url.toString(QUrl::FullyEncoded)}))
        return true;
    return QDesktopServices::openUrl(url);
}
