// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/backgroundmusic.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fakemusicplayer.h"
#include "navigation/slideshow.h"

Q_DECLARE_METATYPE(MusicCommandInput)
Q_DECLARE_METATYPE(MusicCommandState)

namespace {

/** Background music with a fake player over files of a temporary folder, wired as the viewer wires it. */
struct Rig {
    explicit Rig(const QString &folder) : folder(folder)
    {
        music.setPlayer(&player);
        QObject::connect(&music, &BackgroundMusic::playbackDeferred, [this] { ++idleRequests; });
    }
    void open(const QStringList &entries, int mode = 2, bool random = false)
    {
        MusicAlbum album;
        album.mode = mode;
        album.random = random;
        album.entries = entries;
        album.resolve = [dir = folder](const QString &name) { return QDir(dir).filePath(name); };
        music.setAlbum(album);
    }
    /** The idle pass: runs the waiting track, as the controller does for PendingMusicPlayback. */
    void idlePass() { music.playPendingTrack(); }
    /** Plays the album's music up to @p tracks tracks, each to its end. */
    QStringList playTracks(int tracks)
    {
        for (int i = 1; i < tracks; ++i)
            player.finish();
        return player.played;
    }

    QString folder;
    FakeMusicPlayer player;
    BackgroundMusic music;
    int idleRequests = 0;
};

MusicCommandInput commandInput(bool hasMusic, bool on, int count, bool checked)
{
    MusicCommandInput input;
    input.hasMusic = hasMusic;
    input.musicOn = on;
    input.playlistCount = count;
    input.checked = checked;
    return input;
}

MusicCommandState commandState(bool button, bool checked, bool play, bool stop, bool skip)
{
    MusicCommandState state;
    state.toolbarButtonVisible = button;
    state.toolbarButtonEnabled = button;
    state.toolbarButtonChecked = checked;
    state.playVisible = play;
    state.stopVisible = stop;
    state.skipVisible = skip;
    return state;
}

} // namespace

class TestBackgroundMusic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void modeDecidesWhetherOpeningPlays_data();
    void modeDecidesWhetherOpeningPlays();
    void firstTrackWaitsForTheIdlePass();
    void tracksFollowInListOrder();
    void randomOrderWithTwoEntriesPlaysTheFirst();
    void failingFilesAreSkippedNeverLooped_data();
    void failingFilesAreSkippedNeverLooped();
    void slideshowCarriesMusicInModeOne();
    void readersStopHoldsUntilPlay();
    void toolbarButtonAndLinkToggleTheMusic();
    void pageMediaHoldsTheMusic();
    void musicStartedDuringPageMediaHoldsItself();
    void albumCloseStopsTheMusic();
    void commandVisibility_data();
    void commandVisibility();
    void commandStateFollowsTheMusic();

private:
    QTemporaryDir m_dir;
};

void TestBackgroundMusic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *name : {"a.wav", "b.mid", "c.mp3", "bad.wav", "worse.wav"}) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestBackgroundMusic::modeDecidesWhetherOpeningPlays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("slideshowRunning");
    QTest::addColumn<bool>("plays");
    QTest::newRow("never") << 0 << true << false;
    QTest::newRow("slideshow only, no show") << 1 << false << false;
    QTest::newRow("slideshow only, show running") << 1 << true << true;
    QTest::newRow("always") << 2 << false << true;
    QTest::newRow("unknown mode") << 3 << true << false;
}

void TestBackgroundMusic::modeDecidesWhetherOpeningPlays()
{
    QFETCH(int, mode);
    QFETCH(bool, slideshowRunning);
    QFETCH(bool, plays);
    Rig rig(m_dir.path());
    rig.music.setSlideshowRunning(slideshowRunning);
    rig.open({"a.wav", "b.mid"}, mode);
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.player.played, plays ? QStringList{"a.wav"} : QStringList{});
    QCOMPARE(rig.music.isChecked(), plays);
    QCOMPARE(rig.music.isOn(), plays);
    QCOMPARE(rig.music.hasMusic(), mode != 0);
}

