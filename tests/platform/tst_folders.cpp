// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/folders.h"

namespace {

// Creates the file at path with one byte in it, making any missing parent folders first. It
// returns false when the folder can't be made, the file can't be opened for writing, or the write
// doesn't report exactly one byte, so each setup step can be wrapped in QVERIFY.
bool touch(const QString &path)
{
    // mkpath also succeeds when the folder already exists, so two files can be touched in the same
    // folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

} // namespace

/** A viewer run from a build or a copy beside its files, and an installed one. */
class TestFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void programFilesBesideTheProgramComeFirst_data();
    void programFilesBesideTheProgramComeFirst();
    void exampleAlbumFolder_data();
    void exampleAlbumFolder();
    void installedViewerNeverWritesBesideItself();

private:
    // The shared parent of every test's own prefix-XXXXXX folder, so rows never see each other's
    // files; it and everything inside it are removed when the test object goes.
    QTemporaryDir m_root;
};

void TestFolders::initTestCase()
{
    // Test mode sends QStandardPaths' user locations to test-only folders, so the user data folder
    // checked in installedViewerNeverWritesBesideItself is not the real one. An invalid temporary
    // folder stops the whole run here.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_root.isValid());
}

// Each row lays files out beside the program and in the installed data folder, then looks up one
// name. The expected value is prefixed with the folder the file must come from, and the test turns
// it into a full path.
void TestFolders::programFilesBesideTheProgramComeFirst_data()
{
    QTest::addColumn<QStringList>("beside");    // files in the executable's folder
    QTest::addColumn<QStringList>("installed"); // files in the installed data folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");      // "beside/NAME", "installed/NAME" or empty

    const QStringList none;
    QTest::newRow("beside only") << QStringList{"custom.dat"} << none << "custom.dat" << "beside/custom.dat";
    QTest::newRow("installed only") << none << QStringList{"error.xdl"} << "error.xdl" << "installed/error.xdl";
    QTest::newRow("both: beside wins") << QStringList{"bpage.xdl"} << QStringList{"bpage.xdl"} << "bpage.xdl"
                                       << "beside/bpage.xdl";
    QTest::newRow("neither") << QStringList{"other.dat"} << QStringList{"other.dat"} << "missing.ico" << QString();
    // The lookup ignores letter case and returns the spelling found on disk: "Colors.xdl" is asked
    // for but "beside/Colors.XDL" is returned, and the folder beside the program still wins over
    // an exact match in the installed folder.
    QTest::newRow("letter case beside") << QStringList{"Colors.XDL"} << QStringList{"Colors.xdl"} << "Colors.xdl"
                                        << "beside/Colors.XDL";
    QTest::newRow("letter case installed") << none << QStringList{"CUSTOM.DAT"} << "custom.dat"
                                           << "installed/CUSTOM.DAT";
    // A name with a forward or back slash finds nothing, even though custom.dat lies beside the
    // program.
    QTest::newRow("a path is no program file") << QStringList{"custom.dat"} << none << "../bin/custom.dat"
                                               << QString();
    QTest::newRow("a Windows path is no program file") << QStringList{"custom.dat"} << none << "x\\custom.dat"
                                                       << QString();
}

void TestFolders::programFilesBesideTheProgramComeFirst()
{
    QFETCH(QStringList, beside);
    QFETCH(QStringList, installed);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // A fresh prefix for each row, with XXXXXX replaced by random characters; the folder is
    // deleted when the row ends.
    QTemporaryDir prefix(m_root.filePath("prefix-XXXXXX"));
    const QString bin = prefix.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    // The data folder is derived from the bin path alone and ends with a separator, which is why
    // file names are appended to it without one.
    const QString data = AppFolders::installedDataFolder(bin);
    // The installed data folder lies under the same prefix, outside the bin folder.
    QVERIFY2(data.startsWith(prefix.path() + '/') && !data.startsWith(bin + '/'), qPrintable(data));
    for (const QString &f : beside)
        QVERIFY(touch(bin + '/' + f));
    for (const QString &f : installed)
        QVERIFY(touch(data + f));

    // want stays empty for rows whose expected is empty. mid(7) and mid(10) drop "beside/" and
    // "installed/", so "beside/custom.dat" becomes bin + "/custom.dat".
    QString want;
    if (expected.startsWith("beside/"))
        want = QDir(bin).filePath(expected.mid(7));
    else if (expected.startsWith("installed/"))
        want = data + expected.mid(10);
    // The static lookup and the one on an AppFolders built for the same bin folder must give the
    // same path.
    QCOMPARE(AppFolders::findProgramFile(bin, name), want);
    QCOMPARE(AppFolders(bin).findProgramFile(name), want);
}

// The installed Example folder is expected only when Example.alp is missing beside the program and
// present in the installed data folder. In every other row, including the one where neither
// exists, the folder beside the program is expected.
void TestFolders::exampleAlbumFolder_data()
{
    QTest::addColumn<bool>("besideExists");
    QTest::addColumn<bool>("installedExists");
    QTest::addColumn<bool>("expectInstalled");
    QTest::newRow("build folder") << true << false << false;
    QTest::newRow("installed") << false << true << true;
    QTest::newRow("a copy beside an installed viewer") << true << true << false;
    QTest::newRow("none") << false << false << false;
}

void TestFolders::exampleAlbumFolder()
{
    QFETCH(bool, besideExists);
    QFETCH(bool, installedExists);
    QFETCH(bool, expectInstalled);

    QTemporaryDir prefix(m_root.filePath("prefix-XXXXXX"));
    const QString bin = prefix.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    const QString beside = bin + "/Example/";
    const QString installed = AppFolders::installedDataFolder(bin) + "Example/";
    if (besideExists)
        QVERIFY(touch(beside + "Example.alp"));
    if (installedExists)
        QVERIFY(touch(installed + "Example.alp"));
    // Both candidates end with a separator, and getFolder must return one of them exactly.
    QCOMPARE(AppFolders(bin).getFolder(AppFolders::Kind::Example), expectInstalled ? installed : beside);
}

void TestFolders::installedViewerNeverWritesBesideItself()
{
    // A writable program folder is the viewer's data folder while it runs
    // from a build or a copy of its own...
    QTemporaryDir prefix(m_root.filePath("prefix-XXXXXX"));
    const QString bin = prefix.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    // No installed data folder exists yet under this prefix, so this AppFolders counts as not
    // installed.
    const AppFolders portable(bin);
    QVERIFY(!portable.isInstalled());
    QCOMPARE(portable.writableDataFolder(), bin + '/');
    QCOMPARE(portable.getFolder(AppFolders::Kind::WritableData), bin + '/');

    // ...but once installed, that folder is the system's bin folder (writable
    // for root): the user's data folder takes its place.
    QVERIFY(QDir().mkpath(AppFolders::installedDataFolder(bin)));
    // Creating the installed data folder is enough to make a newly built AppFolders report
    // installed.
    const AppFolders installed(bin);
    QVERIFY(installed.isInstalled());
    QVERIFY2(!installed.writableDataFolder().startsWith(prefix.path()), qPrintable(installed.writableDataFolder()));
    // The user folder ends with a fixed two-level subfolder and a trailing separator.
    QVERIFY(installed.writableDataFolder().endsWith("/Branot/Mavo Album/"));
    // The fallback folder has to lie outside the prefix as well.
    QVERIFY(!installed.fallbackFolder().startsWith(prefix.path()));
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
