// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the built viewer as a child process with --dump. The tests check the JSON it prints, its
// stderr messages and exit status, and that it leaves nothing behind in the config, data and cache
// folders it is given.
class TestDumpCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exampleAlbumDumpsRecordAndPages();
    void exitStatusAndMessages_data();
    void exitStatusAndMessages();
    void dumpWritesNothing();

private:
    // The result of one child run: its exit code and everything it wrote to stdout and stderr. The
    // status is -1 if the run did not finish in time.
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };
    // Starts the viewer with the given arguments in a controlled environment and waits up to 60 s
    // for it to finish.
    Run run(const QStringList &args);
    // Serves as XDG config, data and cache home for every run in this test case. The same folder
    // is shared by all tests, so dumpWritesNothing also sees anything an earlier run left there.
    QTemporaryDir m_home;
};

void TestDumpCommand::initTestCase()
{
    // Every test spawns this binary, so a missing build fails once here.
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
}

TestDumpCommand::Run TestDumpCommand::run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Redirecting the XDG folders keeps runs away from the user's real settings and gives
    // dumpWritesNothing a known place to inspect. The subfolders are not created here.
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    env.remove("QT_QPA_PLATFORM"); // the dump must manage without a display
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    // On timeout the status is -1, which fails any status comparison. The output read so far is
    // discarded.
    if (!p.waitForFinished(60000))
        return {-1, {}, {}};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void TestDumpCommand::exampleAlbumDumpsRecordAndPages()
{
    const QString album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
    const Run r = run({"--dump", album});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QByteArray());
    // object() on an unparsable document is just empty, so the error code is what shows that the
    // output was not JSON.
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject rec = root["album"].toObject();
    QCOMPARE(rec["name"].toString(), QStringLiteral("A Summer by the Sea"));
    QCOMPARE(rec["version"].toInt(), 50);
    QVERIFY(rec["projectFolder"].toString().endsWith('/'));
    QCOMPARE(rec["bgColor"].toString(), QStringLiteral("#304050"));
    // lockedSize is a two-element array.
    QCOMPARE(rec["lockedSize"].toArray(), (QJsonArray{0, 75}));
    const QJsonArray pages = root["pages"].toArray();
    QCOMPARE(pages.size(), 14); // cover, 12 pages, back cover
    QCOMPARE(pages.last()["name"].toString(), QStringLiteral("Back Cover"));
    // Index 3 is a named page that is not marked as a chapter.
    QCOMPARE(pages.at(3)["name"].toString(), QStringLiteral("The Harbour"));
    QCOMPARE(pages.at(3)["chapter"].toBool(), false);
    QCOMPARE(pages.at(2)["name"].toString(), QStringLiteral("Page 2"));
    // Page paths written on Windows resolve into the album's folder.
    QCOMPARE(pages.at(4)["file"].toString(), QStringLiteral(MAVO_EXAMPLE_DIR "/Example0004.pag"));
}

void TestDumpCommand::exitStatusAndMessages_data()
{
    QTest::addColumn<QByteArray>("albumFile"); // written as t.alp; "-" for none
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrStart");
    QTest::newRow("missing album") << QByteArray("-") << QStringList{} << 1
                                   << "warning: The specified Mavo Album album file could not be located!";
    // Only the "warning: " prefix is checked for arbitrary bytes, not the wording.
    QTest::newRow("garbage album") << QByteArray("\x01\x02garbage") << QStringList{} << 1 << "warning: ";
    QTest::newRow("no page index") << QByteArray("[General]\r\nAlbumVersion=50\r\n") << QStringList{} << 1
                                   << "warning: An error was encountered opening the Page index file, ";
    // AlbumVersion 60 is above the example's 50. The row still expects exit status 1 and a message
    // about a newer version.
    QTest::newRow("newer album answered yes") << QByteArray("[General]\r\nAlbumVersion=60\r\n") << QStringList{} << 1
                                              << "warning: This album was created with a newer version";
    // "-" means no album file is written. The invalid --page-size value gives status 2 and a
    // message that starts with the program name instead of "warning: ".
    QTest::newRow("usage error") << QByteArray("-") << QStringList{"--page-size", "big"} << 2 << "mavoview: ";
}

void TestDumpCommand::exitStatusAndMessages()
{
    QFETCH(QByteArray, albumFile);
    QFETCH(QStringList, extra);
    QFETCH(int, status);
    QFETCH(QString, stderrStart);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.alp");
    // For "-" the path still names t.alp, but in a fresh temporary folder where it does not exist.
    if (albumFile != "-") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(albumFile);
    }
    const Run r = run(QStringList{"--dump", path} + extra);
    QCOMPARE(r.status, status);
    // The full stderr is printed on failure, so a wrong message can be read directly.
    QVERIFY2(QString::fromUtf8(r.err).startsWith(stderrStart), r.err.constData());
    // The test albums are written with CRLF line ends. No \r from them may reach the messages.
    QVERIFY(!QString::fromUtf8(r.err).contains(u'\r'));
    // A failing dump must print no partial JSON on stdout.
    if (status != 0)
        QCOMPARE(r.out, QByteArray());
}

void TestDumpCommand::dumpWritesNothing()
{
    // The result is ignored; only side effects on disk are checked. The example album is the same
    // one the other tests dump.
    run({"--dump", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp")});
    // Each folder may be missing or empty. NoDotAndDotDot keeps "." and ".." from counting as
    // entries.
    for (const char *sub : {"config", "data", "cache"})
        QVERIFY2(!QDir(m_home.filePath(sub)).exists() || QDir(m_home.filePath(sub)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot), sub);
}

QTEST_GUILESS_MAIN(TestDumpCommand)
#include "tst_dumpcommand.moc"