void TestBackgroundMusic::firstTrackWaitsForTheIdlePass()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "b.mid"});
    rig.idlePass(); // nothing waits yet
    QVERIFY(rig.player.played.isEmpty());

    rig.music.startMusic();
    QCOMPARE(rig.idleRequests, 1);
    QVERIFY(rig.music.isPlaybackPending());
    QVERIFY(rig.player.played.isEmpty()); // the page finishes opening first
    rig.idlePass();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    QVERIFY(!rig.music.isPlaybackPending());

    // Music that is on is not started again; a stale idle pass plays nothing.
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.idleRequests, 1);
    QCOMPARE(rig.player.played, QStringList{"a.wav"});

    // The reader's Play while a track waits: the idle pass does not skip another.
    rig.music.stopMusic();
    rig.music.startMusic();
    rig.music.playByReader();
    rig.idlePass();
    QCOMPARE(rig.player.played, (QStringList{"a.wav", "b.mid"}));
}

void TestBackgroundMusic::tracksFollowInListOrder()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "missing.wav", "c.mp3"});
    rig.music.startMusic();
    rig.idlePass();
    // The missing entry leaves the list; the index wraps and the first plays again.
    QCOMPARE(rig.playTracks(4), (QStringList{"a.wav", "a.wav", "c.mp3", "a.wav"}));
    QCOMPARE(rig.music.playlist().entries(), (QStringList{"a.wav", "c.mp3"}));
    QVERIFY(rig.music.isChecked());

    // Skip goes on to the next track at once.
    rig.music.skipTrack();
    QCOMPARE(rig.player.played.last(), QStringLiteral("c.mp3"));
}

void TestBackgroundMusic::randomOrderWithTwoEntriesPlaysTheFirst()
{
    Rig rig(m_dir.path());
    rig.music.setRandomSeed(99);
    rig.open({"a.wav", "b.mid"}, 2, true);
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.playTracks(5), QStringList(5, QStringLiteral("a.wav")));
}

void TestBackgroundMusic::failingFilesAreSkippedNeverLooped_data()
{
    QTest::addColumn<bool>("failsWhilePlaying"); // else it cannot even start
    QTest::newRow("cannot start") << false;
    QTest::newRow("fails while playing") << true;
}

void TestBackgroundMusic::failingFilesAreSkippedNeverLooped()
{
    QFETCH(bool, failsWhilePlaying);
    Rig rig(m_dir.path());
    const auto breakFile = [&](const QString &name) {
        if (!failsWhilePlaying)
            rig.player.refused.insert(name);
    };
    // Ends the current track, as broken when its name says so.
    const auto endTrack = [&] { rig.player.finish(failsWhilePlaying && rig.player.played.last().startsWith("bad")); };
    breakFile(QStringLiteral("bad.wav"));
    rig.open({"a.wav", "bad.wav", "c.mp3"});
    rig.music.startMusic();
    rig.idlePass();
    endTrack();
    if (failsWhilePlaying)
        endTrack();
    endTrack();
    endTrack();
    // The broken file is tried once, then left out: the next entry plays instead.
    QCOMPARE(rig.player.played, (QStringList{"a.wav", "bad.wav", "c.mp3", "a.wav", "c.mp3"}));
    QCOMPARE(rig.music.playlist().entries(), (QStringList{"a.wav", "c.mp3"}));
    QVERIFY(rig.music.isChecked());

    // A list of nothing but broken files: each is tried once, then the music is off.
    Rig broken(m_dir.path());
    if (!failsWhilePlaying) {
        broken.player.refused.insert(QStringLiteral("bad.wav"));
        broken.player.refused.insert(QStringLiteral("worse.wav"));
    }
    broken.open({"bad.wav", "worse.wav"});
    broken.music.startMusic();
    broken.idlePass();
    for (int i = 0; i < 5 && broken.player.status() == MediaStatus::Playing; ++i)
        broken.player.finish(true);
    QCOMPARE(broken.player.played, (QStringList{"bad.wav", "worse.wav"}));
    QVERIFY(broken.music.playlist().isEmpty());
    QVERIFY(!broken.music.isChecked());
    QCOMPARE(broken.music.status(), MediaStatus::None);
    broken.music.startMusic();
    broken.idlePass();
    QCOMPARE(broken.player.played.size(), 2);
}

