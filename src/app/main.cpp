// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include <QApplication>
#include <QTextStream>

#include "shell/commandline.h"
#include "shell/dumpcommand.h"
#include "page/objects/mmdisplay.h"
#include "shell/mainwindow.h"
#include "shell/rendercommand.h"

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// Headless runs promise one line per viewer message on the error stream;
// toolkit chatter stays out of it unless asked for.
void quietMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(argumentsOf(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (command.mode == CommandLine::Mode::Usage) {
        err << "mavoview: " << command.error << '\n' << CommandLine::usageText();
        return 2;
    }
    if (command.mode == CommandLine::Mode::Help) {
        out << CommandLine::usageText();
        return 0;
    }
    const bool headless = command.mode != CommandLine::Mode::Window;
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (headless && qEnvironmentVariableIsEmpty("MAVO_DEBUG"))
        qInstallMessageHandler(quietMessageHandler);

    // Qt chooses its media backend when the first player is made.
    TMMDisplay::preferGStreamerBackend();
    // The web engine is loaded later, with the first web page shown; it needs
    // shared graphics contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Branot"));
    QApplication::setApplicationName(QStringLiteral("Mavo Album"));
    QApplication::setApplicationVersion(QStringLiteral(MAVO_VERSION));

    if (command.mode == CommandLine::Mode::Dump)
        return DumpCommand(out, err).run(command.album, command.pageSize);
    if (command.mode == CommandLine::Mode::Render)
        return RenderCommand(err).run(command.album, command.page, command.pageSize, command.output);

    TFrmmain window(command.album);
    window.start();
    return app.exec();
}
