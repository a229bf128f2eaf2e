// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/viewermodule.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include "app/headlessrun.h"
#include "output/checkcommand.h"
#include "output/dumpcommand.h"
#include "output/findcommand.h"
#include "output/exportpdfcommand.h"
#include "output/rendercommand.h"
#include "output/webexportcommand.h"
#include "page/ui/mediadisplay.h"
#include "platform/librarywarnings.h"
#include "platform/terminationwatch.h"
#include "shell/commandline.h"
#include "shell/ui/mainwindow.h"
#include "storage/unpackfolders.h"

namespace {

bool hasDisplay(const CommandLine &command)
{
    for (const QString &option : command.toolkitOptions) {
        if (option.contains(QLatin1String("platform")) || option.contains(QLatin1String("display")))
            return true; // the caller chose where the window goes
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

extern "C" Q_DECL_EXPORT int mavoRunViewer(int argc, char **argv)
{
    // Made first, so that it is the last to go: a termination signal ends
    // the process only after everything below has cleaned up.
    TerminationWatch termination;
    const CommandLine command = CommandLine::parse(HeadlessRun::arguments(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (command.mode == CommandLine::Mode::Usage) {
        err << "mavoview: " << command.error << '\n' << CommandLine::usageText()
            << "Try 'mavoview --help' for more information.\n";
        return int(CommandLine::ExitStatus::UsageError);
    }
    if (command.mode == CommandLine::Mode::Help) {
        out << CommandLine::helpText();
        return int(CommandLine::ExitStatus::Done);
    }
    if (command.mode == CommandLine::Mode::Version) {
        out << CommandLine::versionText(QStringLiteral(MAVO_VERSION));
        return int(CommandLine::ExitStatus::Done);
    }
    // Unpacked packages of earlier runs that were killed before they could clean up.
    UnpackFolders::removeStale(QDir::tempPath());

    const bool headless = command.mode != CommandLine::Mode::Window;
    if (!headless && !hasDisplay(command)) {
        // The toolkit would abort; say what is missing instead.
        err << "mavoview: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n"
            << "Use --dump or --render to read an album without a display.\n";
        return int(CommandLine::ExitStatus::NothingShown);
    }
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (headless)
        HeadlessRun::quietToolkitMessages();

    routeLibraryWarnings();
    // Qt chooses its media backend when the first player is made.
    MediaDisplay::preferGStreamerBackend();
    // The web engine is loaded later, with the first web page shown; it needs
    // shared graphics contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Branot"));
    QApplication::setApplicationName(QStringLiteral("Mavo Album"));
    QApplication::setApplicationVersion(QStringLiteral(MAVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("mavoview")); // matches the installed desktop entry

    if (command.mode == CommandLine::Mode::Dump)
        return DumpCommand(out, err).run(command.album, command.pageSize);
    if (command.mode == CommandLine::Mode::Find)
        return int(FindCommand(out, err).run(command.album, command.findText, command.matchCase));
    if (command.mode == CommandLine::Mode::Check)
        return int(CheckCommand(out, err).run(command.album, command.json));
    if (command.mode == CommandLine::Mode::ExportWeb)
        return WebExportCommand(err).run(command.album, command.output);
    if (command.mode == CommandLine::Mode::Render)
        return RenderCommand(err).run(command.album, command.page, command.pageSize, command.output);
    if (command.mode == CommandLine::Mode::ExportPdf)
        return ExportPdfCommand(err).run(command.album, command.output, command.pageFrom, command.pageTo,
                                         command.pageSize);

    MainWindow window(command.album);
    window.start();
    return app.exec();
}
