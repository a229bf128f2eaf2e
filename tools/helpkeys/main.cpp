// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the help's keys page from the command table: helpkeys OUTPUT.html
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include "shell/keyboardshortcutspage.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: helpkeys OUTPUT.html\n";
        return 2;
    }
    // QSaveFile replaces the target only when commit succeeds, so a failed run leaves any earlier
    // page untouched; a failed open skips the write and commit.
    QSaveFile file(args.at(1));
    if (!file.open(QIODevice::WriteOnly) || file.write(KeyboardShortcutsPage::html().toUtf8()) < 0 || !file.commit()) {
        QTextStream(stderr) << "helpkeys: cannot write " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
