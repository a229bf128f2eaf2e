// SPDX-License-Identifier: GPL-3.0-or-later
// Lists an album package held in memory the way opening one does: every entry
// name is checked for a safe unpack path and the data of each entry that
// would be unpacked is decompressed (into memory, never to disk).
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "storage/albumpackage.h"
#include "storage/archivereader.h"
#include "storage/entrypath.h"

namespace {

// Keeps each run short: decompression bombs are the unpacker's business.
constexpr qint64 MaxBytesPerRun = qint64(8) << 20;

void readEntries(const QByteArray &bytes, const PackageListing &listing)
{
    ArchiveReader reader;
    if (!reader.openMemory(bytes))
        return;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    ArchiveEntryInfo info;
    for (const PackageListing::Entry &entry : listing.entries) {
        if (!reader.nextEntry(info) || info.name != entry.storedName)
            return;
        if (entry.relativePath.isEmpty() || entry.kind != ArchiveEntryInfo::Kind::File)
            continue;
        for (qint64 got = 1; got > 0 && total < MaxBytesPerRun; total += got)
            got = reader.readData(buffer.data(), buffer.size());
        if (total >= MaxBytesPerRun)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ArchiveReader reader;
    if (!reader.openMemory(bytes))
        return 0;
    const PackageListing listing = AlbumPackage::list(reader, AlbumPackage::sizeLimit(qint64(size), {}));
    for (const PackageListing::Entry &entry : listing.entries) {
        const QString path = EntryPath::safeRelativePath(entry.storedName);
        if (entry.skip == SkipReason::None && path != entry.relativePath)
            __builtin_trap(); // the listing and the path rule must agree
        if (entry.skip != SkipReason::None && !entry.relativePath.isEmpty())
            __builtin_trap(); // an entry left out has nowhere to go
        if (path.contains(QLatin1String("..")) && path.split(u'/').contains(QLatin1String("..")))
            __builtin_trap(); // a ".." part must never reach the disk
    }
    readEntries(bytes, listing);
    return 0;
}
