// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the metafile reader and draws whatever loads.
#include "imaging/metafile/metafile.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
std::unique_ptr<QGuiApplication> application;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Metafile::detect(bytes);
    if (const auto mf = Metafile::load(bytes)) {
        mf->size();
        mf->toImage(QSize(96, 96));
    }
    return 0;
}
