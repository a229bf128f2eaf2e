// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the page reader as a page file, on a normal page
// surface and on degenerate ones, and dumps the result as JSON.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QJsonDocument>
#include <QtGlobal>

#include "output/pagejson.h"
#include "storage/inifile.h"
#include "storage/pagereader.h"

// Names with a NUL make Qt's file functions warn; the warnings would drown the fuzzer's output.
static void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini;
    ini.parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));

    static const PageMetrics Surfaces[] = {{674, 500, 74}, {1, 1, 1}, {0, 0, 0}, {100000, 80000, 5000}};
    for (const PageMetrics &metrics : Surfaces) {
        PageReadContext context;
        context.metrics = metrics;
        context.resolver.setProjectFolder(QStringLiteral("/nonexistent-mavo-fuzz-album"));
        const PageRecord page = PageReader(context).read(ini);
        const QByteArray json = QJsonDocument(pageToJson(page)).toJson(QJsonDocument::Compact);
        if (json.isEmpty())
            __builtin_trap();
    }
    return 0;
}
