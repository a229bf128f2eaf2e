// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's own command line, run as a reader runs it: without a display
// every answer must come as text and an exit status, never as an abort.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void readingCommandsLoadNoWindowLibraries();

private:
    QTemporaryDir m_home;
};

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // stdout starts with this
    QTest::addColumn<QString>("err");  // stderr contains this
    QTest::newRow("version") << QStringList{"--version"} << 0 << "mavoview " MAVO_TEST_VERSION << "";
    QTest::newRow("version short") << QStringList{"-v"} << 0 << "mavoview " MAVO_TEST_VERSION << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "usage: mavoview" << "";
    QTest::newRow("unknown short option") << QStringList{"-q"} << 2 << "" << "unknown option -q";
    QTest::newRow("unknown long option") << QStringList{"--slideshow"} << 2 << "" << "unknown option --slideshow";
    QTest::newRow("option after album") << QStringList{"a.alp", "--fast"} << 2 << "" << "unknown option --fast";
    QTest::newRow("window without display") << QStringList{"a.alp"} << 1 << "" << "no display";
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    QVERIFY(p.waitForFinished(30000));
    const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit); // no abort
    QVERIFY2(p.exitCode() == status, qPrintable(stdErr));
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    if (status == 2)
        QVERIFY(stdErr.contains(QLatin1String("usage: mavoview")));
}

// Starting a process costs mostly the loading of its libraries: the program
// that searches an album must not carry the window's (widgets, printing,
// multimedia) nor the picture decoders'. The dynamic loader lists what it
// would load when asked to.
void TestCommandLine::readingCommandsLoadNoWindowLibraries()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), {QStringLiteral("--version")});
    QVERIFY(p.waitForFinished(30000));
    const QString loaded = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(loaded.contains(QLatin1String("libQt6Core")), qPrintable(loaded));
    for (const char *library : {"libQt6Widgets", "libQt6PrintSupport", "libQt6Multimedia", "libQt6Svg",
                                "libQt6Network", "libraw", "libexiv2", "libtiff", "libMagick"})
        QVERIFY2(!loaded.contains(QLatin1String(library)), library);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
