// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/displaymusicplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "base/messageservice.h"
#include "music/backgroundmusic.h"
#include "navigation/launcher.h"
#include "page/objects/pageobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectlist.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/pageobjectcontrols.h"
#include "shell/ui/pageobjectactions.h"
#include "storage/albumrecord.h"
#include "storage/objectrecord.h"

#include "../../support/testsounds.h"

namespace {

// Launcher that refuses every request by returning false, so that nothing is started outside the
// test.
class NoLauncher : public Launcher
{
public:
    bool openUrl(const QUrl &) override { return false; }
    bool openFile(const QString &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool composeMail(const QString &, const QString &, const QString &) override { return false; }
};

/** The album's music in the real player, wired to the media of a page as the window wires it. */
struct MusicRig {
    // The player is attached to the music before anything plays. actions is built in the body,
    // after every member it is handed has been constructed. Being declared last, it is also
    // destroyed first.
    explicit MusicRig(const QString &folder) : folder(folder)
    {
        music.setPlayer(&player);
        actions = std::make_unique<PageObjectActions>(controls, album, launcher, messages);
        LinkOptions options;
        // Only Exit and MediaPlayback are enabled, which is enough for a click on a page's sound
        // button to play it.
        options.availableFeatures = unsigned(ViewerFeature::Exit) | unsigned(ViewerFeature::MediaPlayback);
        actions->setOptions(options);
        // These connections route the start and end of page media to the music. This is how a page
        // sound holds the music and later lets it play on.
        QObject::connect(&actions->media(), &PageMediaControl::mediaStarting, &music,
                         &BackgroundMusic::pageMediaStarting);
        QObject::connect(&actions->media(), &PageMediaControl::mediaEnded, &music, &BackgroundMusic::pageMediaEnded);
        // The queued connection makes a deferred track start only once the event loop runs. That
        // is why tracksPlayOneAfterAnother sees no trackStarted right after open.
        QObject::connect(&music, &BackgroundMusic::playbackDeferred, &music, &BackgroundMusic::playPendingTrack,
                         Qt::QueuedConnection);
        surface.resize(800, 600);
    }
    // Builds an album in Always mode whose resolver maps entry names into folder, hands it to the
    // music and starts it.
    void open(const QStringList &entries)
    {
        MusicAlbum musicAlbum;
        musicAlbum.mode = int(MusicMode::Always);
        musicAlbum.entries = entries;
        musicAlbum.resolve = [dir = folder](const QString &name) { return QDir(dir).filePath(name); };
        music.setAlbum(musicAlbum);
        music.startMusic();
    }
    // Creates a sound object on an 800 by 600 page and shows the list on surface. It then reports
    // the page as shown, so that buttonOf can find the object's button afterwards.
    PageObject *addSound(const QString &file)
    {
        ObjectRecord r;
        r.kind = ObjectKind::Sound;
        r.rect = QRect(200, 200, 50, 50);
        r.fileName = file;
        PageObjectContext context;
        context.metrics = PageMetrics{800, 600, 0};
        PageObject *object = createPageObject(list, r, context);
        controls.show(list, &surface);
        actions->media().pageShown();
        return object;
    }
    /** Waits until the music plays; false when this machine cannot play it. */
    bool waitForMusic()
    {
        // The music gave up when its playlist ran dry: nothing here can play.
        return QTest::qWaitFor([this] { return music.status() == MediaStatus::Playing
                                               || (!music.isPlaybackPending() && !music.isChecked()); },
                               10000)
            && music.status() == MediaStatus::Playing;
    }
    // Position of the track the display is playing, read straight from the player rather than
    // through BackgroundMusic.
    qint64 position() { return player.display().position(); }

    QString folder;
    DisplayMusicPlayer player;
    BackgroundMusic music;
    AlbumRecord album;
    // Records every message, so that a test can check that a broken track was skipped without any
    // message.
    RecordingMessageService messages;
    NoLauncher launcher;
    PageObjectList list;
    QWidget surface;
    PageObjectControls controls;
    std::unique_ptr<PageObjectActions> actions;
};

} // namespace

class TestDisplayMusicPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tracksPlayOneAfterAnother();
    void pageSoundHoldsTheMusicWhichPlaysOnAfterIt();
    void brokenFileIsSkipped_data();
    void brokenFileIsSkipped();

private:
    QTemporaryDir m_dir;
};

