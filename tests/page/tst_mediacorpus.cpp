// SPDX-License-Identifier: GPL-3.0-or-later
// Plays up to a second of every sound and video file of the shared corpus:
// every file must play, end or fail with a message within bounded time,
// and a file that cannot be decoded here is skipped with the reason.
#include "page/ui/mediadisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestMediaCorpus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void corpusFilePlaysOrFailsCleanly_data();
    void corpusFilePlaysOrFailsCleanly();
};

void TestMediaCorpus::corpusFilePlaysOrFailsCleanly_data()
{
    QTest::addColumn<QString>("path");
    int rows = 0;
    for (const QString &folder : {QStringLiteral("sound"), QStringLiteral("video")}) {
        const QDir dir(QStringLiteral(MAVO_CORPUS_DIR "/") + folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + name)) << dir.filePath(name);
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("no corpus") << QString();
}

void TestMediaCorpus::corpusFilePlaysOrFailsCleanly()
{
    QFETCH(QString, path);
    if (path.isEmpty())
        QSKIP("corpus not present");

    MediaDisplay display;
    display.resize(320, 240);
    display.setLoadTimeOut(8);
    QSignalSpy failed(&display, &MediaDisplay::playbackFailed);
    QSignalSpy ended(&display, &MediaDisplay::trackEnded);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(display.playFile(path), qPrintable(display.errorString()));

    // About one second of playback, loading time not counted.
    while (failed.isEmpty() && ended.isEmpty() && display.position() < 1000 && clock.elapsed() < 12000)
        QTest::qWait(50);
    const QString time = display.displayTimeText(MediaTimeForm::Short);
    const QSize video = display.naturalVideoSize();
    display.closeMedia();
    QCOMPARE(display.status(), MediaStatus::None);
    QVERIFY2(clock.elapsed() < 12000, "the display neither played, ended nor failed");

    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("not playable here: ") + failed.first().first().toString().replace(QLatin1Char('\n'), QLatin1Char(' '))));
    qInfo("played: %s, video %dx%d%s", qPrintable(time), video.width(), video.height(),
          ended.isEmpty() ? "" : ", reached its end");
}

QTEST_MAIN(TestMediaCorpus)
#include "tst_mediacorpus.moc"
