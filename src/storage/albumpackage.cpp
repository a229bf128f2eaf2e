// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/albumpackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/messageservice.h"
#include "storage/entrypath.h"

namespace {

const QString NoEntriesText = QStringLiteral("You have not selected a valid album file!");
const QString NoAlbumText = QStringLiteral(
    "This is not a valid album file.  It does not contain an Album definition file.");
const QString OpenErrorText = QStringLiteral("Error opening album file");

constexpr qsizetype MaxListedRefusals = 10;
constexpr qint64 ChunkSize = 64 * 1024;

enum class Extraction { Done, Oversized, Failed };

QString refusedText(const QStringList &names)
{
    QString text = QStringLiteral(
        "Some files in this album package were not unpacked, because their names lead "
        "outside the album's folder or they are links or other special files:");
    for (qsizetype i = 0; i < names.size() && i < MaxListedRefusals; ++i)
        text += u'\n' + names.at(i);
    if (names.size() > MaxListedRefusals)
        text += QStringLiteral("\n... and %1 more").arg(names.size() - MaxListedRefusals);
    return text;
}

QString oversizedText(const QString &entryName, qint64 limit)
{
    return QStringLiteral("This album package was not opened: its file \"%1\" would unpack to "
                          "more than %2 MB, far more than the package itself.")
        .arg(entryName)
        .arg(limit / (1024 * 1024));
}

PackageListing::Entry classify(const ArchiveEntryInfo &info)
{
    PackageListing::Entry entry{info.name, {}, info.kind, info.declaredSize};
    const bool writable = info.kind == ArchiveEntryInfo::Kind::File
        || info.kind == ArchiveEntryInfo::Kind::Folder;
    if (writable)
        entry.relativePath = EntryPath::safeRelativePath(info.name);
    if (entry.kind == ArchiveEntryInfo::Kind::File && EntryPath::namesFolder(info.name))
        entry.kind = ArchiveEntryInfo::Kind::Folder;
    return entry;
}

bool isAlbumFile(const PackageListing::Entry &entry)
{
    return entry.kind == ArchiveEntryInfo::Kind::File
        && QFileInfo(entry.relativePath).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) == 0;
}

// Writes the current entry's data; the running total covers the whole package.
Extraction writeEntry(ArchiveReader &reader, ExtractedAlbum &album, const QString &relativePath,
                      qint64 limit, qint64 &total, QString *error)
{
    const QString parent = QFileInfo(relativePath).path();
    if (parent != QLatin1String(".") && !album.makeFolders(parent)) {
        *error = QStringLiteral("Cannot make the folder %1").arg(parent);
        return Extraction::Failed;
    }
    album.recordFile(relativePath);
    QFile out(album.folder() + u'/' + relativePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = out.errorString();
        return Extraction::Failed;
    }
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = reader.readData(buffer.data(), buffer.size());
        if (got < 0) {
            *error = reader.errorString();
            return Extraction::Failed;
        }
        if (got == 0)
            return Extraction::Done;
        total += got;
        if (total > limit)
            return Extraction::Oversized;
        if (out.write(buffer.constData(), got) != got) {
            *error = out.errorString();
            return Extraction::Failed;
        }
    }
}

Extraction extractAll(const QString &packagePath, const PackageListing &listing,
                      ExtractedAlbum &album, qint64 limit, QString *problem)
{
    ArchiveReader reader;
    if (!reader.openFile(packagePath)) {
        *problem = reader.errorString();
        return Extraction::Failed;
    }
    qint64 total = 0;
    ArchiveEntryInfo info;
    for (const PackageListing::Entry &entry : listing.entries) {
        if (!reader.nextEntry(info) || info.name != entry.storedName) {
            *problem = reader.hasFailed() ? reader.errorString()
                                          : QStringLiteral("The package changed while it was unpacked");
            return Extraction::Failed;
        }
        if (entry.relativePath.isEmpty())
            continue;
        if (entry.kind == ArchiveEntryInfo::Kind::Folder) {
            if (!album.makeFolders(entry.relativePath)) {
                *problem = QStringLiteral("Cannot make the folder %1").arg(entry.relativePath);
                return Extraction::Failed;
            }
            continue;
        }
        const Extraction step = writeEntry(reader, album, entry.relativePath, limit, total, problem);
        if (step == Extraction::Oversized)
            *problem = entry.storedName;
        if (step != Extraction::Done)
            return step;
    }
    return Extraction::Done;
}

AlbumPackage::UnpackResult failure(AlbumPackage::Status status, const QString &detail)
{
    AlbumPackage::UnpackResult result;
    result.status = status;
    result.errorString = detail;
    return result;
}

