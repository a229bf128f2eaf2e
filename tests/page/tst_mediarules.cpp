// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/mediaprogresswatch.h"
#include "page/objects/mediastatus.h"
#include "page/objects/mediatimetext.h"
#include "page/objects/mediavideofit.h"

#include <QTest>

// Checks the media rules as pure functions and one small state machine, using fixed inputs and no
// playback device, so the test runs without a GUI.
class TestMediaRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timeTextFollowsTheDeviceTimeFormat_data();
    void timeTextFollowsTheDeviceTimeFormat();
    void midiExtensionsAreRecognised_data();
    void midiExtensionsAreRecognised();
    void captionShowsNameAndLongTime();
    void videoIsFittedInsideItsPanel_data();
    void videoIsFittedInsideItsPanel();
    void statusFollowsTheDeviceMode();
    void repeatedPlayingIsNotAnnounced();
    void trackEndDecidesLoopOrClose_data();
    void trackEndDecidesLoopOrClose();
    void positionReachesEndOnlyWithAKnownLength();
    void stallIsFoundAfterTimeOutWithoutProgress();
    void pausedOrStoppedPlaybackIsNotAStall();
    void loadingThatNeverEndsTimesOut();
    void stepIsOneFrameForVideoAndOneSecondForSound();
};

void TestMediaRules::timeTextFollowsTheDeviceTimeFormat_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("midi");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");
    // 5000 ms is 0m:05s, and 200000 ms is 200 s, or 3m:20s. The short form drops the unit letters
    // and keeps the same fields.
    QTest::newRow("sound at 5 s of 3:20") << qint64(5000) << qint64(200000) << false
                                          << "0m:05s / 3m:20s" << "0:05 / 3:20";
    // 3723000 ms is 3723 s, which is 1 h 2 m 3 s. The length of 5400000 ms is 1h:30m:00s, and both
    // forms then show hours for both values.
    QTest::newRow("with hours") << qint64(3723000) << qint64(5400000) << false
                                << "1h:02m:03s / 1h:30m:00s" << "1:02:03 / 1:30:00";
    QTest::newRow("midi in milliseconds") << qint64(0) << qint64(125000) << true
                                          << "0m:00s / 2m:05s" << "0:00 / 2:05";
    // In MIDI mode the time never rolls into hours: 4500000 ms is 75 minutes. The length of
    // 4500999 ms truncates to the same 75m:00s.
    QTest::newRow("midi past an hour keeps counting minutes") << qint64(4500000) << qint64(4500999) << true
                                                              << "75m:00s / 75m:00s" << "75:00 / 75:00";
    // 59999 ms truncates to 59 s instead of rounding up to 1:00.
    QTest::newRow("seconds are truncated") << qint64(59999) << qint64(60000) << false
                                           << "0m:59s / 1m:00s" << "0:59 / 1:00";
    // A length of 0 still prints as a time rather than being left out.
    QTest::newRow("unknown length") << qint64(1500) << qint64(0) << false << "0m:01s / 0m:00s" << "0:01 / 0:00";
    // A negative position and a negative length both print as zero.
    QTest::newRow("negative counts as zero") << qint64(-40) << qint64(-1) << false << "0m:00s / 0m:00s" << "0:00 / 0:00";
}

void TestMediaRules::timeTextFollowsTheDeviceTimeFormat()
{
    QFETCH(qint64, position);
    QFETCH(qint64, length);
    QFETCH(bool, midi);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);
    // Every row is checked in both forms, so the long and short texts always describe the same
    // time.
    QCOMPARE(mediaTimeText(position, length, midi, MediaTimeForm::Long), longText);
    QCOMPARE(mediaTimeText(position, length, midi, MediaTimeForm::Short), shortText);
}

void TestMediaRules::midiExtensionsAreRecognised_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("midi");
    QTest::newRow("mid") << "/album/Tune.MID" << true;
    QTest::newRow("midi") << "tune.midi" << true;
    QTest::newRow("rmi") << "C:\\Music\\tune.Rmi" << true;
    QTest::newRow("wav") << "/album/tune.wav" << false;
    // Only the file's own suffix counts. A folder named *.mid does not make a WAV file MIDI, and a
    // bare name "mid" with no dot is not MIDI.
    QTest::newRow("mid folder, wav file") << "/music.mid/tune.wav" << false;
    QTest::newRow("no extension") << "/album/mid" << false;
}