void TestBackgroundMusic::slideshowCarriesMusicInModeOne()
{
    Rig rig(m_dir.path());
    Slideshow show;
    SlideshowAlbum album;
    album.pageCount = 3;
    album.musicMode = 1;
    show.setAlbum(album);
    QObject::connect(&show, &Slideshow::runningChanged, &rig.music, &BackgroundMusic::setSlideshowRunning);
    QObject::connect(&show, &Slideshow::musicStartRequested, &rig.music, &BackgroundMusic::startMusic);
    QObject::connect(&show, &Slideshow::musicStopRequested, &rig.music, &BackgroundMusic::stopMusic);
    rig.open({"a.wav", "b.mid"}, 1);
    rig.music.startMusic(); // the album opened: no show, no music
    rig.idlePass();
    QVERIFY(rig.player.played.isEmpty());

    show.start();
    rig.idlePass();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    QVERIFY(rig.music.isChecked());
    show.stop();
    QCOMPARE(rig.music.status(), MediaStatus::None);
    QVERIFY(!rig.music.isChecked());

    // A show stopped before the idle pass leaves no track waiting to play after it.
    show.start();
    show.stop();
    rig.idlePass();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    QCOMPARE(rig.music.status(), MediaStatus::None);
}

void TestBackgroundMusic::readersStopHoldsUntilPlay()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "b.mid", "c.mp3"});
    rig.music.startMusic();
    rig.idlePass();
    rig.music.stopByReader();
    QVERIFY(rig.music.isStoppedByReader());
    QCOMPARE(rig.music.status(), MediaStatus::None);
    QVERIFY(!rig.music.isChecked());

    // Neither a start (a slideshow, another album) nor a skip plays now.
    rig.music.setSlideshowRunning(true);
    rig.music.startMusic();
    rig.idlePass();
    rig.music.skipTrack();
    rig.open({"a.wav"});
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    QVERIFY(!rig.music.isChecked());

    rig.open({"a.wav", "b.mid", "c.mp3"});
    rig.music.playByReader(); // plays at once, no idle pass needed
    QVERIFY(!rig.music.isStoppedByReader());
    QCOMPARE(rig.player.played, (QStringList{"a.wav", "a.wav"}));
    QVERIFY(rig.music.isChecked());
}

void TestBackgroundMusic::toolbarButtonAndLinkToggleTheMusic()
{
    Rig rig(m_dir.path());
    QSignalSpy checked(&rig.music, &BackgroundMusic::checkedChanged);
    rig.open({"a.wav", "b.mid"});
    rig.music.setMusicEnabled(true); // the button pressed down
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    rig.music.toggleMusic(); // a link: off, as the reader's stop
    QVERIFY(!rig.music.isChecked());
    QVERIFY(rig.music.isStoppedByReader());
    QCOMPARE(rig.music.status(), MediaStatus::None);
    rig.music.toggleMusic(); // and on again
    QCOMPARE(rig.player.played, (QStringList{"a.wav", "b.mid"}));
    QVERIFY(rig.music.isChecked());
    QCOMPARE(checked.size(), 3);
    QCOMPARE(checked.last().first().toBool(), true);

    // An album without music: pressing pops the button up again.
    rig.open({}, 0);
    rig.music.setMusicEnabled(true);
    QVERIFY(!rig.music.isChecked());
    QCOMPARE(rig.player.played.size(), 2);
}

void TestBackgroundMusic::pageMediaHoldsTheMusic()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "b.mid"});
    rig.music.startMusic();
    rig.idlePass();
    rig.music.pageMediaStarting();
    QCOMPARE(rig.music.status(), MediaStatus::Paused);
    rig.music.pageMediaStarting(); // a second page sound: the music stays held, not toggled back on
    QCOMPARE(rig.music.status(), MediaStatus::Paused);
    QVERIFY(rig.music.commandState().stopVisible); // held music is still on
    rig.music.pageMediaEnded();
    QCOMPARE(rig.music.status(), MediaStatus::Playing);
    QCOMPARE(rig.player.played, QStringList{"a.wav"}); // the same track, on from where it was

    // Music that is off stays off around page media.
    rig.music.stopMusic();
    rig.music.pageMediaStarting();
    rig.music.pageMediaEnded();
    QCOMPARE(rig.music.status(), MediaStatus::None);
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
}

