// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the INI reader used for album, page and shelf files,
// then reads every section and key back in each of the typed ways.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "storage/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    ini.parse(bytes);
    for (const QString &section : ini.sectionNames()) {
        for (const IniFile::Entry &entry : ini.entries(section)) {
            (void)ini.readString(section, entry.key, QStringLiteral("ERR"));
            (void)ini.readInteger(section, entry.key, -1);
            (void)ini.readBool(section, entry.key, false);
            (void)ini.readColor(section, entry.key, VclColor());
            (void)ini.hasKey(section.toUpper(), entry.key.toLower());
        }
    }
    (void)ini.readString(QStringLiteral("General"), QStringLiteral("AlbumVersion"), QStringLiteral("ERR"));
    return 0;
}