void TestMediaRules::midiExtensionsAreRecognised()
{
    QFETCH(QString, fileName);
    QFETCH(bool, midi);
    QCOMPARE(isMidiFileName(fileName), midi);
}

void TestMediaRules::captionShowsNameAndLongTime()
{
    // Only the last path component is kept, whether the separators are Windows or Unix ones.
    QCOMPARE(mediaDisplayName(QStringLiteral("C:\\Album\\Sounds\\bird.wav")), QStringLiteral("bird.wav"));
    QCOMPARE(mediaDisplayName(QStringLiteral("/home/a/album/bird.wav")), QStringLiteral("bird.wav"));
    // The caption is the name, then a line break, then the time text in parentheses.
    QCOMPARE(mediaCaptionText(QStringLiteral("bird.wav"), QStringLiteral("0m:05s / 3m:20s")),
             QStringLiteral("bird.wav\n(0m:05s / 3m:20s)"));
    // 59 gives 14 points and 60 gives 11, which pins the threshold between those two values.
    QCOMPARE(mediaCaptionPointSize(59), 14);
    QCOMPARE(mediaCaptionPointSize(60), 11);
}

void TestMediaRules::videoIsFittedInsideItsPanel_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("resultZoom");

    const QSize vga(640, 480);
    const QSize qvga(320, 240);
    // Stretching 320×240 into 640×480 doubles both sides, so the video fills the panel and the
    // zoom becomes 200.
    QTest::newRow("stretched and centred fills the panel")
        << vga << qvga << 100 << 0 << true << true << false << QRect(0, 0, 640, 480) << 200;
    QTest::newRow("centred at natural size")
        << vga << qvga << 100 << 0 << true << false << false << QRect(160, 120, 320, 240) << 100;
    // Without centring the video sits at (border, border), here (5, 5).
    QTest::newRow("not centred sits at the border")
        << vga << qvga << 100 << 5 << false << false << false << QRect(5, 5, 320, 240) << 100;
    // Shrinking 800×400 into 400×400 is limited by width: 400 / 800 gives half size, 400×200, with
    // (400 − 200) / 2 = 100 above it and zoom 50.
    QTest::newRow("large video shrinks by width")
        << QSize(400, 400) << QSize(800, 400) << 100 << 0 << true << false << true << QRect(0, 100, 400, 200) << 50;
    // Without shrinking, the oversized video keeps its size, and the offsets stay at 0 rather than
    // going negative.
    QTest::newRow("large video without shrink keeps its size")
        << QSize(400, 400) << QSize(800, 400) << 100 << 0 << true << false << false << QRect(0, 0, 800, 400) << 100;
    // For 100×150 in 300×300, the height allows only double size, giving 200×300 centred at x =
    // (300 − 200) / 2 = 50.
    QTest::newRow("tall video stretches by height, truncated")
        << QSize(300, 300) << QSize(100, 150) << 100 << 0 << true << true << false << QRect(50, 0, 200, 300) << 200;
    // The free width of 101 − 50 = 51 halves to 25.5, which rounds to the even 26. The free height
    // of 50 halves exactly to 25.
    QTest::newRow("odd free space rounds half to even")
        << QSize(101, 100) << QSize(50, 50) << 100 << 0 << true << false << false << QRect(26, 25, 50, 50) << 100;
    // Zoom 50 makes the video 160×120 before centring: (640 − 160) / 2 = 240 and (480 − 120) / 2 =
    // 180.
    QTest::newRow("zoom applies before fitting")
        << vga << qvga << 50 << 0 << true << false << false << QRect(240, 180, 160, 120) << 50;
    // A border of 10 on each side leaves a 640×480 area at (10, 10), which the stretched 320×240
    // fills at zoom 200.
    QTest::newRow("border shrinks the area")
        << QSize(660, 500) << qvga << 100 << 10 << false << true << false << QRect(10, 10, 640, 480) << 200;
    // A 10×10 panel with a border of 8 leaves no room, so the result is an empty rectangle at (8,
    // 8) with zoom 0.
    QTest::newRow("panel smaller than the border gives an empty area")
        << QSize(10, 10) << qvga << 100 << 8 << true << true << true << QRect(8, 8, 0, 0) << 0;
}

