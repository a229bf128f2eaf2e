// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

#include "shell/messageservice.h"
#include "storage/albumpackage.h"
#include "storage/dellist.h"
#include "storage/entrypath.h"

namespace {

struct FixtureEntry {
    enum Type { File, Folder, Symlink };
    QString name;
    QByteArray data;
    Type type = File;
    QString target; // for links
};

// Builds a zip package with libarchive's writer.
bool writeZip(const QString &path, const QVector<FixtureEntry> &entries)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    const QByteArray encoded = QFile::encodeName(path);
    bool ok = archive_write_open_filename(a, encoded.constData()) == ARCHIVE_OK;
    for (const FixtureEntry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_perm(entry, 0644);
        switch (e.type) {
        case FixtureEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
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
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

void setLe32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// What "zip -A" does to a self-extractor: shift every offset by the stub's size.
QByteArray adjustOffsets(QByteArray zip, quint32 shift)
{
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const quint32 count = quint32(quint8(zip[eocd + 10])) | quint32(quint8(zip[eocd + 11])) << 8;
    qsizetype at = le32(zip, eocd + 16);
    for (quint32 i = 0; i < count; ++i) {
        setLe32(zip, at + 42, le32(zip, at + 42) + shift);
        const int nameLen = quint8(zip[at + 28]) | quint8(zip[at + 29]) << 8;
        const int extraLen = quint8(zip[at + 30]) | quint8(zip[at + 31]) << 8;
        const int commentLen = quint8(zip[at + 32]) | quint8(zip[at + 33]) << 8;
        at += 46 + nameLen + extraLen + commentLen;
    }
    setLe32(zip, eocd + 16, le32(zip, eocd + 16) + shift);
    return zip;
}

// Makes the central directory declare @p size as the unpacked size of entry @p name.
QByteArray declareSize(QByteArray zip, const QByteArray &name, quint32 size)
{
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qsizetype at = le32(zip, eocd + 16);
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

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every path below a folder, with file contents' sizes, to compare before/after.
QStringList snapshot(const QString &folder, const QString &skip = {})
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skip.isEmpty() && (path == skip || path.startsWith(skip + u'/')))
            continue;
        out.append(path + u' ' + QString::number(it.fileInfo().size()));
    }
    out.sort();
    return out;
}

const QByteArray AlbumText = "[General]\r\nAlbumVersion=50\r\nAlbumReadOnly=True\r\n";

QVector<FixtureEntry> albumEntries()
{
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
    void delListDeletesOnlyPlainNamesInItsFolder();
    void delListAppliesOnlyToSelfExtractedViewer_data();
    void delListAppliesOnlyToSelfExtractedViewer();

private:
    AlbumPackage::Options options() const;
    QString package(const QString &name, const QVector<FixtureEntry> &entries);

    std::unique_ptr<QTemporaryDir> m_sandbox;
    QString m_tempRoot;
    RecordingMessageService m_messages;
};

void TestAlbumPackage::init()
{
    m_sandbox = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sandbox->isValid());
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
    QCOMPARE(folder.absolutePath(), QFileInfo(m_tempRoot).absoluteFilePath());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(folder.permissions() & others, QFile::Permissions());
    QVERIFY(folder.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFileInfo(m_tempRoot).exists());
    QCOMPARE(album.projectFile(), album.folder() + QStringLiteral("/Holiday.alp"));
    QCOMPARE(readAll(album.projectFile()), AlbumText);
    QCOMPARE(readAll(album.folder() + QStringLiteral("/pics/beach.jpg")), QByteArray(5000, 'j'));
    QVERIFY(QFileInfo(album.folder() + QStringLiteral("/sounds")).isDir());
    const QStringList expected{QStringLiteral("Holiday.alp"), QStringLiteral("Holidaypidx.dat"),
                               QStringLiteral("Holiday0000.pag"), QStringLiteral("pics/beach.jpg")};
    QCOMPARE(album.files(), expected);

    // A second unpack of the same package gets a folder of its own.
    AlbumPackage::UnpackResult again = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(again.status, AlbumPackage::Status::Unpacked);
    QVERIFY(again.album->folder() != album.folder());
}

void TestAlbumPackage::unpackFolderFollowsTmpdir()
{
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
    QVERIFY(album.dispose());
    QVERIFY(!QFileInfo::exists(album.folder()));
    QVERIFY(snapshot(m_tempRoot).isEmpty());
    QVERIFY(album.isDisposed());
    QVERIFY(album.projectFile().isEmpty());

    // A file that was not unpacked (written later by someone else) is left alone.
    AlbumPackage::UnpackResult other = AlbumPackage::unpack(
        package(QStringLiteral("holiday.alb"), albumEntries()), m_messages, options());
    const QString foreign = other.album->folder() + QStringLiteral("/pics/keep.txt");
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
        QVERIFY(writeBytes(path, QByteArray(3000, 'x')));
    } else if (fixture == u"empty") {
        QVERIFY(writeZip(path, {}));
    } else if (fixture == u"noalbum") {
        QVERIFY(writeZip(path, {{QStringLiteral("readme.txt"), "hello"}}));
    } else if (fixture == u"alpfolder") {
        QVERIFY(writeZip(path, {{QStringLiteral("trip.alp/"), {}, FixtureEntry::Folder}}));
    } else if (fixture == u"corrupt") {
        QByteArray payload;
        for (int i = 0; i < 20000; ++i)
            payload += QByteArray::number(i * 7919 % 10007);
        QVERIFY(writeZip(path, {{QStringLiteral("a.alp"), AlbumText}, {QStringLiteral("b.bin"), payload}}));
        QByteArray bytes = readAll(path);
        const qsizetype data = bytes.indexOf("b.bin") + 200; // inside b.bin's compressed data
        for (qsizetype i = data; i < data + 64; ++i)
            bytes[i] = char(~bytes[i]);
        QVERIFY(writeBytes(path, bytes));
    } else {
        path = m_sandbox->filePath(QStringLiteral("nothing-here.alb"));
    }

    AlbumPackage::UnpackResult result = AlbumPackage::unpack(path, m_messages, options());
    QCOMPARE(int(result.status), status);
    QVERIFY(!result.album);
    QCOMPARE(m_messages.texts(), QStringList{message});
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    QVERIFY(snapshot(m_tempRoot).isEmpty());
}

