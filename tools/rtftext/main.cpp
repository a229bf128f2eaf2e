// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the plain text our RTF reader gets out of each file given, one
// file after another, each after a line "==> NAME". Used to compare the
// reader with other converters (tools/rtftext/compare.py).
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

#include "page/objects/rtf/rtfreader.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    for (const QString &path : app.arguments().mid(1)) {
        QFile file(path);
        std::printf("==> %s\n", qPrintable(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        RtfReader reader;
        if (reader.read(file.readAll(), &document))
            std::printf("%s\n", document.toPlainText().toUtf8().constData());
    }
    return 0;
}
