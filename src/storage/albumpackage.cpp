// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/albumpackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "base/messageservice.h"
#include "storage/entrypath.h"
#include "storage/unpackfolders.h"

namespace {

const QString NoEntriesText = QStringLiteral("You have not selected a valid album file!");
const QString NoAlbumText = QStringLiteral(
    "This is not a valid album file.  It does not contain an Album definition file.");
const QString OpenErrorText = QStringLiteral("Error opening album file");

// Caps the skipped entries that skippedText names one by one; the rest are only counted.
constexpr qsizetype MaxListedSkips = 10;
// Linux takes 255 bytes for one part of a path; a whole name this long is
// far beyond what any album (made where paths end at 260 characters) holds.
constexpr qsizetype MaxNamePartBytes = 255;
// The limit for a whole relative path, counted in encoded bytes, next to the per-part limit above.
constexpr qsizetype MaxNameBytes = 1024;
constexpr qint64 MiB = 1024 * 1024;

// Outcomes of one extraction. Only Done keeps the unpack folder; every other outcome makes
// unpackPackage dispose of it.
enum class Extraction { Done, Oversized, DiskFull, Cancelled, Failed };


QString skippedText(const QVector<PackageListing::Skipped> &skipped)
{
    QString text = QStringLiteral(
        "Some files in this album package were not unpacked; the album opens without them:");
    // With 13 skipped entries, the first 10 are listed and the line "... and 3 more" follows.
    for (qsizetype i = 0; i < skipped.size() && i < MaxListedSkips; ++i)
        text += u'\n' + skipped.at(i).storedName + QStringLiteral(" (") + skipReasonText(skipped.at(i).reason) + u')';
    if (skipped.size() > MaxListedSkips)
        text += QStringLiteral("\n... and %1 more").arg(skipped.size() - MaxListedSkips);
    return text;
}

QString oversizedText(const QString &entryName, qint64 limit)
{
    return QStringLiteral("This album package was not opened: its file \"%1\" would unpack to "
                          "more than %2 MB, far more than the package itself.")
        .arg(entryName)
        .arg(limit / MiB);
}

QString tooManyText(qsizetype limit)
{
    return QStringLiteral("This album package was not opened: it holds more than %1 files and folders.")
        .arg(limit);
}

QString diskFullText(const QString &root, qint64 available)
{
    return QStringLiteral("This album package was not opened: unpacking it would leave too little free "
                          "space in the temporary folder %1 (%2 MB free).")
        .arg(QDir::toNativeSeparators(root))
        .arg(qMax<qint64>(available, 0) / MiB);
}

QString tempRootOf(const AlbumPackage::Options &options)
{
    // A tempRoot given in the options takes the place of the system temporary folder for unpacking
    // and for the free-space check.
    return options.tempRoot.isEmpty() ? QDir::tempPath() : options.tempRoot;
}

bool isAlbumFileName(const QString &relativePath)
{
    // Only the suffix is compared, ignoring case, so "Album.ALP" counts as an album file and "alp"
    // with no dot does not.
    return QFileInfo(relativePath).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) == 0;
}

bool nameTooLong(const QString &relativePath)
{
    // Encoding with the file-system encoding counts bytes as they will be written, so a name with
    // multi-byte characters reaches the limits sooner than its character count suggests.
    const QByteArray encoded = QFile::encodeName(relativePath);
    if (encoded.size() > MaxNameBytes)
        return true;
    // Each part between slashes is checked on its own against the per-part limit.
    for (const QByteArray &part : encoded.split('/')) {
        if (part.size() > MaxNamePartBytes)
            return true;
    }
    return false;
}

/**
 * Sorts the entries out as they are listed: which are refused, and which
 * names clash (a file where another entry needs a folder, or the reverse;
 * the entry listed first keeps the name). Linear in the entries: each
 * entry looks only at its own folders, of which there are few.
 */
