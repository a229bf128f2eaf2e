// SPDX-License-Identifier: GPL-3.0-or-later
// The program's front: it answers the commands that only read an album's
// text itself and hands every other command line, the window's among them,
// to the viewer module. Starting a process costs mostly the loading of its
// shared libraries, and the widget, printing and multimedia libraries are
// many: a search of a long album must not wait for them.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "app/headlessrun.h"
#include "app/viewermodule.h"
#include "base/optionalmodule.h"
#include "output/findcommand.h"
#include "platform/terminationwatch.h"
#include "shell/commandline.h"
#include "storage/unpackfolders.h"

namespace {

int runFind(int argc, char **argv, const CommandLine &command)
{
    // Made first, so that it is the last to go: a termination signal ends
    // the process only after the search has cleaned up.
    TerminationWatch termination;
    UnpackFolders::removeStale(QDir::tempPath());
    HeadlessRun::quietToolkitMessages();
    // Rich text is read into text documents, which need no display and no
    // fonts for their plain text: the core application is enough.
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Branot"));
    QCoreApplication::setApplicationName(QStringLiteral("Mavo Album"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MAVO_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return int(FindCommand(out, err).run(command.album, command.findText, command.matchCase));
}

int runViewer(int argc, char **argv)
{
    QString error;
    const auto run = reinterpret_cast<RunViewer>(
        OptionalModule::resolve(QString::fromLatin1(ViewerModuleName), RunViewerSymbol, &error));
    if (!run) {
        QTextStream(stderr) << "mavoview: the viewer module cannot be loaded: " << error << '\n';
        return int(CommandLine::ExitStatus::NothingShown);
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(HeadlessRun::arguments(argc, argv));
    switch (command.mode) {
    case CommandLine::Mode::Usage:
        QTextStream(stderr) << "mavoview: " << command.error << '\n'
                            << CommandLine::usageText() << "Try 'mavoview --help' for more information.\n";
        return int(CommandLine::ExitStatus::UsageError);
    case CommandLine::Mode::Help:
        QTextStream(stdout) << CommandLine::helpText();
        return int(CommandLine::ExitStatus::Done);
    case CommandLine::Mode::Version:
        QTextStream(stdout) << CommandLine::versionText(QStringLiteral(MAVO_VERSION));
        return int(CommandLine::ExitStatus::Done);
    case CommandLine::Mode::Find:
        return runFind(argc, argv, command);
    default:
        return runViewer(argc, argv);
    }
}
