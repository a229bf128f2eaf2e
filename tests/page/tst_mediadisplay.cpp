// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/ui/mediadisplay.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "../support/testsounds.h"

namespace {

// Every tone file goes through the shared writeSineWav helper with the same two extra arguments,
// 440 and 8000, so the test files differ only in length. The result is false when the helper
// fails, and that fails initTestCase.
bool writeWav(const QString &path, int milliseconds)
{
    return writeSineWav(path, milliseconds, 440, 8000);
}

// Format 0, one track: one note of half a second at the default tempo.
bool writeMidi(const QString &path)
{
    static const unsigned char Bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
        'M', 'T', 'r', 'k', 0, 0, 0, 12,
        0x00, 0x90, 60, 100,  // note on
        0x60, 0x80, 60, 0,    // 96 ticks later: note off
        0x00, 0xFF, 0x2F, 0x00, // end of track
        0x00};
    // Writes every byte of the table except the last. The call returns true only when the file
    // opens and that full count is written, so a short write fails initTestCase.
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(Bytes), sizeof Bytes - 1) == qint64(sizeof Bytes - 1);
}

// Takes the first argument of each recorded statusChanged emission, in emission order, so a test
// can check the first and last status or search for one. An empty spy gives an empty list.
QList<MediaStatus> statuses(const QSignalSpy &spy)
{
    QList<MediaStatus> list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).value<MediaStatus>();
    return list;
}

} // namespace

// Drives a real MediaDisplay with files written to a temporary directory and with corpus videos,
// watching its signals through QSignalSpy. Tests that need a working sound or video backend skip
// themselves when playbackFailed reports that playback cannot start.
class TestMediaDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shortFilePlaysToItsEnd_data();
    void shortFilePlaysToItsEnd();
    void captionShowsNameAndTimeOfASound();
    void loopPlaysAgainUntilStopped();
    void pauseHoldsThePositionAndPlayResumes();
    void stepMovesOnAndPlays();
    void ownVideoWindowShowsTheVideoOutsideThePanel();
    void missingFileFailsAtOnce();
    void brokenFileGivesAnErrorWithoutHanging();
    void videoIsStretchedIntoItsPanel();

private:
    // Lives as long as the test object, so the files written in initTestCase stay on disk for
    // every test. QTemporaryDir removes them when it is destroyed.
    QTemporaryDir m_dir;
    // This 300 ms file is short enough to end well inside the 12-second wait and to restart twice
    // inside the 8-second loop watch.
    QString m_shortWav;
    // This 2500 ms file is long enough to play 400 ms, pause, and still step a full second
    // forward. Its length truncates to 0m:02s in the caption.
    QString m_longWav;
    QString m_midi;
};

void TestMediaDisplay::initTestCase()
{
    // Registration lets QSignalSpy keep MediaStatus arguments in QVariant and lets statuses() read
    // them back. It must come before any spy is built on statusChanged.
    qRegisterMetaType<MediaStatus>();
    QVERIFY(m_dir.isValid());
    m_shortWav = m_dir.filePath(QStringLiteral("short.wav"));
    m_longWav = m_dir.filePath(QStringLiteral("tone.wav"));
    m_midi = m_dir.filePath(QStringLiteral("note.mid"));
    QVERIFY(writeWav(m_shortWav, 300));
    QVERIFY(writeWav(m_longWav, 2500));
    QVERIFY(writeMidi(m_midi));
}

void TestMediaDisplay::shortFilePlaysToItsEnd_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("wav") << m_shortWav;
    QTest::newRow("midi") << m_midi;
}

