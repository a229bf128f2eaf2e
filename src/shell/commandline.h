// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

/** What the program was asked to do on its command line. */
struct CommandLine {
    enum class Mode { Window, Dump, Render, Find, ExportPdf, Usage, Help, Version, Check, ExportWeb };

    /** Exit statuses of the program. */
    enum class ExitStatus { Done = 0, NothingShown = 1, UsageError = 2 };

    Mode mode = Mode::Window;
    QString album;         ///< --dump/--render/--find/--export-pdf/--check/--export-web album, or the window's first argument
    QSize pageSize{800, 600};
    int page = 0;
    QString output;        ///< --render picture, --export-pdf file, --export-web folder
    QString findText;       ///< --find: the text searched for
    bool matchCase = false; ///< --find: letter case must match
    bool json = false;      ///< --check: findings as JSON
    int pageFrom = -1;     ///< --export-pdf --pages FROM-TO; -1 for the whole album
    int pageTo = -1;
    QString error;         ///< why the arguments are unusable (Mode::Usage)
    /** Toolkit options (-platform X, -style X, ...) left for the application object. */
    QStringList toolkitOptions;

    /** Parses the arguments after the program name. */
    static CommandLine parse(const QStringList &arguments);
    /** The short usage lines, shown with a usage error. */
    static QString usageText();
    /** The full help: usage, what each form does and the exit statuses. */
    static QString helpText();
    /** "mavoview VERSION" */
    static QString versionText(const QString &version);
};