class EntrySorter
{
public:
    explicit EntrySorter(int maxDepth) : m_maxDepth(maxDepth) {}

    // Gives each listed entry its skip reason. Only an accepted entry gets a relativePath, and the
    // Extractor reads an empty relativePath as "do not write".
    PackageListing::Entry classify(const ArchiveEntryInfo &info)
    {
        PackageListing::Entry entry{info.name, {}, info.kind, info.declaredSize, SkipReason::None};
        const bool writable
            = info.kind == ArchiveEntryInfo::Kind::File || info.kind == ArchiveEntryInfo::Kind::Folder;
        // Links and other special entries are refused before their names are checked, so they
        // never claim a name.
        if (!writable) {
            entry.skip = SkipReason::Special;
            return entry;
        }
        const QString path = EntryPath::safeRelativePath(info.name);
        // A file entry whose stored name names a folder is treated as a folder from here on, for
        // the depth count and for name claims.
        if (entry.kind == ArchiveEntryInfo::Kind::File && EntryPath::namesFolder(info.name))
            entry.kind = ArchiveEntryInfo::Kind::Folder;
        entry.skip = check(path, entry.kind == ArchiveEntryInfo::Kind::Folder, info.encrypted);
        if (entry.skip == SkipReason::None)
            entry.relativePath = path;
        return entry;
    }

private:
    SkipReason check(const QString &path, bool folder, bool encrypted)
    {
        if (path.isEmpty())
            return SkipReason::UnsafeName;
        if (UnpackFolders::isReservedName(path))
            return SkipReason::ReservedName;
        if (nameTooLong(path))
            return SkipReason::NameTooLong;
        // Depth counts the slashes, plus one for a folder. "a/b/c.jpg" has depth 2, and the folder
        // "a/b" also has depth 2.
        const qsizetype depth = path.count(u'/') + (folder ? 1 : 0);
        if (depth > m_maxDepth)
            return SkipReason::TooDeep;
        // Only encrypted files are refused, because a folder entry carries no data to decrypt.
        if (encrypted && !folder)
            return SkipReason::Encrypted;
        // Every folder above the entry must be free to be a folder ...
        for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1)) {
            // If "img" was accepted earlier as a file, then "img/a.jpg" clashes here, because it
            // would need "img" to be a folder.
            if (m_claims.value(path.left(slash), Claim::None) == Claim::File)
                return SkipReason::NameClash;
        }
        // ... and the entry's own name free to be what it is.
        const Claim own = m_claims.value(path, Claim::None);
        // A name already claimed as the other kind clashes. A second entry of the same kind and
        // path is accepted, and its data is later written over the first.
        if (own != Claim::None && (own == Claim::Folder) != folder)
            return SkipReason::NameClash;
        // Claims are recorded only after every check has passed, so a refused entry takes no name
        // away from entries listed after it.
        for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1))
            m_claims.insert(path.left(slash), Claim::Folder);
        m_claims.insert(path, folder ? Claim::Folder : Claim::File);
        return SkipReason::None;
    }

    enum class Claim { None, File, Folder };
    QHash<QString, Claim> m_claims;
    int m_maxDepth;
};

/** Writes the entries of a listed package into its unpack folder. */
class Extractor
{
public:
    // @p limit caps the total bytes that are unpacked; @p budget is the free space the unpack may
    // use. Both are checked against the same running total, m_total.
    Extractor(ExtractedAlbum &album, const AlbumPackage::Options &options, qint64 limit, qint64 budget)
        : m_album(album), m_options(options), m_limit(limit), m_budget(budget)
    {
    }

