// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

#include "base/messageservice.h"
#include "shell/albumsession.h"
#include "storage/albumpackage.h"
#include "storage/dellist.h"
#include "storage/entrypath.h"
#include "storage/unpackfolders.h"

namespace {

// One entry for writeZip. name is stored exactly as given, backslashes and trailing slashes
// included. data is used only for File entries and target only for Symlink entries.
struct FixtureEntry {
    enum Type { File, Folder, Symlink };
    QString name;
    QByteArray data;
    Type type = File;
    QString target{}; // for links
};

// Builds a zip package with libarchive's writer.
bool writeZip(const QString &path, const QVector<FixtureEntry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    const QByteArray encoded = QFile::encodeName(path);
    // ok collects every step's result instead of returning early, so the archive is still closed
    // and freed after a failure and the caller gets a single false.
    bool ok = archive_write_open_filename(a, encoded.constData()) == ARCHIVE_OK;
    for (const FixtureEntry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_perm(entry, 0644);
        switch (e.type) {
        case FixtureEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size is set before the header is written. A File with empty data gets a header
            // only, because the data step below is skipped for it.
            archive_entry_set_size(entry, e.data.size());
            break;
        case FixtureEntry::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
        case FixtureEntry::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink_utf8(entry, e.target.toUtf8().constData());
            break;
        }
        ok = ok && archive_write_header(a, entry) == ARCHIVE_OK;
        if (e.type == FixtureEntry::File && !e.data.isEmpty())
            ok = ok && archive_write_data(a, e.data.constData(), size_t(e.data.size())) == e.data.size();
        archive_entry_free(entry);
    }
    // Close runs even when an earlier step failed, and its result is combined with ok so that a
    // failed close also fails the fixture.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Reads four bytes starting at at as an unsigned little-endian number, the byte order zip headers
// use; at + 3 must lie inside b. Bytes 01 02 00 00 give 0x0201 = 513.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

// Writes v as four little-endian bytes, lowest first: 513 becomes 01 02 00 00.
void setLe32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// What "zip -A" does to a self-extractor: shift every offset by the stub's size.
QByteArray adjustOffsets(QByteArray zip, quint32 shift)
{
    // The end-of-central-directory record is searched from the back, so signature bytes that
    // appear earlier in the file are not taken for it.
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // Bytes 10-11 of the end record hold the total entry count, and bytes 16-19 hold the offset
    // where the central directory starts.
    const quint32 count = quint32(quint8(zip[eocd + 10])) | quint32(quint8(zip[eocd + 11])) << 8;
    qsizetype at = le32(zip, eocd + 16);
    // Each central record is 46 fixed bytes followed by a name, an extra field and a comment, with
    // their lengths at bytes 28, 30 and 32. Bytes 42-45 hold the offset of the entry's local
    // header, which is shifted here.
    for (quint32 i = 0; i < count; ++i) {
        setLe32(zip, at + 42, le32(zip, at + 42) + shift);
        const int nameLen = quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8;
        const int extraLen = quint8(zip[at + 30]) | quint8(zip[at + 31]) << 8;
        const int commentLen = quint8(zip[at + 32]) | quint8(zip[at + 33]) << 8;
        at += 46 + nameLen + extraLen + commentLen;
    }
    // The central directory's own start moves by the same amount. For example, with a shift of
    // 100, offset 0 becomes 100.
    setLe32(zip, eocd + 16, le32(zip, eocd + 16) + shift);
    return zip;
}

// Makes the central directory declare @p size as the unpacked size of entry @p name.
QByteArray declareSize(QByteArray zip, const QByteArray &name, quint32 size)
{
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qsizetype at = le32(zip, eocd + 16);
    // Walks the records while they carry the central header signature, so it stops at the end
    // record. Bytes 24-27 hold the uncompressed size, which is overwritten only for an exact,
    // case-sensitive byte match of the name.
    while (zip.mid(at, 4) == QByteArray("PK\x01\x02", 4)) {
        const int nameLen = quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8;
        const int extraLen = quint8(zip[at + 30]) | quint8(zip[at + 31]) << 8;
        const int commentLen = quint8(zip[at + 32]) | quint8(zip[at + 33]) << 8;
        if (zip.mid(at + 46, nameLen) == name)
            setLe32(zip, at + 24, size);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return zip;
}

// Sets the "encrypted" flag of entry @p name in its local header and the central directory.
QByteArray markEncrypted(QByteArray zip, const QByteArray &name)
{
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qsizetype at = le32(zip, eocd + 16);
    while (zip.mid(at, 4) == QByteArray("PK\x01\x02", 4)) {
        const int nameLen = quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8;
        const int extraLen = quint8(zip[at + 30]) | quint8(zip[at + 31]) << 8;
        const int commentLen = quint8(zip[at + 32]) | quint8(zip[at + 33]) << 8;
        if (zip.mid(at + 46, nameLen) == name) {
            // Bit 0 of the general-purpose flag marks an entry as encrypted. It is set both in the
            // central record (byte 8) and in the local header (byte 6), so the two headers agree.
            zip[at + 8] = char(zip[at + 8] | 1);
            const qsizetype local = le32(zip, at + 42);
            zip[local + 6] = char(zip[local + 6] | 1);
        }
        at += 46 + nameLen + extraLen + commentLen;
    }
    return zip;
}

// Spoils the stored checksum of entry @p name (local header and central directory).
QByteArray spoilChecksum(QByteArray zip, const QByteArray &name)
{
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qsizetype at = le32(zip, eocd + 16);
    while (zip.mid(at, 4) == QByteArray("PK\x01\x02", 4)) {
        const int nameLen = quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8;
        const int extraLen = quint8(zip[at + 30]) | quint8(zip[at + 31]) << 8;
        const int commentLen = quint8(zip[at + 32]) | quint8(zip[at + 33]) << 8;
        if (zip.mid(at + 46, nameLen) == name) {
            // The CRC-32 sits at byte 16 of the central record and at byte 14 of the local header.
            // XOR with a pattern whose every byte is nonzero changes all four bytes, so the value
            // no longer matches the data, while sizes and offsets stay valid.
            setLe32(zip, at + 16, le32(zip, at + 16) ^ 0x5a5a5a5a);
            const qsizetype local = le32(zip, at + 42);
            setLe32(zip, local + 14, le32(zip, local + 14) ^ 0x5a5a5a5a);
        }
        at += 46 + nameLen + extraLen + commentLen;
    }
    return zip;
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened for writing (which truncates it) and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every path below a folder, with file contents' sizes, to compare before/after.
QStringList snapshot(const QString &folder, const QString &skip = {})
{
    // Each line is "path size", so added or removed paths and changed file sizes all show up.
    // Sorting makes the list independent of the order in which the iterator visits paths.
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // skip removes one subtree: the path itself and everything below it. The "/" suffix keeps
        // a sibling such as skip + "x" in the snapshot.
        if (!skip.isEmpty() && (path == skip || path.startsWith(skip + u'/')))
            continue;
        out.append(path + u' ' + QString::number(it.fileInfo().size()));
    }
    out.sort();
    return out;
}

// Content of the album file in the standard fixture; tests compare unpacked bytes against it.
const QByteArray AlbumText = "[General]\r\nAlbumVersion=50\r\nAlbumReadOnly=True\r\n";

QVector<FixtureEntry> albumEntries()
{
    // Five entries: three top-level album files, a picture stored with a backslash separator that
    // must land as pics/beach.jpg, and an empty folder entry that appears on disk but not in
    // files().
    return {
        {QStringLiteral("Holiday.alp"), AlbumText},
        {QStringLiteral("Holidaypidx.dat"), "Cover    {Holiday0000.pag}\r\n"},
        {QStringLiteral("Holiday0000.pag"), "[PageInfo]\r\n"},
        {QStringLiteral("pics\\beach.jpg"), QByteArray(5000, 'j')},
        {QStringLiteral("sounds/"), {}, FixtureEntry::Folder},
    };
}

} // namespace

class TestAlbumPackage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void unpacksPackageIntoPrivateFolder();
    void unpackFolderFollowsTmpdir();
    void entryNamesBecomeSafeRelativePaths_data();
    void entryNamesBecomeSafeRelativePaths();
    void disposeDeletesExactlyWhatWasUnpacked();
    void destructorDisposesUnpackedFiles();
    void failedOrEmptyPackagesReportTheirMessage_data();
    void failedOrEmptyPackagesReportTheirMessage();
    void laterAlbumFileInArchiveOrderIsOpened();
    void unsafeEntriesAreRefusedInOneMessage();
    void oversizedPackageStopsBeforeWriting();
    void selfExtractingAlbumOpens_data();
    void selfExtractingAlbumOpens();
    void corpusPackagesOpenOrFailWithoutWritingOutside();
    void badEntriesAreLeftOutAndTheAlbumOpens_data();
    void badEntriesAreLeftOutAndTheAlbumOpens();
    void leftOutAlbumFileOpensAsMissing();
    void tooManyEntriesRefuseThePackage();
    void deepFolderChainIsCutOff();
    void unpackStopsBeforeTheDiskIsNearlyFull();
    void cancelledUnpackLeavesNothingAndSaysNothing_data();
    void cancelledUnpackLeavesNothingAndSaysNothing();
    void unpackFolderIsLockedWhileOwned();
    void staleSweepSparesLiveAndForeignFolders();
    void delListDeletesOnlyPlainNamesInItsFolder();
    void delListInAReadersFolderDeletesNothing();
    void delListInAPackageStaysInsideItsUnpackFolder();
    void delListAppliesOnlyInsideThePrivateUnpackFolder_data();
    void delListAppliesOnlyInsideThePrivateUnpackFolder();

private:
    // Options pointing at m_tempRoot, with every other field left at its default.
    AlbumPackage::Options options() const;
    QString package(const QString &name, const QVector<FixtureEntry> &entries);

    // Recreated in init(), so every test function starts with an empty sandbox, and the previous
    // sandbox is deleted together with its files.
    std::unique_ptr<QTemporaryDir> m_sandbox;
    // Temp root handed to the unpacker. An empty snapshot of it after a test shows that nothing
    // was left behind.
    QString m_tempRoot;
    // Records what the code under test reports instead of showing it. Tests read texts() and
    // messages() and clear it between steps.
    RecordingMessageService m_messages;
};

void TestAlbumPackage::init()
{
    m_sandbox = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sandbox->isValid());
    // The temp root sits inside the sandbox, so unpack folders can be checked apart from the
    // fixture packages written next to it.
    m_tempRoot = m_sandbox->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_tempRoot));
    m_messages.clear();
}

