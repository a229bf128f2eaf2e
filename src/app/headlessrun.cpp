// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headlessrun.h"

#include <cstdio>

#include <QtGlobal>

namespace {

// Installed in place of the toolkit's own handler, so debug, info and warning messages vanish;
// only critical and fatal ones reach standard error, one line each.
void quietMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

namespace HeadlessRun {

QStringList arguments(int argc, char **argv)
{
    QStringList args;
    // Index 1 skips the program's own name: an argc of 3 yields argv[1] and argv[2].
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

void quietToolkitMessages()
{
    if (qEnvironmentVariableIsEmpty("MAVO_DEBUG"))
        qInstallMessageHandler(quietMessageHandler);
}

} // namespace HeadlessRun