// MediaStatus is registered as a metatype so that it can travel through signal spies and queued
// signals. garbage.wav has the extension of a sound but holds 4096 copies of one byte and no wav
// header.
void TestDisplayMusicPlayer::initTestCase()
{
    qRegisterMetaType<MediaStatus>();
    QVERIFY(m_dir.isValid());
    QVERIFY(writeSineWav(m_dir.filePath(QStringLiteral("first.wav")), 400, 440));
    QVERIFY(writeSineWav(m_dir.filePath(QStringLiteral("second.wav")), 400, 550));
    QVERIFY(writeSineWav(m_dir.filePath(QStringLiteral("theme.wav")), 6000, 330));
    QVERIFY(writeSineWav(m_dir.filePath(QStringLiteral("chime.wav")), 500, 880));
    QFile garbage(m_dir.filePath(QStringLiteral("garbage.wav")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5a'));
}

// Two short tracks are enough to see the list play both and wrap back to the first.
void TestDisplayMusicPlayer::tracksPlayOneAfterAnother()
{
    MusicRig rig(m_dir.path());
    QSignalSpy started(&rig.music, &BackgroundMusic::trackStarted);
    rig.open({"first.wav", "second.wav"});
    QVERIFY(started.isEmpty()); // the first track waits for the event loop
    if (!rig.waitForMusic())
        QSKIP("this machine cannot play sound files");
    // Three starts are needed to see the wrap: first, second, then first again.
    QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 3, 15000);
    QCOMPARE(QFileInfo(started.at(0).first().toString()).fileName(), QStringLiteral("first.wav"));
    QCOMPARE(QFileInfo(started.at(1).first().toString()).fileName(), QStringLiteral("second.wav"));
    QCOMPARE(QFileInfo(started.at(2).first().toString()).fileName(), QStringLiteral("first.wav"));
    QVERIFY(rig.music.isChecked());
    // Stopping sets the status to None at once. The wait below checks that it stays None
    // afterwards.
    rig.music.stopByReader();
    QCOMPARE(rig.music.status(), MediaStatus::None);
    QTest::qWait(800); // a stopped player reports no end that would start the next track
    QCOMPARE(rig.music.status(), MediaStatus::None);
}

void TestDisplayMusicPlayer::pageSoundHoldsTheMusicWhichPlaysOnAfterIt()
{
    MusicRig rig(m_dir.path());
    QSignalSpy started(&rig.music, &BackgroundMusic::trackStarted);
    PageObject *sound = rig.addSound(m_dir.filePath(QStringLiteral("chime.wav")));
    MediaButtonWidget *button = rig.actions->media().buttonOf(sound);
    QVERIFY(button);
    rig.open({"theme.wav"});
    if (!rig.waitForMusic())
        QSKIP("this machine cannot play sound files");
    // The music is allowed to advance first, so that a position that is held can be told apart
    // from a track that restarted.
    QTRY_VERIFY_WITH_TIMEOUT(rig.position() >= 500, 5000);

    QSignalSpy soundEnded(button, &MediaButtonWidget::trackEnded);
    QSignalSpy soundFailed(button, &MediaButtonWidget::playbackFailed);
    rig.actions->viewModeClickObject(sound); // a click on the page's sound button
    // The music pauses while the page's sound plays, rather than stopping.
    QTRY_COMPARE_WITH_TIMEOUT(rig.music.status(), MediaStatus::Paused, 3000);
    QTest::qWait(100); // the pipeline settles on the position it holds
    const qint64 held = rig.position();
    // Both spies exist from before the click, so the signal may already have arrived during the
    // waits above. Checking the spies after wait() covers that case.
    QVERIFY(soundEnded.wait(10000) || !soundEnded.isEmpty() || !soundFailed.isEmpty());
    QVERIFY(soundFailed.isEmpty());
    // Nothing moved while the page's sound played (half a second of it).
    QVERIFY2(qAbs(rig.position() - held) < 100, qPrintable(QStringLiteral("%1 / %2").arg(rig.position()).arg(held)));

    // The music plays on where it was held: the same track, not from its start.
    QTRY_COMPARE_WITH_TIMEOUT(rig.music.status(), MediaStatus::Playing, 3000);
    QVERIFY2(rig.position() >= held - 100, qPrintable(QStringLiteral("%1 / %2").arg(rig.position()).arg(held)));
    QTRY_VERIFY_WITH_TIMEOUT(rig.position() > held, 3000);
    // Only one trackStarted means the music resumed its track instead of starting it again.
    QCOMPARE(started.size(), 1);
    QVERIFY(rig.position() < 6000);
    rig.music.stopMusic();
}

// Each row puts the broken entry before a good one. One row uses a file that cannot be decoded,
// the other a name that does not exist.
void TestDisplayMusicPlayer::brokenFileIsSkipped_data()
{
    QTest::addColumn<QString>("broken");
    QTest::newRow("not a sound") << "garbage.wav";
    QTest::newRow("missing") << "nowhere.wav";
}

void TestDisplayMusicPlayer::brokenFileIsSkipped()
{
    QFETCH(QString, broken);
    MusicRig rig(m_dir.path());
    QSignalSpy started(&rig.music, &BackgroundMusic::trackStarted);
    rig.open({broken, "first.wav"});
    // Waits until the broken entry has been dropped, or until the music has given up with nothing
    // left to play.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.music.playlist().entries().contains(broken)
                                 || (!rig.music.isPlaybackPending() && !rig.music.isChecked()), 15000);
    if (!rig.waitForMusic())
        QSKIP("this machine cannot play sound files");
    QCOMPARE(rig.music.playlist().entries(), QStringList{"first.wav"});
    // With the broken entry gone, first.wav is the only entry, so a second start must be first.wav
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(started.size() >= 2, 10000); // the good one goes round again, alone
    // Skips the start of the broken file, which is reported before it fails, and requires every
    // other start to be first.wav.
    for (const QList<QVariant> &args : started) {
        if (QFileInfo(args.first().toString()).fileName() == broken)
            continue; // tried once, before it proved broken
        QCOMPARE(QFileInfo(args.first().toString()).fileName(), QStringLiteral("first.wav"));
    }
    QVERIFY(rig.messages.messages().isEmpty()); // skipped silently
    rig.music.stopMusic();
}

QTEST_MAIN(TestDisplayMusicPlayer)
#include "tst_displaymusicplayer.moc"