    // The package is opened again and read in the listing's order, so the listing and the archive
    // must still agree entry by entry.
    Extraction run(const QString &packagePath, const PackageListing &listing)
    {
        ArchiveReader reader;
        if (!reader.openFile(packagePath)) {
            m_problem = reader.errorString();
            return Extraction::Failed;
        }
        ArchiveEntryInfo info;
        for (const PackageListing::Entry &entry : listing.entries) {
            if (cancelled())
                return Extraction::Cancelled;
            // A stored name that differs here means the archive no longer matches the listing it
            // was checked against, so the unpack stops.
            if (!reader.nextEntry(info) || info.name != entry.storedName) {
                m_problem = reader.hasFailed() ? reader.errorString()
                                               : QStringLiteral("The package changed while it was unpacked");
                return Extraction::Failed;
            }
            // A refused entry is still read past with nextEntry, which keeps the reader and the
            // listing in step.
            if (entry.relativePath.isEmpty())
                continue;
            if (entry.kind == ArchiveEntryInfo::Kind::Folder) {
                if (!m_album.makeFolders(entry.relativePath))
                    m_skipped.append({entry.storedName, SkipReason::NotWritable});
                continue;
            }
            const Extraction step = writeEntry(reader, entry);
            // For the two size outcomes, the problem is the entry's name, which unpackPackage puts
            // into its message.
            if (step == Extraction::Oversized || step == Extraction::DiskFull)
                m_problem = entry.storedName;
            if (step != Extraction::Done)
                return step;
        }
        return Extraction::Done;
    }

    QString problem() const { return m_problem; }
    const QVector<PackageListing::Skipped> &skipped() const { return m_skipped; }

private:
    // The cancel callback is optional; without one the unpack cannot be cancelled.
    bool cancelled() const { return m_options.cancelled && m_options.cancelled(); }

    // Writes the current entry's data. A bad entry is left out and the rest
    // go on; only what spoils the whole package (an unreadable archive, the
    // size limits, a cancel) ends the unpack.
    Extraction writeEntry(ArchiveReader &reader, const PackageListing::Entry &entry)
    {
        const QString &relativePath = entry.relativePath;
        const QString parent = QFileInfo(relativePath).path();
        // A parent of "." means the file sits at the top of the unpack folder and needs no folders
        // made.
        if (parent != QLatin1String(".") && !m_album.makeFolders(parent)) {
            m_skipped.append({entry.storedName, SkipReason::NotWritable});
            return Extraction::Done;
        }
        // The file is recorded before it is created and forgotten again on each path where the
        // entry is left out: it cannot be opened, or its data is damaged.
        m_album.recordFile(relativePath);
        QFile out(m_album.folder() + u'/' + relativePath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            m_album.forgetFile(relativePath);
            m_skipped.append({entry.storedName, SkipReason::NotWritable});
            return Extraction::Done;
        }
        qint64 position = 0;
        for (;;) {
            const char *data = nullptr;
            qint64 size = 0;
            qint64 offset = 0;
            // readBlock reports below 0 for an error, 0 at the end of the entry, and above 0 for a
            // block of @p size bytes that belongs at @p offset.
            const int got = reader.readBlock(&data, &size, &offset);
            if (got < 0) {
                out.close();
                m_album.forgetFile(relativePath);
                // A failed reader spoils the whole package; an error without reader failure only
                // marks this entry as damaged, and the unpack goes on.
                if (reader.hasFailed()) {
                    m_problem = reader.errorString();
                    return Extraction::Failed;
                }
                m_skipped.append({entry.storedName, SkipReason::DamagedData});
                return Extraction::Done;
            }
            if (got == 0)
                return Extraction::Done;
            if (cancelled())
                return Extraction::Cancelled;
            // Only bytes past the furthest point written so far are counted. With position 100, a
            // block at offset 200 of size 50 adds 150, gap included; a block at offset 0 of size
            // 50 adds nothing.
            const qint64 end = qMax(position, offset + size);
            m_total += end - position;
            // The size limit is tested before the free-space budget, so when both are passed the
            // package is reported as oversized.
            if (m_total > m_limit)
                return Extraction::Oversized;
            if (m_total > m_budget)
                return Extraction::DiskFull;
            // The file seeks only when a block does not follow straight on from the last one; a
            // short write counts as a failure.
            if ((offset != position && !out.seek(offset)) || out.write(data, size) != size) {
                m_problem = out.errorString();
                return Extraction::Failed;
            }
            position = end;
        }
    }