void TestAlbumPackage::laterAlbumFileInArchiveOrderIsOpened()
{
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
    QCOMPARE(result.album->files().size(), 4);
    QCOMPARE(snapshot(m_sandbox->path(), result.album->folder()), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/abs-evil.txt")));
}

void TestAlbumPackage::oversizedPackageStopsBeforeWriting()
{
    // 3 MiB of zeros pack to a few kilobytes: far beyond 100 times the package.
    const QString path = package(QStringLiteral("bomb.alb"),
                                 {{QStringLiteral("a.alp"), AlbumText},
                                  {QStringLiteral("zeros.bin"), QByteArray(3 << 20, '\0')}});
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
    QTest::newRow("offsets as in the plain zip") << false;
    QTest::newRow("offsets adjusted to the stub") << true;
}

void TestAlbumPackage::selfExtractingAlbumOpens()
{
    QFETCH(bool, adjusted);
    const QString zipPath = package(QStringLiteral("inner.zip"), albumEntries());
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
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/zip"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        QSKIP("corpus not available");
    const QStringList systemTempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const QString &name : files) {
        m_messages.clear();
        const QStringList before = snapshot(m_sandbox->path());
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
        QVERIFY2(snapshot(m_tempRoot).isEmpty(), qPrintable(name));
        QVERIFY2(snapshot(m_sandbox->path()) == before, qPrintable(name));
    }
    for (const QString &entry : QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden))
        QVERIFY2(systemTempBefore.contains(entry) || !entry.contains(QLatin1String("evil")), qPrintable(entry));
}

void TestAlbumPackage::delListDeletesOnlyPlainNamesInItsFolder()
{
    const QString folder = m_sandbox->filePath(QStringLiteral("album"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    for (const char *name : {"a.jpg", "B.PAG", "keep.txt", "sub/inner.jpg"})
        QVERIFY(writeBytes(folder + u'/' + QLatin1String(name), "x"));
    QVERIFY(writeBytes(m_sandbox->filePath(QStringLiteral("outside.txt")), "x"));
    QVERIFY(writeBytes(folder + QStringLiteral("/del.lst"),
                       "a.jpg\r\nb.pag\r\nsub\\inner.jpg\r\n..\\outside.txt\r\n../outside.txt\r\n"
                       "C:\\outside.txt\r\n..\r\nsub\r\nmissing.jpg\r\n"));

    const QStringList deleted = DelList::deleteListedFiles(folder);
    QCOMPARE(deleted, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.pag")}));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/B.PAG")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/keep.txt")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/sub/inner.jpg")));
    QVERIFY(QFileInfo::exists(m_sandbox->filePath(QStringLiteral("outside.txt"))));

    QVERIFY(DelList::removeFrom(folder));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/del.lst")));
    QVERIFY(DelList::removeFrom(folder));
}

void TestAlbumPackage::delListAppliesOnlyToSelfExtractedViewer_data()
{
    QTest::addColumn<bool>("unpackedThisRun");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("lastOpened");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("applies");

    const QString alp = QStringLiteral("Trip.ALP");
    QTest::newRow("self-extracted viewer") << false << "/x/MavoView.exe" << alp << true << true;
    QTest::newRow("viewer name without .exe") << false << "/usr/bin/mavoview" << alp << true << true;
    QTest::newRow("other viewer name") << false << "/usr/bin/albums" << alp << true << false;
    QTest::newRow("package unpacked by this run") << true << "MavoView.exe" << alp << true << false;
    QTest::newRow("last album a package") << false << "MavoView.exe" << "Trip.alb" << true << false;
    QTest::newRow("no del.lst") << false << "MavoView.exe" << alp << false << false;
}

void TestAlbumPackage::delListAppliesOnlyToSelfExtractedViewer()
{
    QFETCH(bool, unpackedThisRun);
    QFETCH(QString, running);
    QFETCH(QString, lastOpened);
    QFETCH(bool, withList);
    QFETCH(bool, applies);

    if (withList)
        QVERIFY(writeBytes(m_sandbox->filePath(QStringLiteral("del.lst")), "a.jpg\r\n"));
    DelList::CloseContext context;
    context.packageUnpackedThisRun = unpackedThisRun;
    context.runningExecutable = running;
    context.applicationExeName = QStringLiteral("MavoView.exe");
    context.lastOpenedAlbum = m_sandbox->filePath(lastOpened);
    context.projectFolder = m_sandbox->path();
    QCOMPARE(DelList::appliesOnClose(context), applies);
}

QTEST_GUILESS_MAIN(TestAlbumPackage)
#include "tst_albumpackage.moc"