void TestBackgroundMusic::musicStartedDuringPageMediaHoldsItself()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "b.mid"});
    rig.music.pageMediaStarting();
    rig.music.playByReader();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});
    QCOMPARE(rig.music.status(), MediaStatus::Paused);

    // Should the player play on by itself while the page's media plays, it holds at its next move.
    rig.player.setStatus(MediaStatus::Playing);
    rig.player.tick();
    QCOMPARE(rig.music.status(), MediaStatus::Paused);
    rig.music.pageMediaEnded();
    rig.player.tick();
    QCOMPARE(rig.music.status(), MediaStatus::Playing);
}

void TestBackgroundMusic::albumCloseStopsTheMusic()
{
    Rig rig(m_dir.path());
    rig.open({"a.wav", "b.mid"});
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.music.status(), MediaStatus::Playing);
    rig.music.closeAlbum();
    QCOMPARE(rig.music.status(), MediaStatus::None);
    QVERIFY(!rig.music.isChecked());
    QVERIFY(rig.music.playlist().isEmpty());
    QCOMPARE(rig.music.commandState(), MusicCommandState{});

    // Closed while the first track waited for the idle pass: nothing plays afterwards.
    rig.open({"a.wav", "b.mid"});
    rig.music.startMusic();
    rig.music.closeAlbum();
    rig.idlePass();
    QCOMPARE(rig.player.played, QStringList{"a.wav"});

    // Closed while a page's sound held the music: the next album's music is not held.
    rig.music.pageMediaStarting();
    rig.music.closeAlbum();
    rig.open({"b.mid"});
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.music.status(), MediaStatus::Playing);

    // But the first page of an album may start its own sound before the music's first track.
    rig.music.closeAlbum();
    rig.open({"a.wav"});
    rig.music.pageMediaStarting();
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.music.status(), MediaStatus::Paused);
}

void TestBackgroundMusic::commandVisibility_data()
{
    QTest::addColumn<MusicCommandInput>("input");
    QTest::addColumn<MusicCommandState>("state");
    //                                        music  on     count  checked      button checked play   stop   skip
    QTest::newRow("no music: all hidden") << commandInput(false, false, 0, false) << commandState(false, false, false, false, false);
    QTest::newRow("no music, even if on") << commandInput(false, true, 3, true) << commandState(false, false, false, false, false);
    QTest::newRow("stopped") << commandInput(true, false, 3, false) << commandState(true, false, true, false, false);
    QTest::newRow("playing, several tracks") << commandInput(true, true, 3, true) << commandState(true, true, false, true, true);
    QTest::newRow("playing, one track: no skip") << commandInput(true, true, 1, true) << commandState(true, true, false, true, false);
    QTest::newRow("two tracks: skip") << commandInput(true, true, 2, true) << commandState(true, true, false, true, true);
    QTest::newRow("stopped with several: no skip") << commandInput(true, false, 5, false) << commandState(true, false, true, false, false);
    QTest::newRow("playlist emptied") << commandInput(true, false, 0, false) << commandState(true, false, true, false, false);
}

void TestBackgroundMusic::commandVisibility()
{
    QFETCH(MusicCommandInput, input);
    QFETCH(MusicCommandState, state);
    QCOMPARE(MusicCommandState::forInput(input), state);
}

void TestBackgroundMusic::commandStateFollowsTheMusic()
{
    Rig rig(m_dir.path());
    QSignalSpy changed(&rig.music, &BackgroundMusic::stateChanged);
    rig.player.refused.insert(QStringLiteral("bad.wav"));
    rig.open({"a.wav", "bad.wav"});
    QCOMPARE(rig.music.commandState(), commandState(true, false, true, false, false));
    rig.music.startMusic();
    rig.idlePass();
    QCOMPARE(rig.music.commandState(), commandState(true, true, false, true, true));
    changed.clear();
    rig.music.skipTrack(); // the broken one drops out; one track left, so no skip
    QVERIFY(!changed.isEmpty());
    QCOMPARE(rig.player.played, (QStringList{"a.wav", "bad.wav", "a.wav"}));
    QCOMPARE(rig.music.commandState(), commandState(true, true, false, true, false));
}

QTEST_GUILESS_MAIN(TestBackgroundMusic)
#include "tst_backgroundmusic.moc"