    ExtractedAlbum &m_album;
    const AlbumPackage::Options &m_options;
    qint64 m_limit;
    qint64 m_budget;
    qint64 m_total = 0;
    QString m_problem;
    QVector<PackageListing::Skipped> m_skipped;
};

// Builds a result that holds no album, only a status and a detail text.
AlbumPackage::UnpackResult failure(AlbumPackage::Status status, const QString &detail)
{
    AlbumPackage::UnpackResult result;
    result.status = status;
    result.errorString = detail;
    return result;
}

// Reports what the listing rules out; true when unpacking can go ahead.
bool acceptListing(const PackageListing &listing, qint64 limit, bool requireAlbum,
                   const AlbumPackage::Options &options, MessageService &messages,
                   AlbumPackage::UnpackResult *result)
{
    // The checks run in this order, so a damaged listing is reported as damaged even when it also
    // has too many entries or an oversized entry.
    if (listing.damaged) {
        messages.warning(OpenErrorText);
        *result = failure(AlbumPackage::Status::Failed, listing.errorString);
        return false;
    }
    if (listing.tooManyEntries) {
        messages.warning(tooManyText(options.maxEntries));
        *result = failure(AlbumPackage::Status::Failed, QStringLiteral("Too many entries"));
        return false;
    }
    if (!listing.oversizedName.isEmpty()) {
        messages.warning(oversizedText(listing.oversizedName, limit));
        *result = failure(AlbumPackage::Status::Failed, QStringLiteral("Entry too large"));
        return false;
    }
    // unpackAll passes requireAlbum false and needs only some entries. albumPath can come from a
    // refused .alp entry, so a package whose album file was left out still passes.
    if (listing.entries.isEmpty() || (requireAlbum && listing.albumPath.isEmpty())) {
        messages.warning(listing.entries.isEmpty() ? NoEntriesText : NoAlbumText);
        *result = failure(AlbumPackage::Status::NoAlbumFile, {});
        return false;
    }
    return true;
}

// What the unpack may write before the temporary folder's file system is
// nearly full; the most a qint64 holds when the file system does not say.
qint64 writeBudget(const QString &root, const AlbumPackage::Options &options, qint64 *available)
{
    // A non-negative availableBytes in the options replaces what the file system reports; -1 means
    // the amount is unknown.
    const QStorageInfo storage(root);
    *available = options.availableBytes >= 0 ? options.availableBytes
                                              : (storage.isValid() ? storage.bytesAvailable() : -1);
    // When the free space is unknown, the budget sets no limit.
    if (*available < 0)
        return std::numeric_limits<qint64>::max();
    const qint64 total = storage.isValid() ? storage.bytesTotal() : 0;
    // If the reserve is larger than the free space, the budget is negative and the declaredTotal
    // check in unpackPackage refuses the package.
    return *available - AlbumPackage::freeSpaceReserve(total, options);
}

std::unique_ptr<ExtractedAlbum> makeUnpackFolder(const QString &root)
{
    // A private (0700) folder with an unpredictable name: another user of
    // the shared temporary folder can neither plant nor read files in it.
    QTemporaryDir folder(root + u'/' + UnpackFolders::namePrefix() + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        return nullptr;
    // The folder must outlive the QTemporaryDir that made it; removing it is left to
    // ExtractedAlbum::dispose.
    folder.setAutoRemove(false);
    auto album = std::make_unique<ExtractedAlbum>(folder.path());
    // An album folder that did not become locked is disposed of and reported as no folder.
    if (!album->isLocked()) {
        album->dispose();
        return nullptr;
    }
    return album;
}

} // namespace

bool AlbumPackage::isPackagePath(const QString &path)
{
    // Any non-empty path without the alp suffix counts as a package: "x.zip" and "x" do, "x.alp"
    // does not.
    return !path.isEmpty()
        && QFileInfo(path).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) != 0;
}