void TestMediaRules::videoIsFittedInsideItsPanel()
{
    QFETCH(QSize, panel);
    QFETCH(QSize, video);
    QFETCH(int, zoom);
    QFETCH(int, border);
    QFETCH(bool, center);
    QFETCH(bool, stretch);
    QFETCH(bool, shrink);
    QFETCH(QRect, rect);
    QFETCH(int, resultZoom);
    VideoFitInput input;
    input.panel = panel;
    input.video = video;
    // The screen size is the same in every row, so only the listed columns vary.
    input.screen = QSize(1920, 1080);
    input.zoom = zoom;
    input.border = border;
    input.center = center;
    input.stretchToFit = stretch;
    input.shrinkToFit = shrink;
    const VideoFitResult result = fitVideo(input);
    QCOMPARE(result.rect, rect);
    QCOMPARE(result.zoom, resultZoom);
}

void TestMediaRules::statusFollowsTheDeviceMode()
{
    // NotReady and Open both map to None, so only Stopped, Playing and Paused are reported as
    // statuses of their own.
    QCOMPARE(mediaStatusForMode(MediaDeviceMode::NotReady), MediaStatus::None);
    QCOMPARE(mediaStatusForMode(MediaDeviceMode::Open), MediaStatus::None);
    QCOMPARE(mediaStatusForMode(MediaDeviceMode::Stopped), MediaStatus::Stopped);
    QCOMPARE(mediaStatusForMode(MediaDeviceMode::Playing), MediaStatus::Playing);
    QCOMPARE(mediaStatusForMode(MediaDeviceMode::Paused), MediaStatus::Paused);
    // The numeric value of Paused is fixed at 3, and reordering the enum fails this check.
    QCOMPARE(int(MediaStatus::Paused), 3);
}

void TestMediaRules::repeatedPlayingIsNotAnnounced()
{
    // Only Playing followed by Playing is suppressed. A repeated Stopped is still announced.
    QVERIFY(!mediaStatusChangeIsAnnounced(MediaStatus::Playing, MediaStatus::Playing));
    QVERIFY(mediaStatusChangeIsAnnounced(MediaStatus::Stopped, MediaStatus::Playing));
    QVERIFY(mediaStatusChangeIsAnnounced(MediaStatus::Playing, MediaStatus::Paused));
    QVERIFY(mediaStatusChangeIsAnnounced(MediaStatus::Stopped, MediaStatus::Stopped));
}

void TestMediaRules::trackEndDecidesLoopOrClose_data()
{
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("loopAllowed");
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<bool>("byTimer");
    QTest::addColumn<int>("action");
    const int ignore = int(MediaEndAction::Ignore);
    const int again = int(MediaEndAction::PlayAgain);
    const int close = int(MediaEndAction::Close);
    QTest::newRow("no loop closes") << false << false << true << false << false << close;
    QTest::newRow("loop plays again") << false << true << true << false << false << again;
    // When looping is not allowed, the track closes even though the loop flag is set.
    QTest::newRow("stopped loop closes") << false << true << false << false << true << close;
    // With its own window, an end reported by the device closes the file, while the same end found
    // by the timer plays again.
    QTest::newRow("own window, device end closes") << false << true << true << true << false << close;
    QTest::newRow("own window, timer end loops") << false << true << true << true << true << again;
    // Once an end has been reported, any further notice is ignored, whatever the other flags say.
    QTest::newRow("second notice of one end is ignored") << true << true << true << false << true << ignore;
}

