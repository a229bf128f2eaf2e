// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/mediaformatprobe.h"
#include "platform/screensaverinhibitor.h"

class TestMediaFormatProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listing_data();
    void listing();
    void missingOrFailingProgramFindsNothing();
    void realRegistryKnowsCommonFormats();
    void screenSaverWithoutServiceIsQuiet();
};

// The listings mimic gst-inspect output, with one "type: ext, ext" entry per line. Only audio and
// video types yield extensions, so the pdf and jpeg entries are dropped.
void TestMediaFormatProbe::listing_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("audio and video only")
        << "Plugin Details:\n  Name   typefindfunctions\n\n  application/pdf: pdf\n  audio/mpeg: mp3, mp2\n"
           "  video/x-msvideo: avi\n  image/jpeg: jpg, jpe, jpeg\n"
        << QStringList{"mp3", "mp2", "avi"};
    // The "no extensions" entry adds nothing, while the wav line on the next line still counts.
    QTest::newRow("no extensions") << "  audio/x-speex: no extensions\n  audio/x-wav: wav\n" << QStringList{"wav"};
    // Repeats are matched whatever their letter case and keep their first spelling, so MID and the
    // second midi are dropped.
    QTest::newRow("repeats in any case") << "  audio/midi: mid, midi\n  audio/riff-midi: MID, midi\n" << QStringList{"mid", "midi"};
    QTest::newRow("plus sign kept") << "  audio/x-musepack: mpc, mpp, mp+\n" << QStringList{"mpc", "mpp", "mp+"};
    // Nothing that could break the stored "*.ext;" list or act as a pattern.
    QTest::newRow("odd names left out") << "  video/x-odd: a;b, c d, *, ../x, ok\n" << QStringList{"ok"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestMediaFormatProbe::listing()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, extensions);
    // The static parser works on text alone, without running any program.
    QCOMPARE(MediaFormatProbe::extensionsFromListing(listing), extensions);
}

void TestMediaFormatProbe::missingOrFailingProgramFindsNothing()
{
    // A program that doesn't exist and one that only exits with failure both give an empty list.
    // The second check is skipped where no false program is on the path.
    QCOMPARE(MediaFormatProbe(QStringLiteral("/nonexistent/gst-inspect")).detect(), QStringList());
    const QString falseProgram = QStandardPaths::findExecutable(QStringLiteral("false"));
    if (!falseProgram.isEmpty())
        QCOMPARE(MediaFormatProbe(falseProgram).detect(), QStringList());
}

void TestMediaFormatProbe::realRegistryKnowsCommonFormats()
{
    // This test runs the system's real tool, so it is skipped where the tool isn't installed.
    if (QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0")).isEmpty())
        QSKIP("gst-inspect-1.0 is not installed");
    const QStringList found = MediaFormatProbe().detect();
    QVERIFY2(found.contains(QStringLiteral("wav")), qPrintable(found.join(u' ')));
    QVERIFY(found.contains(QStringLiteral("mp3")));
    QVERIFY(!found.contains(QStringLiteral("pdf")));
}

void TestMediaFormatProbe::screenSaverWithoutServiceIsQuiet()
{
    // The tests run without a desktop: asking must neither fail nor pretend to hold the screen saver.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    // Because the session bus address set above leads nowhere, the request made below can't reach
    // any service.
    ScreenSaverInhibitor inhibitor;
    inhibitor.setInhibited(true);
    // After a failed request the inhibitor must still report that it is not inhibited.
    QVERIFY(!inhibitor.isInhibited());
    inhibitor.setInhibited(false);
    QVERIFY(!inhibitor.isInhibited());
}

QTEST_MAIN(TestMediaFormatProbe)
#include "tst_mediaformatprobe.moc"