qint64 AlbumPackage::sizeLimit(qint64 packageSize, const Options &options)
{
    // The ratio is at least 1, and the product stops at the qint64 maximum instead of overflowing.
    // A 10 MB package with ratio 20 gets 200 MB, unless sizeFloor is larger.
    const qint64 ratio = qMax<qint64>(options.sizeRatio, 1);
    const qint64 scaled = packageSize > std::numeric_limits<qint64>::max() / ratio
        ? std::numeric_limits<qint64>::max()
        : packageSize * ratio;
    return qMax(options.sizeFloor, scaled);
}

qint64 AlbumPackage::freeSpaceReserve(qint64 totalBytes, const Options &options)
{
    if (options.freeSpaceReserve >= 0)
        return options.freeSpaceReserve;
    // A twentieth of the file system, but at least 64 MB and at most 1 GB;
    // on a small file system (a little RAM-backed one) never above a tenth.
    return qMin(qBound(64 * MiB, totalBytes / 20, 1024 * MiB), totalBytes / 10);
}

PackageListing AlbumPackage::list(ArchiveReader &reader, qint64 sizeLimit, const Options &options)
{
    PackageListing listing;
    EntrySorter sorter(options.maxFolderDepth);
    ArchiveEntryInfo info;
    while (reader.nextEntry(info)) {
        // Every entry counts towards maxEntries, refused ones too, because all of them are
        // appended to entries.
        if (listing.entries.size() >= options.maxEntries) {
            listing.tooManyEntries = true;
            break;
        }
        PackageListing::Entry entry = sorter.classify(info);
        if (entry.skip != SkipReason::None) {
            listing.skipped.append({info.name, entry.skip});
            // A refused .alp file still names the album until an accepted one is found; after
            // that, albumEntry is set and refused names no longer count.
            if (listing.albumEntry < 0 && entry.kind == ArchiveEntryInfo::Kind::File
                && entry.skip != SkipReason::Special) {
                const QString wanted = EntryPath::safeRelativePath(info.name);
                if (!wanted.isEmpty() && isAlbumFileName(wanted))
                    listing.albumPath = wanted;
            }
        } else if (entry.kind == ArchiveEntryInfo::Kind::File && isAlbumFileName(entry.relativePath)) {
            // The index the entry will have once it is appended below. Each later accepted .alp
            // file replaces this index and albumPath.
            listing.albumEntry = listing.entries.size();
            listing.albumPath = entry.relativePath;
        }
        if (entry.skip == SkipReason::None && entry.declaredSize > 0
            && entry.kind == ArchiveEntryInfo::Kind::File) {
            // Each declared size is capped at limit+1, and so is the running total, so the sum
            // cannot overflow. With a limit of 100 and sizes 60 and 50, the total goes 60, then
            // 110, which names the second entry, and is clamped to 101.
            listing.declaredTotal += qMin(entry.declaredSize, sizeLimit + 1);
            if (listing.declaredTotal > sizeLimit && listing.oversizedName.isEmpty())
                listing.oversizedName = info.name;
            listing.declaredTotal = qMin(listing.declaredTotal, sizeLimit + 1);
        }
        listing.entries.append(entry);
    }
    // The loop ends either at the end of the archive or on a read failure; only a failure marks
    // the listing as damaged.
    listing.damaged = reader.hasFailed();
    listing.errorString = reader.errorString();
    return listing;
}

AlbumPackage::UnpackResult AlbumPackage::unpack(const QString &packagePath, MessageService &messages,
                                                const Options &options)
{
    // Requires an album file in the package.
    return unpackPackage(packagePath, messages, options, true);
}

AlbumPackage::UnpackResult AlbumPackage::unpackAll(const QString &packagePath, MessageService &messages,
                                                   const Options &options)
{
    // Unpacks a package even when it holds no album file.
    return unpackPackage(packagePath, messages, options, false);
}