void TestMediaDisplay::shortFilePlaysToItsEnd()
{
    QFETCH(QString, file);
    MediaDisplay display;
    QSignalSpy status(&display, &MediaDisplay::statusChanged);
    QSignalSpy ended(&display, &MediaDisplay::trackEnded);
    QSignalSpy failed(&display, &MediaDisplay::playbackFailed);
    QSignalSpy moved(&display, &MediaDisplay::positionChanged);
    // QVERIFY2 prints errorString when playFile refuses the file at once.
    QVERIFY2(display.playFile(file), qPrintable(display.errorString()));
    // The wait returns false if trackEnded was emitted before waiting began, or if playback failed
    // instead. Both cases pass here, and the failure case is handled next.
    QVERIFY(ended.wait(12000) || !ended.isEmpty() || !failed.isEmpty());
    // A failure means this machine cannot play the file, so the row is skipped rather than failed.
    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot play here: ") + failed.first().first().toString()));

    QCOMPARE(ended.size(), 1);
    const QList<MediaStatus> seen = statuses(status);
    QVERIFY(!seen.isEmpty());
    // The status sequence must begin with Playing and end with None once the track is over, and it
    // must never pass through Paused.
    QCOMPARE(seen.first(), MediaStatus::Playing);
    QCOMPARE(seen.last(), MediaStatus::None);
    QVERIFY(!seen.contains(MediaStatus::Paused));
    QVERIFY(!moved.isEmpty());
    // After a natural end the file is closed and no error is left behind.
    QCOMPARE(display.status(), MediaStatus::None);
    QVERIFY(!display.isOpen());
    QCOMPARE(display.error(), MediaDisplay::Error::None);
}

void TestMediaDisplay::captionShowsNameAndTimeOfASound()
{
    MediaDisplay display;
    display.resize(400, 300);
    QVERIFY(display.playFile(m_longWav));
    // The caption appears asynchronously, so it is polled for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(display.isCaptionVisible(), 5000);
    // Only the start of the position is pinned because the position keeps moving. The length of
    // 2500 ms truncates to 2 s, which gives the fixed ending " / 0m:02s)".
    QVERIFY2(display.captionText().startsWith(QStringLiteral("tone.wav\n(0m:0")), qPrintable(display.captionText()));
    QVERIFY2(display.captionText().endsWith(QStringLiteral(" / 0m:02s)")), qPrintable(display.captionText()));
    QCOMPARE(display.displayName(), QStringLiteral("tone.wav"));
    // Closing hides the caption at once, with no polling.
    display.closeMedia();
    QVERIFY(!display.isCaptionVisible());
}

void TestMediaDisplay::loopPlaysAgainUntilStopped()
{
    MediaDisplay display;
    display.setLoop(true);
    QSignalSpy ended(&display, &MediaDisplay::trackEnded);
    QSignalSpy status(&display, &MediaDisplay::statusChanged);
    QVERIFY(display.playFile(m_shortWav));
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Playing, 5000);

    // Watch the position go back to the start at least twice.
    int restarts = 0;
    qint64 last = 0;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most 8 s. With a 300 ms file, two restarts should come well before
    // the time runs out.
    while (restarts < 2 && clock.elapsed() < 8000) {
        QTest::qWait(20);
        const qint64 now = display.position();
        // A drop of more than 100 ms counts as a restart, so small jitter in the reported position
        // is ignored. For example, last 280 and now 20 give 120 < 280, which counts one restart.
        if (now + 100 < last)
            ++restarts;
        last = now;
    }
    QCOMPARE(restarts, 2);
    // While looping, no trackEnded is emitted and the file stays open.
    QVERIFY(ended.isEmpty());
    QVERIFY(display.isOpen());

    // stopMedia finishes synchronously. By the time it returns, trackEnded has been counted once
    // and the status is None.
    display.stopMedia();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(display.status(), MediaStatus::None);
    QCOMPARE(statuses(status).last(), MediaStatus::None);
    // The 800 ms wait covers more than two passes of the file. It shows that the stop is not
    // followed by another loop or by a second end notice.
    QTest::qWait(800);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!display.isOpen());

    // After a stop the file plays again, from the start, and ends once more.
    QSignalSpy moved(&display, &MediaDisplay::positionChanged);
    // Looping is switched off so the replay ends by itself and raises the end count to 2.
    display.setLoop(false);
    QVERIFY(display.playAgain());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 8000);
    QVERIFY(!moved.isEmpty());
    // positionChanged carries text. A first value beginning "0:00" shows that playAgain starts
    // from the beginning.
    QCOMPARE(moved.first().first().toString().left(4), QStringLiteral("0:00"));
}

