// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer run as a child process and ended by a signal while it unpacks a
// package or while it shows one: what it leaves in its temporary folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>
#include <csignal>

#include "base/messageservice.h"
#include "storage/albumpackage.h"
#include "storage/unpackfolders.h"

// Runs the built viewer as a child process, with its temporary and user folders redirected into
// m_work, and ends it with a signal. It then checks which unpack folders are left behind.
class TestPackageCleanup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void signalLeavesNoUnpackFolderOrANextRunRemovesIt_data();
    void signalLeavesNoUnpackFolderOrANextRunRemovesIt();

private:
    QStringList unpackFolders(const QString &tmp) const;
    bool waitFor(const std::function<bool()> &condition, int ms) const;
    QProcess *startViewer(const QStringList &args, const QString &tmp);

    // Holds the packages, the per-row temporary folders and the redirected user folders;
    // everything in it is removed with the test object.
    QTemporaryDir m_work;
    QString m_bigPackage;
    QString m_albumPackage;
};

namespace {

// A package of many small files: unpacking it takes long enough to be interrupted.
bool writeBigPackage(const QString &path)
{
    // Writes a zip with compression set to store. Entry 0 is the album file Big.alp, holding a
    // short settings text. The other 59999 entries are 4096-byte files spread over 100 folders by
    // i % 100 (entry 250 goes to f/50/250.jpg). The loop stops at the first failed write, but
    // close is still tried and its result is combined into ok.
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=store");
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    const QByteArray album = "[General]\r\nAlbumVersion=50\r\n";
    const QByteArray data(4096, 'x');
    for (int i = 0; ok && i < 60000; ++i) {
        archive_entry *e = archive_entry_new();
        const QByteArray name = i == 0 ? QByteArray("Big.alp") : "f/" + QByteArray::number(i % 100) + "/" + QByteArray::number(i) + ".jpg";
        const QByteArray &bytes = i == 0 ? album : data;
        archive_entry_set_pathname(e, name.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, bytes.size());
        ok = archive_write_header(a, e) == ARCHIVE_OK
            && archive_write_data(a, bytes.constData(), size_t(bytes.size())) == bytes.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

bool zipFolder(const QString &folder, const QString &zipPath)
{
    // Zips only the regular files directly inside folder, each under its bare file name and with
    // the default compression. An unreadable file makes the function return false at once.
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_open_filename(a, QFile::encodeName(zipPath).constData()) == ARCHIVE_OK;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = f.readAll();
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, info.fileName().toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, bytes.size());
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK
            && archive_write_data(a, bytes.constData(), size_t(bytes.size())) == bytes.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

} // namespace

void TestPackageCleanup::initTestCase()
{
    // MAVOVIEW_PATH and MAVO_EXAMPLE_DIR are build-time macros. Both packages are built once here
    // and shared by all rows.
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    QVERIFY(m_work.isValid());
    m_bigPackage = m_work.filePath(QStringLiteral("Big.alb"));
    QVERIFY(writeBigPackage(m_bigPackage));
    m_albumPackage = m_work.filePath(QStringLiteral("Example.alb"));
    QVERIFY(zipFolder(QStringLiteral(MAVO_EXAMPLE_DIR), m_albumPackage));
}

// Lists the folders in tmp whose names start with the unpack prefix, including ones not made by
// the viewer.
QStringList TestPackageCleanup::unpackFolders(const QString &tmp) const
{
    return QDir(tmp).entryList({UnpackFolders::namePrefix() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Polls condition every 20 ms while qWait keeps events flowing. It returns false only when a check
// fails after more than ms milliseconds, so a condition that holds on the last check still counts.
bool TestPackageCleanup::waitFor(const std::function<bool()> &condition, int ms) const
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The process is a child of the test object, so it is deleted with the test. TMPDIR points the
// viewer's unpacking at tmp, the XDG variables keep its config, data and cache inside m_work, and
// the offscreen platform lets it run without a display.
QProcess *TestPackageCleanup::startViewer(const QStringList &args, const QString &tmp)
{
    auto *p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("XDG_CONFIG_HOME", m_work.filePath("home/config"));
    env.insert("XDG_DATA_HOME", m_work.filePath("home/data"));
    env.insert("XDG_CACHE_HOME", m_work.filePath("home/cache"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(MAVOVIEW_PATH), args);
    return p;
}

void TestPackageCleanup::signalLeavesNoUnpackFolderOrANextRunRemovesIt_data()
{
    // SIGKILL cannot be caught, so only its rows expect a leftover folder, which the next viewer
    // run must remove.
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("whileUnpacking"); // else: while the window shows the album

    QTest::newRow("SIGTERM while unpacking") << int(SIGTERM) << true;
    QTest::newRow("SIGINT while unpacking") << int(SIGINT) << true;
    QTest::newRow("SIGKILL while unpacking") << int(SIGKILL) << true;
    QTest::newRow("SIGTERM while showing") << int(SIGTERM) << false;
    QTest::newRow("SIGINT while showing") << int(SIGINT) << false;
    QTest::newRow("SIGKILL while showing") << int(SIGKILL) << false;
}

void TestPackageCleanup::signalLeavesNoUnpackFolderOrANextRunRemovesIt()
{
    QFETCH(int, signal);
    QFETCH(bool, whileUnpacking);

    // The folder name is built from the signal number and the flag, so no two rows share a
    // temporary folder.
    const QString tmp = m_work.filePath(QStringLiteral("tmp-%1-%2").arg(signal).arg(whileUnpacking));
    QVERIFY(QDir().mkpath(tmp));
    QVERIFY(QDir().mkpath(m_work.filePath("home/runtime")));
    // Folders that are not the killed viewer's: one of a live process (this
    // test) and a look-alike without a lock. Neither may be touched.
    RecordingMessageService messages;
    AlbumPackage::Options options;
    options.tempRoot = tmp;
    // This test process unpacks the example itself, so tmp holds the folder of a live process next
    // to the viewer's.
    AlbumPackage::UnpackResult live = AlbumPackage::unpack(m_albumPackage, messages, options);
    QCOMPARE(live.status, AlbumPackage::Status::Unpacked);
    const QString lookAlike = tmp + u'/' + UnpackFolders::namePrefix() + QStringLiteral("other");
    QVERIFY(QDir().mkpath(lookAlike));
    // Snapshot of the folders that belong to others; viewerFolders returns only the ones that
    // appeared after it.
    const QStringList others = unpackFolders(tmp);
    const auto viewerFolders = [&] {
        QStringList mine = unpackFolders(tmp);
        for (const QString &other : others)
            mine.removeAll(other);
        return mine;
    };

    QProcess *viewer = whileUnpacking ? startViewer({QStringLiteral("--dump"), m_bigPackage}, tmp)
                                      : startViewer({m_albumPackage}, tmp);
    QVERIFY(viewer->waitForStarted());
    if (whileUnpacking) {
        // Wait until a few thousand files are out, then interrupt.
        QVERIFY(waitFor([&] {
            const QStringList mine = viewerFolders();
            // Counts the entries of the viewer's f folder, which has at most 100 subfolders; more
            // than 30 means unpacking is well under way but far from done.
            return !mine.isEmpty() && QDir(tmp + u'/' + mine.first() + QStringLiteral("/f")).count() > 30;
        }, 60000));
    } else {
        QVERIFY(waitFor([&] {
            const QStringList mine = viewerFolders();
            // Example.alp is the album file inside the example folder; once it exists, unpacking
            // has reached it.
            return !mine.isEmpty() && QFileInfo::exists(tmp + u'/' + mine.first() + QStringLiteral("/Example.alp"));
        }, 60000));
        QTest::qWait(1500); // the album is open and shown
    }
    QCOMPARE(viewer->state(), QProcess::Running);
    ::kill(pid_t(viewer->processId()), signal);
    QVERIFY(viewer->waitForFinished(30000));
    // QProcess reports CrashExit when the child was ended by a signal rather than by a normal
    // exit, for all three signals.
    QCOMPARE(viewer->exitStatus(), QProcess::CrashExit); // ended by the signal, as asked

    if (signal == SIGKILL) {
        QCOMPARE(viewerFolders().size(), 1);
        // The next run removes what the killed one left, and only that.
        QProcess *next = startViewer({QStringLiteral("--dump"), m_work.filePath("missing.alp")}, tmp);
        // Only the second run's finishing within 60 seconds is checked, not its exit status.
        QVERIFY(next->waitForFinished(60000));
    }
    // For every row, no folder of the killed viewer remains, and the other two folders are exactly
    // as before.
    QCOMPARE(viewerFolders(), QStringList());
    QCOMPARE(unpackFolders(tmp), others);
    QVERIFY(QFileInfo::exists(live.album->projectFile()));
    // The live album must still have its project file; disposing of it removes this test's own
    // folder.
    QVERIFY(live.album->dispose());
}

QTEST_GUILESS_MAIN(TestPackageCleanup)
#include "tst_packagecleanup.moc"