AlbumPackage::UnpackResult AlbumPackage::unpackPackage(const QString &packagePath,
                                                       MessageService &messages,
                                                       const Options &options, bool requireAlbum)
{
    ArchiveReader reader;
    if (!reader.openFile(packagePath)) {
        // A file that is not an archive at all gets the "not a valid album" message and
        // NoAlbumFile; any other open error counts as Failed.
        const bool notZip = reader.openError() == ArchiveReader::OpenError::NotAnArchive;
        messages.warning(notZip ? NoEntriesText : OpenErrorText);
        return failure(notZip ? Status::NoAlbumFile : Status::Failed, reader.errorString());
    }
    // The size limit scales with the package's size on disk.
    const qint64 limit = sizeLimit(QFileInfo(packagePath).size(), options);
    const PackageListing listing = list(reader, limit, options);
    UnpackResult result;
    if (!acceptListing(listing, limit, requireAlbum, options, messages, &result))
        return result;

    const QString root = tempRootOf(options);
    qint64 available = -1;
    const qint64 budget = writeBudget(root, options, &available);
    // Declared sizes are checked against free space before anything is written; the real bytes are
    // checked again while unpacking, because the archive may declare sizes that differ from its
    // data.
    if (listing.declaredTotal > budget) {
        messages.warning(diskFullText(root, available));
        return failure(Status::Failed, QStringLiteral("Not enough free space"));
    }
    std::unique_ptr<ExtractedAlbum> album = makeUnpackFolder(root);
    if (!album) {
        messages.warning(OpenErrorText);
        return failure(Status::Failed, QStringLiteral("Cannot make a temporary folder"));
    }
    Extractor extractor(*album, options, limit, budget);
    const Extraction outcome = extractor.run(packagePath, listing);
    // Every outcome except Done discards what was written. A cancel returns without a warning,
    // while the others tell the reader why.
    if (outcome != Extraction::Done) {
        album->dispose();
        switch (outcome) {
        case Extraction::Cancelled: return failure(Status::Cancelled, QStringLiteral("Cancelled"));
        case Extraction::Oversized: messages.warning(oversizedText(extractor.problem(), limit)); break;
        case Extraction::DiskFull: messages.warning(diskFullText(root, available)); break;
        default: messages.warning(OpenErrorText); break;
        }
        return failure(Status::Failed, extractor.problem());
    }
    // Entries refused while listing come first, then those that failed while being written.
    const QVector<PackageListing::Skipped> skipped = listing.skipped + extractor.skipped();
    if (!skipped.isEmpty())
        messages.warning(skippedText(skipped));
    // An album file left out while unpacking still names the album: opening
    // it then reports the missing file as for any project.
    if (!listing.albumPath.isEmpty())
        album->setProjectFile(listing.albumPath);
    // On success the caller takes ownership of the unpack folder through result.album.
    result.status = Status::Unpacked;
    result.album = std::move(album);
    return result;
}

QString skipReasonText(SkipReason reason)
{
    // Gives the reason shown in skippedText; None has no text.
    switch (reason) {
    case SkipReason::UnsafeName: return QStringLiteral("its name leads outside the album's folder");
    case SkipReason::Special: return QStringLiteral("it is a link or another special file");
    case SkipReason::NameTooLong: return QStringLiteral("its name is too long");
    case SkipReason::TooDeep: return QStringLiteral("its folders are nested too deeply");
    case SkipReason::Encrypted: return QStringLiteral("it is encrypted");
    case SkipReason::NameClash: return QStringLiteral("a file and a folder of the package share its name");
    case SkipReason::ReservedName: return QStringLiteral("its name is reserved for the viewer");
    case SkipReason::DamagedData: return QStringLiteral("its data is damaged");
    case SkipReason::NotWritable: return QStringLiteral("it could not be written");
    case SkipReason::None: break;
    }
    return {};
}