AlbumPackage::Options TestAlbumPackage::options() const
{
    AlbumPackage::Options o;
    o.tempRoot = m_tempRoot;
    return o;
}

QString TestAlbumPackage::package(const QString &name, const QVector<FixtureEntry> &entries)
{
    // Fixtures go into the sandbox beside the temp root, not inside it. A failed write only warns,
    // and the test then sees the unpack fail.
    const QString path = m_sandbox->filePath(name);
    if (!writeZip(path, entries))
        qWarning("could not write fixture %s", qPrintable(name));
    return path;
}

void TestAlbumPackage::unpacksPackageIntoPrivateFolder()
{
    const QString path = package(QStringLiteral("holiday.alb"), albumEntries());
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());

    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QVERIFY(m_messages.texts().isEmpty());
    const ExtractedAlbum &album = *result.album;
    const QFileInfo folder(album.folder());
    // The unpack folder must be a direct child of the temp root given in Options.
    QCOMPARE(folder.absolutePath(), QFileInfo(m_tempRoot).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bit may be set, while the owner keeps read, write and execute.
    QCOMPARE(folder.permissions() & others, QFile::Permissions());
    QVERIFY(folder.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFileInfo(m_tempRoot).exists());
    QCOMPARE(album.projectFile(), album.folder() + QStringLiteral("/Holiday.alp"));
    QCOMPARE(readAll(album.projectFile()), AlbumText);
    QCOMPARE(readAll(album.folder() + QStringLiteral("/pics/beach.jpg")), QByteArray(5000, 'j'));
    QVERIFY(QFileInfo(album.folder() + QStringLiteral("/sounds")).isDir());
    // The order is archive order, with stored backslashes turned into "/". The folder entry
    // "sounds/" does not appear in the file list.
    const QStringList expected{QStringLiteral("Holiday.alp"), QStringLiteral("Holidaypidx.dat"),
                               QStringLiteral("Holiday0000.pag"), QStringLiteral("pics/beach.jpg")};
    QCOMPARE(album.files(), expected);

    // A second unpack of the same package gets a folder of its own.
    AlbumPackage::UnpackResult again = AlbumPackage::unpack(path, m_messages, options());
    // Two unpacks of one package must not share a folder.
    QCOMPARE(again.status, AlbumPackage::Status::Unpacked);
    QVERIFY(again.album->folder() != album.folder());
}