void TestMediaDisplay::pauseHoldsThePositionAndPlayResumes()
{
    MediaDisplay display;
    QSignalSpy status(&display, &MediaDisplay::statusChanged);
    QVERIFY(display.playFile(m_longWav));
    // Waiting for 400 ms of play puts the held position clearly past the start.
    QTRY_VERIFY_WITH_TIMEOUT(display.position() >= 400, 5000);
    display.pauseMedia();
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Paused, 2000);
    const qint64 held = display.position();
    QTest::qWait(600);
    // Allows 50 ms of drift over 600 ms of pause, while a running track would move about 600 ms.
    QVERIFY(qAbs(display.position() - held) < 50);
    QVERIFY(display.isOpen());

    // Playing the same file again resumes it instead of starting over.
    QVERIFY(display.playFile(m_longWav));
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Playing, 2000);
    // A position not below the held one shows that playback resumed rather than restarted from
    // zero.
    QVERIFY(display.position() >= held);
    const QList<MediaStatus> seen = statuses(status);
    // indexOf finds the first occurrence, so the first Paused must come after the first Playing. A
    // missing Paused gives -1 and fails.
    QVERIFY(seen.indexOf(MediaStatus::Paused) > seen.indexOf(MediaStatus::Playing));
    QCOMPARE(seen.last(), MediaStatus::Playing);
    display.closeMedia();
    QCOMPARE(display.status(), MediaStatus::None);
}

void TestMediaDisplay::stepMovesOnAndPlays()
{
    MediaDisplay display;
    QVERIFY(display.playFile(m_longWav));
    QTRY_VERIFY_WITH_TIMEOUT(display.position() >= 200, 5000);
    display.pauseMedia();
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Paused, 2000);
    const qint64 held = display.position();
    // A file without picture steps by a second.
    display.stepForward();
    // A step also resumes playback, so the status returns to Playing.
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Playing, 2000);
    // The step adds a second and playback continues, so the position must reach at least held +
    // 1000.
    QTRY_VERIFY_WITH_TIMEOUT(display.position() >= held + 1000, 2000);
    display.pauseMedia();
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Paused, 2000);
    const qint64 later = display.position();
    display.stepBack();
    // The back step needs only 900 ms of distance, leaving 100 ms for the playback that continues
    // after the step.
    QTRY_VERIFY_WITH_TIMEOUT(display.position() <= later - 900, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(display.status(), MediaStatus::Playing, 2000);
    display.closeMedia();
}

void TestMediaDisplay::ownVideoWindowShowsTheVideoOutsideThePanel()
{
    // MAVO_CORPUS_DIR is fixed when the test is built. The test skips when the clip is not on
    // disk.
    const QString video = QStringLiteral(MAVO_CORPUS_DIR "/video/ffmpeg_cinepak_160x120.avi");
    if (!QFile::exists(video))
        QSKIP("corpus video missing");
    QWidget page;
    page.resize(400, 300);
    auto *display = new MediaDisplay(&page);
    display->setOwnVideoWindow(true);
    QSignalSpy failed(display, &MediaDisplay::playbackFailed);
    QVERIFY(display->playFile(video));
    // naturalVideoSize becomes valid once the video has been read. A failure here means the codec
    // is unavailable, and the test then skips.
    QTRY_VERIFY_WITH_TIMEOUT(display->naturalVideoSize().isValid() || !failed.isEmpty(), 10000);
    if (!failed.isEmpty())
        QSKIP("Cinepak video cannot be decoded here");
    QWidget *window = nullptr;
    // The separate video window is the child widget that is itself a top-level window. If there
    // are several, the last one found is used.
    for (QWidget *child : display->findChildren<QWidget *>()) {
        if (child->isWindow())
            window = child;
    }
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // The window takes the clip's natural 160×120 size and the bare file name as its title.
    QCOMPARE(window->size(), QSize(160, 120));
    QCOMPARE(window->windowTitle(), QStringLiteral("ffmpeg_cinepak_160x120.avi"));

    // Closing that window stops the file; a stopped track ends without looping.
    QSignalSpy ended(display, &MediaDisplay::trackEnded);
    // Closing the window is handled synchronously, so the end count and the None status can be
    // checked immediately after close returns.
    window->close();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(display->status(), MediaStatus::None);
    QVERIFY(!window->isVisible());
}

