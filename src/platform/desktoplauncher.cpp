// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktoplauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "base/messageservice.h"
#include "navigation/launchpolicy.h"
#include "navigation/linkdispatcher.h"

DesktopLauncher::DesktopLauncher(QObject *parent)
    : QObject(parent)
{
}

DesktopLauncher::~DesktopLauncher()
{
    // Deleting a QProcess kills its program, and an opener may run the document's program in
    // its own foreground: a document still open when the viewer closes stays open.
    const QList<QProcess *> openers = findChildren<QProcess *>(Qt::FindDirectChildrenOnly);
    for (QProcess *process : openers) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->disconnect(this);
        process->setParent(nullptr);
    }
}

bool DesktopLauncher::openUrl(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

QString DesktopLauncher::openFailedText(const QString &path)
{
    return LinkDispatcher::openErrorText() + QStringLiteral("\r\n\r\nThe desktop could not open the file, ") + path
        + QStringLiteral(": no program is set up for files of its kind, or that program failed to start.");
}

bool DesktopLauncher::openFile(const QString &path)
{
    // Windows programs are refused before they get here; this keeps the promise for any other caller.
    if (path.isEmpty() || LaunchPolicy::isWindowsProgramName(path))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QUrl url = QUrl::fromLocalFile(absolute);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto *process = new QProcess(this);
    process->setProgram(opener);
    // A "file:" address, so that no file name can read as an option of the opener.
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process, absolute](int exitCode, QProcess::ExitStatus status) {
        openerEnded(process, absolute, status == QProcess::NormalExit && exitCode == 0);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, absolute](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            openerEnded(process, absolute, false);
    });
    process->start();
    return true;
}

void DesktopLauncher::openerEnded(QProcess *process, const QString &path, bool opened)
{
    process->disconnect(this);
    process->deleteLater();
    if (!opened && m_messages)
        m_messages->warning(openFailedText(path));
    Q_EMIT openerFinished(path, opened);
}

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    const QFileInfo info(program);
    if (!info.isFile() || LaunchPolicy::isWindowsProgramName(program))
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

bool DesktopLauncher::composeMail(const QString &address, const QString &subject, const QString &body)
{
    const QUrl url = mailtoUrl(address, subject, body);
    // One argument that starts with "mailto:", so nothing from the album can read as an option.
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty() && QProcess::startDetached(xdgEmail, {url.toString(QUrl::FullyEncoded)}))
        return true;
    return QDesktopServices::openUrl(url);
}