void TestAlbumPackage::unpackFolderFollowsTmpdir()
{
    // Without Options the temp root comes from TMPDIR. The variable is restored before any check,
    // because a failing QCOMPARE returns from the function and would otherwise leave it changed
    // for later tests. A null saved value means TMPDIR was unset.
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tempRoot));
    AlbumPackage::UnpackResult result
        = AlbumPackage::unpack(package(QStringLiteral("holiday.alb"), albumEntries()), m_messages);
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(QFileInfo(result.album->folder()).absolutePath(), QFileInfo(m_tempRoot).absoluteFilePath());
}

void TestAlbumPackage::entryNamesBecomeSafeRelativePaths_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // empty: refused

    // Backslashes become "/" and "." or empty parts drop out. Any ".." part, leading separator or
    // drive prefix refuses the whole name, while dots inside a name are kept.
    QTest::newRow("plain") << "Holiday.alp" << "Holiday.alp";
    QTest::newRow("backslash folders") << "pics\\2004\\beach.jpg" << "pics/2004/beach.jpg";
    QTest::newRow("dot and empty parts dropped") << "./pics//beach.jpg" << "pics/beach.jpg";
    QTest::newRow("dots inside a name kept") << "a..b/..c" << "a..b/..c";
    QTest::newRow("parent part") << "pics/../../x" << "";
    QTest::newRow("parent part with backslash") << "pics\\..\\x" << "";
    QTest::newRow("absolute") << "/etc/x" << "";
    QTest::newRow("absolute with backslash") << "\\server\\share\\x" << "";
    QTest::newRow("drive") << "C:\\x.jpg" << "";
    QTest::newRow("drive-relative") << "c:x.jpg" << "";
    QTest::newRow("only dots") << "./." << "";
    QTest::newRow("empty") << "" << "";
}

void TestAlbumPackage::entryNamesBecomeSafeRelativePaths()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(EntryPath::safeRelativePath(stored), expected);
}

