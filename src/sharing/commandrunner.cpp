// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/commandrunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

// Looks the program up on the search path and returns a default ToolResult (not started, exit code
// -1) when it is not found or does not start. It waits at most RunTimeoutMs (15000 ms). A tool
// that overruns is killed and waited for, and comes back as started but with exit code -1 and no
// output.
ToolResult ProcessCommandRunner::run(const ToolCommand &command)
{
    ToolResult result;
    const QString program = QStandardPaths::findExecutable(command.program);
    if (program.isEmpty())
        return result;
    QProcess process;
    // Keeps stderr apart, so only the tool's standard output lands in result.output.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, command.arguments);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    if (!process.waitForFinished(RunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash is reported as -1, so succeeded() is false although started is true.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
}

// A program that is not found calls finished synchronously, before start() returns.
void ProcessCommandRunner::start(const ToolCommand &command, std::function<void(const ToolResult &)> finished)
{
    const QString program = QStandardPaths::findExecutable(command.program);
    if (program.isEmpty()) {
        finished(ToolResult{});
        return;
    }
    // The process deletes itself when it ends. Ending the viewer ends only the
    // launcher script: the composer it started is a process of its own and stays open.
    auto *process = new QProcess(QCoreApplication::instance());
    // The tool's stderr goes straight to the viewer's own stderr; only stdout is collected for the
    // result.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only FailedToStart is handled here, because no finished signal follows it. Other errors are
    // left to the finished handler. Each handler deletes the process after calling finished.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finished](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        finished(ToolResult{});
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus status) {
                         ToolResult result;
                         result.started = true;
                         // A crash is reported as -1, the same as in run().
                         result.exitCode = status == QProcess::NormalExit ? exitCode : -1;
                         result.output = QString::fromLocal8Bit(process->readAllStandardOutput());
                         finished(result);
                         process->deleteLater();
                     });
    process->start(program, command.arguments);
}

// Uses the same lookup as run() and start(), so true means they will find the program.
bool ProcessCommandRunner::isAvailable(const QString &program) const
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}
