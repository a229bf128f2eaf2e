// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the metafile reader and draws whatever loads.
#include "imaging/metafile/metafile.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Deliberately never destroyed: libFuzzer leaves through exit(), after
    // Qt's own globals are gone, so a destructor would crash at the end.
    static QGuiApplication *application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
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