void TestAlbumPackage::disposeDeletesExactlyWhatWasUnpacked()
{
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(
        package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    ExtractedAlbum &album = *result.album;
    // dispose() returns true once everything it unpacked, and the folder itself, are gone.
    // Afterwards the album reports itself disposed and its project file is empty.
    QVERIFY(album.dispose());
    QVERIFY(!QFileInfo::exists(album.folder()));
    QVERIFY(snapshot(m_tempRoot).isEmpty());
    QVERIFY(album.isDisposed());
    QVERIFY(album.projectFile().isEmpty());

    // A file that was not unpacked (written later by someone else) is left alone.
    AlbumPackage::UnpackResult other = AlbumPackage::unpack(
        package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
    const QString foreign = other.album->folder() + QStringLiteral("/pics/keep.txt");
    // keep.txt was never unpacked, so dispose() leaves it, and with it pics and the unpack folder.
    // It returns false but still removes the files it did unpack, leaving exactly 3 paths.
    QVERIFY(writeBytes(foreign, "mine"));
    QVERIFY(!other.album->dispose());
    QCOMPARE(snapshot(m_tempRoot).size(), 3); // folder, pics, keep.txt
    QVERIFY(QFileInfo::exists(foreign));
    QVERIFY(!QFileInfo::exists(other.album->folder() + QStringLiteral("/Holiday.alp")));
}

void TestAlbumPackage::destructorDisposesUnpackedFiles()
{
    QString folder;
    {
        // result lives only in this block, so leaving the block must remove the unpack folder
        // without any dispose() call.
        AlbumPackage::UnpackResult result = AlbumPackage::unpack(
            package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
        QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
        folder = result.album->folder();
        QVERIFY(QFileInfo::exists(folder));
    }
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::failedOrEmptyPackagesReportTheirMessage_data()
{
    QTest::addColumn<QString>("fixture"); // how the package is made
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString noEntries = QStringLiteral("You have not selected a valid album file!");
    const QString noAlbum = QStringLiteral(
        "This is not a valid album file.  It does not contain an Album definition file.");
    const QString openError = QStringLiteral("Error opening album file");
    // A package that is unreadable or has no album file gives NoAlbumFile. One that cannot be
    // opened, or whose data is damaged, gives Failed.
    const int none = int(AlbumPackage::Status::NoAlbumFile);
    const int failed = int(AlbumPackage::Status::Failed);
    QTest::newRow("not a zip") << "junk" << none << noEntries;
    QTest::newRow("zip without entries") << "empty" << none << noEntries;
    QTest::newRow("zip without album file") << "noalbum" << none << noAlbum;
    QTest::newRow("album file only as a folder") << "alpfolder" << none << noAlbum;
    QTest::newRow("missing package") << "missing" << failed << openError;
    QTest::newRow("damaged entry data") << "corrupt" << failed << openError;
}

void TestAlbumPackage::failedOrEmptyPackagesReportTheirMessage()
{
    QFETCH(QString, fixture);
    QFETCH(int, status);
    QFETCH(QString, message);

    QString path = m_sandbox->filePath(QStringLiteral("p.alb"));
    if (fixture == u"junk") {
        // 3000 bytes that contain no zip signature.
        QVERIFY(writeBytes(path, QByteArray(3000, 'x')));
    } else if (fixture == u"empty") {
        QVERIFY(writeZip(path, {}));
    } else if (fixture == u"noalbum") {
        QVERIFY(writeZip(path, {{QStringLiteral("readme.txt"), "hello"}}));
    } else if (fixture == u"alpfolder") {
        // A folder named like an album file does not count as one.
        QVERIFY(writeZip(path, {{QStringLiteral("trip.alp/"), {}, FixtureEntry::Folder}}));
    } else if (fixture == u"corrupt") {
        QByteArray payload;
        // The numbers make varied text, so b.bin keeps many bytes after compression and the
        // damaged range below falls inside its data.
        for (int i = 0; i < 20000; ++i)
            payload += QByteArray::number(i * 7919 % 10007);
        QVERIFY(writeZip(path, {{QStringLiteral("a.alp"), AlbumText}, {QStringLiteral("b.bin"), payload}}));
        QByteArray bytes = readAll(path);
        // The first match is the name in b.bin's local header, which comes before the central
        // directory. Inverting 64 bytes there leaves every header readable, so only decompression
        // fails.
        const qsizetype data = bytes.indexOf("b.bin") + 200; // inside b.bin's compressed data
        for (qsizetype i = data; i < data + 64; ++i)
            bytes[i] = char(~bytes[i]);
        QVERIFY(writeBytes(path, bytes));
    } else {
        // Any other fixture name points at a path that was never written.
        path = m_sandbox->filePath(QStringLiteral("nothing-here.alb"));
    }

    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(int(result.status), status);
    QVERIFY(!result.album);
    // Every failure reports exactly one message, a warning, and creates nothing under the temp
    // root.
    QCOMPARE(m_messages.texts(), QStringList{message});
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::laterAlbumFileInArchiveOrderIsOpened()
{
    // Both .alp entries qualify, the second despite its upper-case extension and backslash folder.
    // The one later in archive order becomes the project file.
    const QString path = package(QStringLiteral("two.alb"),
                                 {{QStringLiteral("first.alp"), "1"},
                                  {QStringLiteral("sub\\Second.ALP"), "2"},
                                  {QStringLiteral("notes.txt"), "n"}});
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(result.album->projectFile(), result.album->folder() + QStringLiteral("/sub/Second.ALP"));
    QCOMPARE(readAll(result.album->projectFile()), QByteArray("2"));
}

void TestAlbumPackage::unsafeEntriesAreRefusedInOneMessage()
{
    // Five names leave the folder through "..", a leading separator or a drive prefix. The last
    // name is a symbolic link aimed at an absolute path.
    const QStringList unsafe{QStringLiteral("../evil.txt"), QStringLiteral("/abs-evil.txt"),
                             QStringLiteral("C:\\Windows\\evil.txt"), QStringLiteral("..\\evil2.txt"),
                             QStringLiteral("a/../../evil3.txt"), QStringLiteral("link")};
    QVector<FixtureEntry> entries = albumEntries();
    entries.append({unsafe[0], "x"});
    entries.append({unsafe[1], "x"});
    entries.append({unsafe[2], "x"});
    entries.append({unsafe[3], "x"});
    entries.append({unsafe[4], "x"});
    entries.append({unsafe[5], {}, FixtureEntry::Symlink, QStringLiteral("/etc/passwd")});
    const QString path = package(QStringLiteral("hostile.alb"), entries);
    const QStringList before = snapshot(m_sandbox->path());

    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(m_messages.texts().size(), 1);
    // Names are shown as the reader sees them, with "/" for a stored "\\".
    for (QString name : unsafe)
        QVERIFY2(m_messages.texts().first().contains(u'\n' + name.replace(u'\\', u'/')), qPrintable(name));
    // Only the four regular album files are kept; the refused entries never reach the disk.
    QCOMPARE(result.album->files().size(), 4);
    // Outside the unpack folder, the sandbox must match its state before unpacking.
    QCOMPARE(snapshot(m_sandbox->path(), result.album->folder()), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/abs-evil.txt")));
}

void TestAlbumPackage::oversizedPackageStopsBeforeWriting()
{
    // 3 MiB of zeros pack to a few kilobytes: far beyond 100 times the package.
    const QString path = package(QStringLiteral("bomb.alb"),
                                 {{QStringLiteral("a.alp"), AlbumText},
                                  {QStringLiteral("zeros.bin"), QByteArray(3 << 20, '\0')}});
    // A sizeFloor of 1 << 20 is 1 MiB, which the message shows as "1 MB".
    AlbumPackage::Options small = options();
    small.sizeFloor = 1 << 20;
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, small);
    QCOMPARE(result.status, AlbumPackage::Status::Failed);
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(m_messages.texts().first().contains(QStringLiteral("\"zeros.bin\" would unpack to more than 1 MB")));
    QVERIFY(snapshot(m_tempRoot).isEmpty());

    // The same package is fine under the usual limit.
    m_messages.clear();
    QCOMPARE(AlbumPackage::unpack(path, m_messages, options()).status, AlbumPackage::Status::Unpacked);

    // A package that declares a small size but unpacks to more is stopped while unpacking.
    m_messages.clear();
    // declareSize makes the central directory claim 1000 bytes, so the check before writing
    // passes. The same message must then come from counting the bytes actually written, and
    // whatever was partly written must be removed.
    QVERIFY(writeBytes(path, declareSize(readAll(path), "zeros.bin", 1000)));
    result = AlbumPackage::unpack(path, m_messages, small);
    QCOMPARE(result.status, AlbumPackage::Status::Failed);
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY2(m_messages.texts().first().contains(QStringLiteral("\"zeros.bin\" would unpack to more than 1 MB")),
             qPrintable(m_messages.texts().first() + result.errorString));
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::selfExtractingAlbumOpens_data()
{
    QTest::addColumn<bool>("adjusted");
    // false keeps offsets relative to the zip's own start, so once the stub is prepended they
    // point 24,026 bytes too early. true moves them the way zip -A would.
    QTest::newRow("offsets as in the plain zip") << false;
    QTest::newRow("offsets adjusted to the stub") << true;
}

void TestAlbumPackage::selfExtractingAlbumOpens()
{
    QFETCH(bool, adjusted);
    const QString zipPath = package(QStringLiteral("inner.zip"), albumEntries());
    // The stub begins like an executable and carries a fake local-header signature. An unpacker
    // that took the first "PK\x03\x04" for the start of the archive would fail here.
    QByteArray stub("MZ\x90\x00", 4);
    stub += QByteArray(20000, '\x11');
    stub += "PK\x03\x04 not a real header";
    stub += QByteArray(4000, '\x22');
    const QByteArray zip = readAll(zipPath);
    const QString exe = m_sandbox->filePath(QStringLiteral("Holiday.exe"));
    QVERIFY(writeBytes(exe, stub + (adjusted ? adjustOffsets(zip, quint32(stub.size())) : zip)));

    AlbumPackage::UnpackResult result = AlbumPackage::unpack(exe, m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QVERIFY(m_messages.texts().isEmpty());
    QCOMPARE(readAll(result.album->projectFile()), AlbumText);
    QCOMPARE(readAll(result.album->folder() + QStringLiteral("/pics/beach.jpg")), QByteArray(5000, 'j'));
}

void TestAlbumPackage::corpusPackagesOpenOrFailWithoutWritingOutside()
{
    // MAVO_CORPUS_DIR is a string macro joined with "/zip"; with no files there the test is
    // skipped.
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/zip"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        QSKIP("corpus not available");
    // Names in the system temp folder are recorded first, so at the end only new names containing
    // "evil" count as a failure.
    const QStringList systemTempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const QString &name : files) {
        m_messages.clear();
        const QStringList before = snapshot(m_sandbox->path());
        // unpackAll is used here instead of unpack. A package that unpacks must change nothing
        // outside its folder and must yield a file, a folder or a message. A refused package must
        // give exactly one message and no album.
        AlbumPackage::UnpackResult result
            = AlbumPackage::unpackAll(corpus.filePath(name), m_messages, options());
        if (result.status == AlbumPackage::Status::Unpacked) {
            QVERIFY2(snapshot(m_sandbox->path(), result.album->folder()) == before, qPrintable(name));
            QVERIFY2(!result.album->files().isEmpty() || !result.album->folders().isEmpty()
                         || !m_messages.texts().isEmpty(),
                     qPrintable(name));
            QVERIFY2(result.album->dispose(), qPrintable(name));
        } else {
            QVERIFY2(!result.album, qPrintable(name));
            QVERIFY2(m_messages.texts().size() == 1, qPrintable(name));
        }
        // After each package, both the temp root and the whole sandbox must be back to their
        // earlier state.
        QVERIFY2(snapshot(m_tempRoot).isEmpty(), qPrintable(name));
        QVERIFY2(snapshot(m_sandbox->path()) == before, qPrintable(name));
    }
    for (const QString &entry : QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden))
        QVERIFY2(systemTempBefore.contains(entry) || !entry.contains(QLatin1String("evil")), qPrintable(entry));
}

void TestAlbumPackage::badEntriesAreLeftOutAndTheAlbumOpens_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("badName"); // as shown in the message
    QTest::addColumn<QString>("reason");

    // 300 'n' characters make the name over-long, and 70 "d/" levels are deeper than the 64 that
    // deepFolderChainIsCutOff keeps.
    const QString longName = QStringLiteral("pics/") + QString(300, u'n') + QStringLiteral(".jpg");
    QString deep;
    for (int i = 0; i < 70; ++i)
        deep += QStringLiteral("d/");
    QTest::newRow("over-long name") << "long" << longName << "its name is too long";
    QTest::newRow("encrypted entry") << "encrypted" << "pics/secret.jpg" << "it is encrypted";
    // For fileThenFolder, a file named notes is added before notes/a.txt needs notes as a folder.
    // For folderThenFile, the bad entry is a file named like the existing sounds/ folder entry.
    QTest::newRow("file where a folder is needed") << "fileThenFolder" << "notes/a.txt"
                                                   << "a file and a folder of the package share its name";
    QTest::newRow("file where a folder is") << "folderThenFile" << "sounds"
                                            << "a file and a folder of the package share its name";
    QTest::newRow("the lock file's name") << "lockName" << UnpackFolders::lockFileName()
                                          << "its name is reserved for the viewer";
    QTest::newRow("too deep") << "deep" << deep + QStringLiteral("x.jpg") << "its folders are nested too deeply";
    QTest::newRow("wrong checksum") << "checksum" << "pics/bad.jpg" << "its data is damaged";
}

void TestAlbumPackage::badEntriesAreLeftOutAndTheAlbumOpens()
{
    QFETCH(QString, fixture);
    QFETCH(QString, badName);
    QFETCH(QString, reason);

    QVector<FixtureEntry> entries = albumEntries();
    if (fixture == u"fileThenFolder")
        entries.append({QStringLiteral("notes"), "file"});
    // The bad entry carries 3000 'b' bytes, so its absence, or the lock file keeping its own
    // content, can be told apart.
    entries.append({badName, QByteArray(3000, 'b')});
    const QString path = package(QStringLiteral("bad.alb"), entries);
    // Encryption and checksum faults are made by patching the written zip, looking entries up by
    // name.
    if (fixture == u"encrypted")
        QVERIFY(writeBytes(path, markEncrypted(readAll(path), badName.toUtf8())));
    if (fixture == u"checksum")
        QVERIFY(writeBytes(path, spoilChecksum(readAll(path), badName.toUtf8())));

    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(m_messages.texts().size(), 1);
    // The single message lists each left-out entry on its own line as "name (reason)".
    QVERIFY2(m_messages.texts().first().contains(u'\n' + badName + QStringLiteral(" (") + reason + u')'),
             qPrintable(m_messages.texts().first()));
    const QStringList good{QStringLiteral("Holiday.alp"), QStringLiteral("Holidaypidx.dat"),
                           QStringLiteral("Holiday0000.pag"), QStringLiteral("pics/beach.jpg")};
    for (const QString &name : good)
        QVERIFY2(result.album->files().contains(name), qPrintable(name));
    QCOMPARE(result.album->projectFile(), result.album->folder() + QStringLiteral("/Holiday.alp"));
    QVERIFY(!result.album->files().contains(badName));
    if (fixture == u"lockName") // the name stays the lock's
        QVERIFY(readAll(result.album->folder() + u'/' + badName) != QByteArray(3000, 'b'));
    else if (fixture != u"folderThenFile") // there the name stays the folder's
        QVERIFY(!QFileInfo::exists(result.album->folder() + u'/' + badName));
    // The empty sounds folder must survive, even when a file entry with the same name was refused.
    QVERIFY(QFileInfo(result.album->folder() + QStringLiteral("/sounds")).isDir());
    QVERIFY(result.album->dispose());
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::leftOutAlbumFileOpensAsMissing()
{
    // An album file that cannot be unpacked still names the album: opening
    // it reports a missing album file, after the list of what was left out.
    QVector<FixtureEntry> entries = albumEntries();
    const QString path = package(QStringLiteral("locked.alb"), entries);
    QVERIFY(writeBytes(path, markEncrypted(readAll(path), "Holiday.alp")));
    // The session unpacks through openAlbumFile, which takes no Options, so the temp root is set
    // through TMPDIR and restored before any check.
    AlbumSession session(m_messages);
    session.setInstallFonts(false);
    AlbumPackage::Options o = options();
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tempRoot));
    const bool opened = session.openAlbumFile(path);
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    QVERIFY(!opened);
    QVERIFY(!session.isAlbumOpen());
    // First comes the list of left-out entries, then the missing-file message.
    QCOMPARE(m_messages.texts().size(), 2);
    QVERIFY(m_messages.texts().at(0).contains(QStringLiteral("\nHoliday.alp (it is encrypted)")));
    QCOMPARE(m_messages.texts().at(1), QStringLiteral("The specified Mavo Album album file could not be located!"));
    session.closeAlbum();

    // A usable album file listed earlier is opened rather than the one left out.
    m_messages.clear();
    // Usable.alp now comes first in archive order, and Holiday.alp, listed later, is encrypted
    // again in the rewritten package.
    entries.prepend({QStringLiteral("Usable.alp"), AlbumText});
    QVERIFY(writeZip(path, entries));
    QVERIFY(writeBytes(path, markEncrypted(readAll(path), "Holiday.alp")));
    // o still holds the temp root taken from options() above.
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, o);
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(result.album->projectFile(), result.album->folder() + QStringLiteral("/Usable.alp"));
}

void TestAlbumPackage::tooManyEntriesRefuseThePackage()
{
    AlbumPackage::Options few = options();
    // albumEntries() holds five entries and the folder counts too, so a limit of 4 refuses the
    // package before anything is written, while 5 admits it.
    few.maxEntries = 4;
    AlbumPackage::UnpackResult result
        = AlbumPackage::unpack(package(QStringLiteral("many.alb"), albumEntries()), m_messages, few);
    QCOMPARE(result.status, AlbumPackage::Status::Failed);
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("This album package was not opened: it holds more than 4 files and folders.")});
    QVERIFY(snapshot(m_tempRoot).isEmpty());

    m_messages.clear();
    few.maxEntries = 5; // exactly as many as the package holds
    QCOMPARE(AlbumPackage::unpack(package(QStringLiteral("many.alb"), albumEntries()), m_messages, few).status,
             AlbumPackage::Status::Unpacked);
}

