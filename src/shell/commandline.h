// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

/** What the program was asked to do on its command line. */
struct CommandLine {
    enum class Mode { Window, Dump, Render, Usage, Help };

    Mode mode = Mode::Window;
    QString album;         ///< --dump/--render album, or the window's first argument
    QSize pageSize{800, 600};
    int page = 0;
    QString output;
    QString error;         ///< why the arguments are unusable (Mode::Usage)

    /** Parses the arguments after the program name. */
    static CommandLine parse(const QStringList &arguments);
    static QString usageText();
};