// Reports what the listing rules out; true when unpacking can go ahead.
bool acceptListing(const PackageListing &listing, qint64 limit, bool requireAlbum,
                   MessageService &messages, AlbumPackage::UnpackResult *result)
{
    if (listing.damaged) {
        messages.warning(OpenErrorText);
        *result = failure(AlbumPackage::Status::Failed, listing.errorString);
        return false;
    }
    if (!listing.oversizedName.isEmpty()) {
        messages.warning(oversizedText(listing.oversizedName, limit));
        *result = failure(AlbumPackage::Status::Failed, QStringLiteral("Entry too large"));
        return false;
    }
    if (listing.entries.isEmpty() || (requireAlbum && listing.albumEntry < 0)) {
        messages.warning(listing.entries.isEmpty() ? NoEntriesText : NoAlbumText);
        *result = failure(AlbumPackage::Status::NoAlbumFile, {});
        return false;
    }
    if (!listing.refusedNames.isEmpty())
        messages.warning(refusedText(listing.refusedNames));
    return true;
}

std::unique_ptr<ExtractedAlbum> makeUnpackFolder(const QString &tempRoot)
{
    const QString root = tempRoot.isEmpty() ? QDir::tempPath() : tempRoot;
    // A private (0700) folder with an unpredictable name: another user of
    // the shared temporary folder can neither plant nor read files in it.
    QTemporaryDir folder(root + QStringLiteral("/mavo-album-XXXXXX"));
    if (!folder.isValid())
        return nullptr;
    folder.setAutoRemove(false);
    return std::make_unique<ExtractedAlbum>(folder.path());
}

} // namespace

bool AlbumPackage::isPackagePath(const QString &path)
{
    return !path.isEmpty()
        && QFileInfo(path).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) != 0;
}

qint64 AlbumPackage::sizeLimit(qint64 packageSize, const Options &options)
{
    const qint64 ratio = qMax<qint64>(options.sizeRatio, 1);
    const qint64 scaled = packageSize > std::numeric_limits<qint64>::max() / ratio
        ? std::numeric_limits<qint64>::max()
        : packageSize * ratio;
    return qMax(options.sizeFloor, scaled);
}

PackageListing AlbumPackage::list(ArchiveReader &reader, qint64 sizeLimit)
{
    PackageListing listing;
    ArchiveEntryInfo info;
    qint64 declaredTotal = 0;
    while (reader.nextEntry(info)) {
        PackageListing::Entry entry = classify(info);
        if (entry.relativePath.isEmpty()) {
            listing.refusedNames.append(info.name);
        } else if (isAlbumFile(entry)) {
            listing.albumEntry = listing.entries.size();
        }
        if (entry.declaredSize > 0 && entry.kind == ArchiveEntryInfo::Kind::File) {
            declaredTotal += qMin(entry.declaredSize, sizeLimit + 1);
            if (declaredTotal > sizeLimit && listing.oversizedName.isEmpty())
                listing.oversizedName = info.name;
        }
        listing.entries.append(entry);
    }
    listing.damaged = reader.hasFailed();
    listing.errorString = reader.errorString();
    return listing;
}

AlbumPackage::UnpackResult AlbumPackage::unpack(const QString &packagePath, MessageService &messages,
                                                const Options &options)
{
    return unpackPackage(packagePath, messages, options, true);
}

AlbumPackage::UnpackResult AlbumPackage::unpackAll(const QString &packagePath, MessageService &messages,
                                                   const Options &options)
{
    return unpackPackage(packagePath, messages, options, false);
}

AlbumPackage::UnpackResult AlbumPackage::unpackPackage(const QString &packagePath,
                                                       MessageService &messages,
                                                       const Options &options, bool requireAlbum)
{
    ArchiveReader reader;
    if (!reader.openFile(packagePath)) {
        const bool notZip = reader.openError() == ArchiveReader::OpenError::NotAnArchive;
        messages.warning(notZip ? NoEntriesText : OpenErrorText);
        return failure(notZip ? Status::NoAlbumFile : Status::Failed, reader.errorString());
    }
    const qint64 limit = sizeLimit(QFileInfo(packagePath).size(), options);
    const PackageListing listing = list(reader, limit);
    UnpackResult result;
    if (!acceptListing(listing, limit, requireAlbum, messages, &result))
        return result;

    std::unique_ptr<ExtractedAlbum> album = makeUnpackFolder(options.tempRoot);
    if (!album) {
        messages.warning(OpenErrorText);
        return failure(Status::Failed, QStringLiteral("Cannot make a temporary folder"));
    }
    QString problem;
    const Extraction outcome = extractAll(packagePath, listing, *album, limit, &problem);
    if (outcome != Extraction::Done) {
        album->dispose();
        messages.warning(outcome == Extraction::Oversized ? oversizedText(problem, limit) : OpenErrorText);
        return failure(Status::Failed, problem);
    }
    if (listing.albumEntry >= 0)
        album->setProjectFile(listing.entries.at(listing.albumEntry).relativePath);
    result.status = Status::Unpacked;
    result.album = std::move(album);
    return result;
}