void TestAlbumPackage::deepFolderChainIsCutOff()
{
    QVector<FixtureEntry> entries = albumEntries();
    QString chain;
    // Each folder entry adds one level, from "d/" down to 3000 levels, and a file sits at the
    // bottom.
    for (int i = 0; i < 3000; ++i) {
        chain += QStringLiteral("d/");
        entries.append({chain, {}, FixtureEntry::Folder});
    }
    entries.append({chain + QStringLiteral("deepest.jpg"), "x"});
    AlbumPackage::UnpackResult result
        = AlbumPackage::unpack(package(QStringLiteral("deep.alb"), entries), m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY(m_messages.texts().first().contains(QStringLiteral("its folders are nested too deeply")));
    // Entries past the depth limit are reported together: the message names some of them and sums
    // up the rest in one "... and N more" line.
    QVERIFY(m_messages.texts().first().contains(QStringLiteral("\n... and 2927 more")));
    qsizetype deepest = 0;
    for (const QString &folder : result.album->folders())
        deepest = qMax(deepest, folder.count(u'/') + 1);
    QCOMPARE(deepest, 64);
    QVERIFY(result.album->dispose());
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::unpackStopsBeforeTheDiskIsNearlyFull()
{
    const QString path = package(QStringLiteral("big.alb"),
                                 {{QStringLiteral("a.alp"), AlbumText},
                                  {QStringLiteral("zeros.bin"), QByteArray(3 << 20, '\0')}});
    AlbumPackage::Options tight = options();
    // availableBytes replaces the file system's free-space figure. 2 MiB free with a 512 KiB
    // reserve cannot take the 3 MiB entry, and the message shows the free space as "2 MB".
    tight.availableBytes = 2 << 20;
    tight.freeSpaceReserve = 512 << 10;
    const QString expected = QStringLiteral("This album package was not opened: unpacking it would leave too "
                                            "little free space in the temporary folder %1 (2 MB free).")
                                 .arg(QDir::toNativeSeparators(m_tempRoot));

    // Known from the sizes the package declares: nothing is written at all.
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, tight);
    QCOMPARE(result.status, AlbumPackage::Status::Failed);
    QCOMPARE(m_messages.texts(), QStringList{expected});
    QVERIFY(snapshot(m_tempRoot).isEmpty());

    // A package that understates its sizes is stopped while it is written.
    m_messages.clear();
    // With the size understated as 1000 bytes the advance check passes, so writing itself must
    // stop at the reserve and remove what it wrote.
    QVERIFY(writeBytes(path, declareSize(readAll(path), "zeros.bin", 1000)));
    result = AlbumPackage::unpack(path, m_messages, tight);
    QCOMPARE(result.status, AlbumPackage::Status::Failed);
    QCOMPARE(m_messages.texts(), QStringList{expected});
    QVERIFY(snapshot(m_tempRoot).isEmpty());

    // With room to spare it opens, and the file system's own figures serve by default.
    m_messages.clear();
    // 8 MiB free minus the 3 MiB written still leaves more than the 512 KiB reserve.
    tight.availableBytes = 8 << 20;
    QCOMPARE(AlbumPackage::unpack(path, m_messages, tight).status, AlbumPackage::Status::Unpacked);
    QCOMPARE(AlbumPackage::unpack(path, m_messages, options()).status, AlbumPackage::Status::Unpacked);
    QVERIFY(m_messages.texts().isEmpty());
    // Default reserves by free space: 100 GiB gives 1 GiB, 10 GiB gives 512 MiB, 1 GiB gives 64
    // MiB and 100 MiB gives 10 MiB. The reserve is thus a smaller share on larger disks (1%
    // against 10%).
    QCOMPARE(AlbumPackage::freeSpaceReserve(qint64(100) << 30, options()), qint64(1) << 30);
    QCOMPARE(AlbumPackage::freeSpaceReserve(qint64(10) << 30, options()), qint64(512) << 20);
    QCOMPARE(AlbumPackage::freeSpaceReserve(qint64(1) << 30, options()), qint64(64) << 20);
    QCOMPARE(AlbumPackage::freeSpaceReserve(qint64(100) << 20, options()), qint64(10) << 20);
}

void TestAlbumPackage::cancelledUnpackLeavesNothingAndSaysNothing_data()
{
    QTest::addColumn<int>("pollsBeforeCancel");
    // The count is how many calls of the cancelled callback return false before it returns true.
    // The row names tie each count to where the unpacker stands at that call.
    QTest::newRow("before the first entry") << 0;
    QTest::newRow("inside an entry's data") << 4;
    QTest::newRow("between entries") << 1;
}

void TestAlbumPackage::cancelledUnpackLeavesNothingAndSaysNothing()
{
    QFETCH(int, pollsBeforeCancel);
    QByteArray noise;
    // 200,000 bytes make noise.bin long enough to be polled while its data is written.
    for (int i = 0; i < 200000; ++i)
        noise += char(i * 7919 % 251);
    QVector<FixtureEntry> entries = albumEntries();
    entries.append({QStringLiteral("noise.bin"), noise});
    int polls = 0;
    AlbumPackage::Options o = options();
    // polls is captured by reference and counts every call. The callback returns true from call
    // pollsBeforeCancel + 1 onward: with 1, the first call returns false and the second cancels.
    o.cancelled = [&polls, pollsBeforeCancel] { return polls++ >= pollsBeforeCancel; };
    AlbumPackage::UnpackResult result
        = AlbumPackage::unpack(package(QStringLiteral("c.alb"), entries), m_messages, o);
    // Cancelling is not an error: there is no album, no message and nothing left under the temp
    // root.
    QCOMPARE(result.status, AlbumPackage::Status::Cancelled);
    QVERIFY(!result.album);
    QVERIFY(m_messages.texts().isEmpty());
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::unpackFolderIsLockedWhileOwned()
{
    AlbumPackage::UnpackResult result = AlbumPackage::unpack(
        package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
    QCOMPARE(result.status, AlbumPackage::Status::Unpacked);
    const QString folder = result.album->folder();
    // The lock file sits inside the unpack folder but never appears in files().
    const QString lock = folder + u'/' + UnpackFolders::lockFileName();
    QVERIFY(QFileInfo(lock).isFile());
    QVERIFY(QFileInfo(folder).fileName().startsWith(UnpackFolders::namePrefix()));
    QVERIFY(!result.album->files().contains(UnpackFolders::lockFileName()));
    QVERIFY(UnpackFolders::isInsideLiveFolder(folder + QStringLiteral("/pics")));
    // folder + "x" starts with the folder's name but is a different folder, so it must not count
    // as inside.
    QVERIFY(!UnpackFolders::isInsideLiveFolder(folder + QStringLiteral("x")));
    QVERIFY(result.album->dispose());
    QVERIFY(!QFileInfo::exists(folder));
    // Once disposed, the folder no longer counts as live.
    QVERIFY(!UnpackFolders::isInsideLiveFolder(folder));
}

void TestAlbumPackage::staleSweepSparesLiveAndForeignFolders()
{
    // A live unpack folder of this process, a look-alike without a lock (another
    // viewer just making it, or not ours at all) and a plain file by that name.
    AlbumPackage::UnpackResult live = AlbumPackage::unpack(
        package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
    QCOMPARE(live.status, AlbumPackage::Status::Unpacked);
    // A folder with the unpack prefix but no lock, holding a nested file, and next to it a plain
    // file bearing the prefix.
    const QString foreign = m_tempRoot + u'/' + UnpackFolders::namePrefix() + QStringLiteral("foreign");
    QVERIFY(QDir().mkpath(foreign + QStringLiteral("/sub")));
    QVERIFY(writeBytes(foreign + QStringLiteral("/sub/keep.jpg"), "keep"));
    QVERIFY(writeBytes(m_tempRoot + u'/' + UnpackFolders::namePrefix() + QStringLiteral("file"), "keep"));
    const QStringList before = snapshot(m_tempRoot);

    // removeStale returns what it removed. Here it removes nothing, and the snapshot must be
    // unchanged.
    QCOMPARE(UnpackFolders::removeStale(m_tempRoot), QStringList());
    QCOMPARE(snapshot(m_tempRoot), before);
}

void TestAlbumPackage::delListInAReadersFolderDeletesNothing()
{
    // A project folder copied from an unpack elsewhere, with the del.lst it had.
    const QString folder = m_sandbox->filePath(QStringLiteral("project"));
    QVERIFY(QDir().mkpath(folder));
    for (const FixtureEntry &e : albumEntries()) {
        // Only top-level files are copied; pics\\beach.jpg and the folder entry are skipped.
        if (e.type == FixtureEntry::File && !e.name.contains(u'\\'))
            QVERIFY(writeBytes(folder + u'/' + e.name, e.data));
    }
    // The list names the three album files. They must all survive, because this folder is not an
    // unpack folder.
    QVERIFY(writeBytes(folder + QStringLiteral("/del.lst"), "Holiday.alp\r\nHolidaypidx.dat\r\nHoliday0000.pag\r\n"));
    const QStringList before = snapshot(m_sandbox->path());

    const QString album = folder + QStringLiteral("/Holiday.alp");
    AlbumSession session(m_messages);
    session.setInstallFonts(false);
    // The installed viewer's name, which a self-extracting album's viewer also bears.
    session.setExecutableNames(QStringLiteral("/usr/bin/mavoview"), QStringLiteral("MavoView.exe"));
    // removeBeforeOpening runs the way it would before an open. It is called before both the first
    // and the second open, and the files must survive both.
    DelList::removeBeforeOpening(album);
    // closeAlbum with nothing open still returns true.
    QVERIFY(session.closeAlbum());
    QVERIFY(session.openAlbumFile(album));
    QVERIFY(session.isAlbumOpen());
    QVERIFY(session.closeAlbum());
    QCOMPARE(session.lastOpenedAlbum(), album);
    DelList::removeBeforeOpening(album); // opening it again
    QVERIFY(session.openAlbumFile(album));
    QVERIFY(session.closeAlbum());

    QCOMPARE(snapshot(m_sandbox->path()), before);
}

void TestAlbumPackage::delListInAPackageStaysInsideItsUnpackFolder()
{
    // outside.txt sits next to the package. The del.lst inside names it through ".." in both
    // separator styles, alongside a real album file.
    QVERIFY(writeBytes(m_sandbox->filePath(QStringLiteral("outside.txt")), "x"));
    QVector<FixtureEntry> entries = albumEntries();
    entries.append({QStringLiteral("del.lst"), "Holiday0000.pag\r\n..\\outside.txt\r\n../../outside.txt\r\n"});
    const QString path = package(QStringLiteral("sfx.alb"), entries);
    // The sandbox is recorded without the temp root, where the unpack folder will appear and
    // disappear.
    const QStringList before = snapshot(m_sandbox->path(), m_tempRoot);

    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tempRoot));
    AlbumSession session(m_messages);
    session.setInstallFonts(false);
    const bool opened = session.openAlbumFile(path);
    // extractedFolder is read while the album is open, because closing removes the folder, as
    // checked below.
    const QString unpacked = session.extractedFolder();
    // Opening the unpacked project itself (say, from the Open dialog) drops its list.
    QVERIFY(QFileInfo::exists(unpacked + QStringLiteral("/del.lst")));
    DelList::removeBeforeOpening(unpacked + QStringLiteral("/Holiday.alp"));
    const bool listGone = !QFileInfo::exists(unpacked + QStringLiteral("/del.lst"));
    session.closeAlbum();
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    // The checks wait until TMPDIR is restored, so a failure cannot leave it changed.
    QVERIFY(opened);
    QVERIFY(unpacked.startsWith(m_tempRoot));
    QVERIFY(listGone);
    // lastOpenedAlbum names the package, not the unpacked project file.
    QCOMPARE(session.lastOpenedAlbum(), path);
    QVERIFY(!QFileInfo::exists(unpacked));
    QVERIFY(snapshot(m_tempRoot).isEmpty());
    // Apart from the temp root the sandbox is unchanged, outside.txt included.
    QCOMPARE(snapshot(m_sandbox->path(), m_tempRoot), before);
}

void TestAlbumPackage::delListDeletesOnlyPlainNamesInItsFolder()
{
    const QString folder = m_sandbox->filePath(QStringLiteral("album"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    for (const char *name : {"a.jpg", "B.PAG", "keep.txt", "sub/inner.jpg"})
        QVERIFY(writeBytes(folder + u'/' + QLatin1String(name), "x"));
    QVERIFY(writeBytes(m_sandbox->filePath(QStringLiteral("outside.txt")), "x"));
    // The list holds two plain names (one differing only in case from B.PAG), a subfolder path,
    // three names leading outside, "..", a folder name and a missing file.
    QVERIFY(writeBytes(folder + QStringLiteral("/del.lst"),
                       "a.jpg\r\nb.pag\r\nsub\\inner.jpg\r\n..\\outside.txt\r\n../outside.txt\r\n"
                       "C:\\outside.txt\r\n..\r\nsub\r\nmissing.jpg\r\n"));

    const QStringList deleted = DelList::deleteListedFiles(folder);
    // Only plain names of existing files in the folder are deleted. The result lists them as
    // written in del.lst, so "b.pag" stands for the file B.PAG.
    QCOMPARE(deleted, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.pag")}));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/B.PAG")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/keep.txt")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/sub/inner.jpg")));
    QVERIFY(QFileInfo::exists(m_sandbox->filePath(QStringLiteral("outside.txt"))));

    // removeFrom deletes del.lst and returns true; called again with no list left, it still
    // returns true.
    QVERIFY(DelList::removeFrom(folder));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/del.lst")));
    QVERIFY(DelList::removeFrom(folder));
}

void TestAlbumPackage::delListAppliesOnlyInsideThePrivateUnpackFolder_data()
{
    QTest::addColumn<QString>("unpackFolder"); // relative to the sandbox; empty: none
    QTest::addColumn<QString>("projectFolder");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("applies");

    // Each row gives the unpack folder (empty means none), the project folder, and whether del.lst
    // exists. The list applies only inside the unpack folder and only when it exists; a name that
    // merely starts the same, or the parent folder, does not qualify.
    QTest::newRow("folder the reader opened") << "" << "album" << true << false;
    QTest::newRow("reader's folder while a package is open") << "mavo-album-ab" << "album" << true << false;
    QTest::newRow("neighbour sharing the name's start") << "mavo-album-ab" << "mavo-album-abc" << true << false;
    QTest::newRow("parent of the unpack folder") << "mavo-album-ab" << "." << true << false;
    QTest::newRow("private unpack folder") << "mavo-album-ab" << "mavo-album-ab" << true << true;
    QTest::newRow("folder inside the unpack folder") << "mavo-album-ab" << "mavo-album-ab/sub" << true << true;
    QTest::newRow("unpack folder without del.lst") << "mavo-album-ab" << "mavo-album-ab" << false << false;
}

void TestAlbumPackage::delListAppliesOnlyInsideThePrivateUnpackFolder()
{
    QFETCH(QString, unpackFolder);
    QFETCH(QString, projectFolder);
    QFETCH(bool, withList);
    QFETCH(bool, applies);

    const QDir sandbox(m_sandbox->path());
    // cleanPath turns "." into the sandbox itself, which is the parent of mavo-album-ab.
    const QString project = QDir::cleanPath(sandbox.filePath(projectFolder));
    QVERIFY(QDir().mkpath(project));
    if (withList)
        QVERIFY(writeBytes(project + QStringLiteral("/del.lst"), "a.jpg\r\n"));
    DelList::CloseContext context;
    // An empty column leaves unpackFolder as a null string, meaning no package is open.
    context.unpackFolder = unpackFolder.isEmpty() ? QString() : sandbox.filePath(unpackFolder);
    context.projectFolder = project;
    QCOMPARE(DelList::appliesOnClose(context), applies);
}

QTEST_GUILESS_MAIN(TestAlbumPackage)
#include "tst_albumpackage.moc"