void TestMediaRules::trackEndDecidesLoopOrClose()
{
    QFETCH(bool, reported);
    QFETCH(bool, loop);
    QFETCH(bool, loopAllowed);
    QFETCH(bool, ownWindow);
    QFETCH(bool, byTimer);
    QFETCH(int, action);
    // The fields follow the column order, and byTimer chooses between the Timer and Device
    // sources.
    const MediaEndContext context{reported, loop, loopAllowed, ownWindow,
                                  byTimer ? MediaEndSource::Timer : MediaEndSource::Device};
    QCOMPARE(int(decideMediaEnd(context)), action);
}

void TestMediaRules::positionReachesEndOnlyWithAKnownLength()
{
    // A position at or past a known length counts as the end. A zero length means the length is
    // unknown, so 0 of 0 is never an end.
    QVERIFY(mediaPositionReachedEnd(3000, 3000));
    QVERIFY(mediaPositionReachedEnd(3100, 3000));
    QVERIFY(!mediaPositionReachedEnd(2999, 3000));
    QVERIFY(!mediaPositionReachedEnd(0, 0));
}

void TestMediaRules::stallIsFoundAfterTimeOutWithoutProgress()
{
    // These arguments give a limit of 15 ticks, the same as 3 × 1000 / 200.
    MediaProgressWatch watch(3, 10, 200);
    QCOMPARE(watch.stallLimit(), 15);
    // The first tick has no earlier position to compare with, so it counts as Moved.
    QCOMPARE(watch.tick(0, MediaProgressWatch::Phase::Playing), MediaProgressWatch::Verdict::Moved);
    for (int i = 0; i < 15; ++i)
        QCOMPARE(watch.tick(0, MediaProgressWatch::Phase::Playing), MediaProgressWatch::Verdict::Unchanged);
    // The sixteenth tick in a row without a change is the first one reported as Stalled.
    QCOMPARE(watch.tick(0, MediaProgressWatch::Phase::Playing), MediaProgressWatch::Verdict::Stalled);

    watch.reset();
    watch.tick(0, MediaProgressWatch::Phase::Playing);
    for (int i = 0; i < 14; ++i)
        watch.tick(0, MediaProgressWatch::Phase::Playing);
    // A change just before the limit reports Moved and clears the stall count.
    QCOMPARE(watch.tick(200, MediaProgressWatch::Phase::Playing), MediaProgressWatch::Verdict::Moved);
    QCOMPARE(watch.stallCount(), 0);
}

void TestMediaRules::pausedOrStoppedPlaybackIsNotAStall()
{
    // These arguments give a limit of 5 ticks, yet 100 ticks while paused or stopped never count
    // as a stall.
    MediaProgressWatch watch(1, 10, 200);
    watch.tick(700, MediaProgressWatch::Phase::Playing);
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(watch.tick(700, MediaProgressWatch::Phase::Paused), MediaProgressWatch::Verdict::Unchanged);
        QCOMPARE(watch.tick(700, MediaProgressWatch::Phase::Stopped), MediaProgressWatch::Verdict::Unchanged);
    }
    QCOMPARE(watch.stallCount(), 0);
}

void TestMediaRules::loadingThatNeverEndsTimesOut()
{
    // With these arguments the eleventh Loading tick without progress is the first one to time
    // out.
    MediaProgressWatch watch(3, 2, 200);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(watch.tick(0, MediaProgressWatch::Phase::Loading), MediaProgressWatch::Verdict::Unchanged);
    QCOMPARE(watch.tick(0, MediaProgressWatch::Phase::Loading), MediaProgressWatch::Verdict::LoadTimedOut);
}

void TestMediaRules::stepIsOneFrameForVideoAndOneSecondForSound()
{
    // Video steps by its frame time, and a frame time of 0 falls back to 40 ms. Sound always steps
    // by 1000 ms, whatever frame time is passed.
    QCOMPARE(mediaStepMs(true, 33), qint64(33));
    QCOMPARE(mediaStepMs(true, 0), qint64(40));
    QCOMPARE(mediaStepMs(false, 33), qint64(1000));
}

// No QApplication is created because none of these rules use widgets.
QTEST_GUILESS_MAIN(TestMediaRules)
#include "tst_mediarules.moc"
