// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../support/findalbum.h"

class TestFindCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hitsAsJsonOneALine();
    void exitStatus_data();
    void exitStatus();
    void findWritesNothing();

private:
    // status is the exit code, or -1 with both streams empty when the search did not finish within
    // 60 seconds.
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &args);
    // Holds the XDG config, data and cache homes, so a search never reads the real user's
    // settings.
    QTemporaryDir m_home;
    QTemporaryDir m_albumDir;
    // Path of the album that FindAlbum::write creates in m_albumDir; it is written once in
    // initTestCase and shared by all tests.
    QString m_album;
};

void TestFindCommand::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    // An empty path means writing the album failed, and every later test depends on it.
    m_album = FindAlbum::write(m_albumDir.path());
    QVERIFY(!m_album.isEmpty());
}

TestFindCommand::Run TestFindCommand::run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    env.remove("QT_QPA_PLATFORM"); // no display needed
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    if (!p.waitForFinished(60000))
        return {-1, {}, {}};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void TestFindCommand::hitsAsJsonOneALine()
{
    // "rose" is searched without --match-case here.
    const Run r = run({"--find", m_album, "rose"});
    QCOMPARE(r.status, 0);
    QJsonParseError error;
    const QJsonArray hits = QJsonDocument::fromJson(r.out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Nine hits, which are spread over pages that include a broken one and a missing one.
    QCOMPARE(hits.size(), 9);
    // One hit a line, between the array's brackets, so a script can read hits as they come.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // 11 lines are "[", one line per hit (9) and "]". trimmed() drops the final newline, so split
    // yields no empty last element.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.first(), QByteArray("["));
    QCOMPARE(lines.last(), QByteArray("]"));

    const QJsonObject first = hits.at(0).toObject();
    QCOMPARE(first["page"].toInt(), 0);
    QCOMPARE(first["pageName"].toString(), QStringLiteral("Garden Album"));
    QCOMPARE(first["field"].toString(), QStringLiteral("caption"));
    QCOMPARE(first["kind"].toInt(), 3);
    QCOMPARE(first["kindName"].toString(), QStringLiteral("Label"));
    // tag 1 and item 1 for the first label, while the page title hit below has tag 0.
    QCOMPARE(first["tag"].toInt(), 1);
    QCOMPARE(first["item"].toInt(), 1);
    QCOMPARE(first["context"].toString(), QStringLiteral("a rose, a rose, a rose"));
    const QJsonObject title = hits.at(2).toObject();
    QCOMPARE(title["field"].toString(), QStringLiteral("title"));
    QCOMPARE(title["page"].toInt(), 1);
    QCOMPARE(title["tag"].toInt(), 0);
    const QJsonObject rich = hits.at(5).toObject();
    QCOMPARE(rich["kindName"].toString(), QStringLiteral("Rich Text"));
    // The ".." prefix marks a context cut off at the front.
    QVERIFY(rich["context"].toString().startsWith(QLatin1String("..")));
    QCOMPARE(hits.at(8).toObject()["page"].toInt(), 7); // the search went on past the broken pages

    // The unreadable page is named on the error stream; the missing one is not.
    QVERIFY2(r.err.contains("page 3 cannot be read"), r.err.constData());
    QVERIFY(!r.err.contains("page 6"));
    // Exactly one line on standard error: the warning for page 3, and nothing for the missing
    // page.
    QCOMPARE(r.err.count('\n'), 1);

    // Non-ASCII text searched case-sensitively gives exactly one hit, with the surrounding words
    // as context.
    const Run cyrillic = run({"--find", m_album, QString::fromUtf8("роза"), "--match-case"});
    QCOMPARE(cyrillic.status, 0);
    const QJsonArray one = QJsonDocument::fromJson(cyrillic.out).array();
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.at(0).toObject()["context"].toString(), QString::fromUtf8("красная роза"));
}

// Rows fix the exit codes: 0 with hits, 1 with no hits and "[]\n" on standard output, 2 for a bad
// album or bad arguments with nothing on standard output. err is a substring expected on standard
// error.
void TestFindCommand::exitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err"); // contained in the error stream
    const QString album = m_album;
    // "ROSE" with --match-case still finds something, so the album holds the word in capitals.
    QTest::newRow("hits") << QStringList{"--find", album, "ROSE", "--match-case"} << 0 << QByteArray() << "";
    // --match-case before the album is still taken as an option, not as the album path.
    QTest::newRow("option first") << QStringList{"--find", "--match-case", album, "zzqx"} << 1 << QByteArray("[]\n")
                                  << "";
    QTest::newRow("no hits") << QStringList{"--find", album, "zzqx"} << 1 << QByteArray("[]\n") << "";
    // After "--", "--x" is text to find rather than an option; it matches nothing, hence status 1.
    QTest::newRow("text after --") << QStringList{"--find", album, "--", "--x"} << 1 << QByteArray("[]\n") << "";
    QTest::newRow("no album") << QStringList{"--find", m_albumDir.filePath("none.alp"), "rose"} << 2 << QByteArray()
                              << "warning:";
    QTest::newRow("not an album") << QStringList{"--find", m_albumDir.filePath("story.rtf"), "rose"} << 2
                                  << QByteArray() << "warning:";
    QTest::newRow("no text") << QStringList{"--find", album} << 2 << QByteArray() << "needs an album and a text";
    QTest::newRow("empty text") << QStringList{"--find", album, ""} << 2 << QByteArray() << "text to find is empty";
    QTest::newRow("unknown option") << QStringList{"--find", album, "rose", "--fast"} << 2 << QByteArray()
                                    << "unexpected argument --fast";
    QTest::newRow("three words") << QStringList{"--find", album, "rose", "tulip"} << 2 << QByteArray()
                                 << "needs an album and a text";
}

void TestFindCommand::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);
    const Run r = run(args);
    QVERIFY2(r.status == status, r.err.constData());
    // Standard output is compared only when there are no hits or the run fails; hit output is
    // checked in detail in hitsAsJsonOneALine.
    if (status != 0)
        QCOMPARE(r.out, out);
    // An empty err always matches, because every string contains the empty string.
    QVERIFY2(QString::fromUtf8(r.err).contains(err), r.err.constData());
    if (status == 2)
        QVERIFY(!r.err.isEmpty());
}

void TestFindCommand::findWritesNothing()
{
    // Hidden entries are listed too, so a lock or backup file would show. Only names are compared,
    // not file contents or times.
    const QStringList before = QDir(m_albumDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(run({"--find", m_album, "rose"}).status, 0);
    QCOMPARE(QDir(m_albumDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

QTEST_GUILESS_MAIN(TestFindCommand)
#include "tst_findcommand.moc"