void TestMediaDisplay::missingFileFailsAtOnce()
{
    MediaDisplay display;
    QSignalSpy ended(&display, &MediaDisplay::trackEnded);
    // playFile refuses an absent file at once. It sets FileNotFound with the file name in the
    // message and emits no trackEnded.
    QVERIFY(!display.playFile(m_dir.filePath(QStringLiteral("absent.wav"))));
    QCOMPARE(display.error(), MediaDisplay::Error::FileNotFound);
    QVERIFY(display.errorString().contains(QStringLiteral("absent.wav")));
    QCOMPARE(display.status(), MediaStatus::None);
    QVERIFY(ended.isEmpty());
}

void TestMediaDisplay::brokenFileGivesAnErrorWithoutHanging()
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.wav"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length of 16 is needed because the header holds NUL bytes, which would end a
    // plain C-string construction early.
    QByteArray junk("RIFF\x10\0\0\0WAVEjunk", 16);
    // The 4000 extra bytes come from a fixed formula of the index, so the file is the same on
    // every run.
    for (int i = 0; i < 4000; ++i)
        junk.append(char((i * 7919) & 0xff));
    file.write(junk);
    file.close();

    MediaDisplay display;
    display.setLoop(true); // a broken file must not be retried for ever
    QSignalSpy failed(&display, &MediaDisplay::playbackFailed);
    QSignalSpy ended(&display, &MediaDisplay::trackEnded);
    QElapsedTimer clock;
    clock.start();
    // playFile may refuse the file at once or accept it and fail later. Only the second case waits
    // for playbackFailed.
    if (display.playFile(broken))
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 15000);
    // Either way, the whole attempt must finish within the 15-second budget.
    QVERIFY(clock.elapsed() < 15000);
    QCOMPARE(display.error(), MediaDisplay::Error::CannotPlay);
    QVERIFY(display.errorString().contains(QStringLiteral("broken.wav")));
    QCOMPARE(display.status(), MediaStatus::None);
    QVERIFY(!display.isOpen());
    // After another 500 ms there must still be at most one failure and one end notice, which shows
    // the loop did not retry the broken file.
    QTest::qWait(500);
    QVERIFY(failed.size() <= 1);
    QVERIFY(ended.size() <= 1);
}

void TestMediaDisplay::videoIsStretchedIntoItsPanel()
{
    const QString video = QStringLiteral(MAVO_CORPUS_DIR "/video/ffmpeg_mpeg1_mp2.mpg");
    if (!QFile::exists(video))
        QSKIP("corpus video missing");
    MediaDisplay display;
    display.resize(640, 480);
    // With no border and centring on, a stretched video can fill the whole 640×480 panel.
    display.setBorder(0);
    display.setCenter(true);
    display.setStretchToFit(true);
    QSignalSpy failed(&display, &MediaDisplay::playbackFailed);
    QVERIFY(display.playFile(video));
    QTRY_VERIFY_WITH_TIMEOUT(display.naturalVideoSize().isValid() || !failed.isEmpty(), 10000);
    if (!failed.isEmpty())
        QSKIP("MPEG-1 video cannot be decoded here");
    // 320×240 doubled is exactly 640×480, so the rectangle covers the panel and the reported zoom
    // is 200.
    QCOMPARE(display.naturalVideoSize(), QSize(320, 240));
    QCOMPARE(display.videoRect(), QRect(0, 0, 640, 480));
    QCOMPARE(display.zoom(), 200);

    // The video shows no caption, unlike the sound in captionShowsNameAndTimeOfASound.
    QVERIFY(!display.isCaptionVisible());

    // Opened again without stretching, it plays at its natural size in the centre.
    display.closeMedia();
    // Stretching is a fit setting, so the file is closed and opened again for the new setting to
    // be checked.
    display.setStretchToFit(false);
    QVERIFY(display.playFile(video));
    // Centring 320×240 in 640×480 leaves (640 − 320) / 2 = 160 and (480 − 240) / 2 = 120 on each
    // side, at zoom 100.
    QTRY_COMPARE_WITH_TIMEOUT(display.videoRect(), QRect(160, 120, 320, 240), 10000);
    QCOMPARE(display.zoom(), 100);
    display.closeMedia();
}

// QTEST_MAIN creates a QApplication here because widget classes are in use.
QTEST_MAIN(TestMediaDisplay)
#include "tst_mediadisplay.moc"
