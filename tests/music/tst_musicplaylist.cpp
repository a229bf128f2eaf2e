// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musicplaylist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestMusicPlaylist : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listOrderSkipsMissingFiles_data();
    void listOrderSkipsMissingFiles();
    void randomDrawNeverPicksTheLastEntry_data();
    void randomDrawNeverPicksTheLastEntry();
    void randomOrderDropsMissingFilesToo();
    void droppedTrackHandsOverToTheNextEntry_data();
    void droppedTrackHandsOverToTheNextEntry();

private:
    /** The file names @p tracks rounds of the playlist play (names only; empty when the list ran dry). */
    QStringList play(MusicPlaylist &list, int tracks) const;
    // Returns a resolver that joins an entry name onto the temporary folder's path. The lambda
    // captures a copy of that path string, so the resolver does not refer back to m_dir.
    std::function<QString(const QString &)> resolver() const
    {
        return [dir = m_dir.path()](const QString &name) { return QDir(dir).filePath(name); };
    }

    // Holds the files that initTestCase creates. Entries such as "gone.wav" or "lost.wav" are
    // never created, so they resolve to paths that do not exist.
    QTemporaryDir m_dir;
};

// Creates four files and one folder. The files are opened for writing only so that they exist, and
// they stay empty. The folder is named folder.wav so that a directory with a track-like name can
// be told apart from a file.
void TestMusicPlaylist::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *name : {"a.wav", "c.mid", "d.mp3", "e.wma"}) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.wav")));
}

// Calls nextTrack up to tracks times and keeps only the file-name part of each result. An empty
// result is still appended, as "", before the loop stops. That is why the "all missing" row
// expects {""} and not an empty list.
QStringList TestMusicPlaylist::play(MusicPlaylist &list, int tracks) const
{
    QStringList played;
    for (int i = 0; i < tracks; ++i) {
        const QString file = list.nextTrack(resolver());
        played << QFileInfo(file).fileName();
        if (file.isEmpty())
            break;
    }
    return played;
}

// Each row gives the entries set on the list, the names that successive nextTrack calls must
// return, and the entries left in the list after those calls.
void TestMusicPlaylist::listOrderSkipsMissingFiles_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("all there: wraps to the first")
        << QStringList{"a.wav", "c.mid", "d.mp3"} << QStringList{"a.wav", "c.mid", "d.mp3", "a.wav", "c.mid"}
        << QStringList{"a.wav", "c.mid", "d.mp3"};
    // The deleted entry's successor moves into its place and is passed
    // over in that round, so the first file plays twice running.
    QTest::newRow("second missing")
        << QStringList{"a.wav", "gone.wav", "c.mid"} << QStringList{"a.wav", "a.wav", "c.mid", "a.wav"}
        << QStringList{"a.wav", "c.mid"};
    // Traced: index 0 is gone.wav, so it is removed and a.wav moves into index 0. a.wav is passed
    // over in that round, so c.mid plays. The list then wraps to a.wav and goes on to c.mid.
    QTest::newRow("first missing: its successor is passed over")
        << QStringList{"gone.wav", "a.wav", "c.mid"} << QStringList{"c.mid", "a.wav", "c.mid"}
        << QStringList{"a.wav", "c.mid"};
    QTest::newRow("last missing")
        << QStringList{"a.wav", "c.mid", "gone.wav"} << QStringList{"a.wav", "c.mid", "a.wav", "c.mid"}
        << QStringList{"a.wav", "c.mid"};
    // Traced: a.wav plays. Index 1 (gone.wav) is removed, and lost.wav, which moved into its
    // place, is passed over, so c.mid plays. The list wraps to a.wav. Then lost.wav is removed at
    // index 1, c.mid moves in and is passed over, and the list wraps to a.wav again.
    QTest::newRow("two missing in a row")
        << QStringList{"a.wav", "gone.wav", "lost.wav", "c.mid"} << QStringList{"a.wav", "c.mid", "a.wav", "a.wav"}
        << QStringList{"a.wav", "c.mid"};
    // The folder at index 0 is dropped like a missing file. a.wav moves into its place and is
    // passed over, but it is the only entry left, so wrapping round gives a.wav at once.
    QTest::newRow("a folder is not a file")
        << QStringList{"folder.wav", "a.wav"} << QStringList{"a.wav", "a.wav"} << QStringList{"a.wav"};
    QTest::newRow("one entry plays again and again")
        << QStringList{"d.mp3"} << QStringList{"d.mp3", "d.mp3", "d.mp3"} << QStringList{"d.mp3"};
    // Every entry is dropped in the first round. nextTrack then returns an empty string, and the
    // list ends up empty.
    QTest::newRow("all missing: the list runs dry")
        << QStringList{"gone.wav", "lost.wav"} << QStringList{""} << QStringList{};
}

void TestMusicPlaylist::listOrderSkipsMissingFiles()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, played);
    QFETCH(QStringList, left);
    MusicPlaylist list;
    list.setEntries(entries);
    // Before the first nextTrack the list has no current entry, so the first call starts from
    // index 0.
    QCOMPARE(list.currentIndex(), -1);
    // Asks for exactly as many rounds as there are expected names, so an extra, missing or
    // reordered track shows up as a list difference.
    QCOMPARE(play(list, int(played.size())), played);
    // Missing entries are removed from the list itself, not only skipped in one round.
    QCOMPARE(list.entries(), left);
}

// The drawn set for count entries is 0 through count - 2. With one entry the only possible index,
// 0, is the result.
void TestMusicPlaylist::randomDrawNeverPicksTheLastEntry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("drawn");
    QTest::newRow("one entry") << 1 << QList<int>{0};
    QTest::newRow("two entries: always the first") << 2 << QList<int>{0};
    QTest::newRow("three") << 3 << QList<int>{0, 1};
    QTest::newRow("six") << 6 << QList<int>{0, 1, 2, 3, 4};
}

void TestMusicPlaylist::randomDrawNeverPicksTheLastEntry()
{
    QFETCH(int, count);
    QFETCH(QList<int>, drawn);
    // A fixed seed makes the 2000 draws the same on every run. With at most five allowed values in
    // these rows, each allowed index comes up.
    QRandomGenerator generator(1234);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(MusicPlaylist::drawRandomIndex(count, generator));
    QList<int> sorted = seen.values();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, drawn); // every index up to count - 2 comes up, none beyond
}

void TestMusicPlaylist::randomOrderDropsMissingFilesToo()
{
    MusicPlaylist list;
    list.setRandom(true);
    list.setRandomSeed(7);
    // With two missing entries in front, a.wav is the only file that can play. Once the missing
    // entries are dropped it is also the only entry.
    list.setEntries({"gone.wav", "lost.wav", "a.wav"});
    // The only existing file is the last entry, which a draw never reaches
    // until the missing ones in front of it are gone.
    QCOMPARE(play(list, 3), (QStringList{"a.wav", "a.wav", "a.wav"}));
    QCOMPARE(list.entries(), QStringList{"a.wav"});

    // With two entries a draw can only give index 0 (see the "two entries" row above). So a.wav
    // plays every time and c.mid never does.
    list.setEntries({"a.wav", "c.mid"});
    QCOMPARE(play(list, 4), (QStringList{"a.wav", "a.wav", "a.wav", "a.wav"}));
}

// Each row gives the entries, the index of the one that fails, and the names that play after that
// entry is dropped.
void TestMusicPlaylist::droppedTrackHandsOverToTheNextEntry_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first fails") << QStringList{"a.wav", "c.mid", "d.mp3"} << 0
                                 << QStringList{"c.mid", "d.mp3", "c.mid"};
    // Traced: c.mid is dropped from a.wav, c.mid, d.mp3. d.mp3, its successor, plays next, then
    // the list wraps to a.wav and returns to d.mp3.
    QTest::newRow("middle fails") << QStringList{"a.wav", "c.mid", "d.mp3"} << 1
                                  << QStringList{"d.mp3", "a.wav", "d.mp3"};
    QTest::newRow("last fails: back to the first") << QStringList{"a.wav", "c.mid", "d.mp3"} << 2
                                                    << QStringList{"a.wav", "c.mid", "a.wav"};
    // Dropping the only entry leaves nothing, so the next call returns an empty string.
    QTest::newRow("the only one fails") << QStringList{"a.wav"} << 0 << QStringList{""};
}

void TestMusicPlaylist::droppedTrackHandsOverToTheNextEntry()
{
    QFETCH(QStringList, entries);
    QFETCH(int, failing);
    QFETCH(QStringList, after);
    MusicPlaylist list;
    list.setEntries(entries);
    // Plays failing + 1 rounds so that the failing entry is the current one. The result is not
    // needed here.
    play(list, failing + 1);
    QCOMPARE(list.currentEntry(), entries.at(failing));
    // Removes the current entry. The next call continues with the entry that followed it, not with
    // the head of the list.
    list.dropCurrent();
    QVERIFY(!list.entries().contains(entries.at(failing)));
    QCOMPARE(play(list, int(after.size())), after);
}

QTEST_GUILESS_MAIN(TestMusicPlaylist)
#include "tst_musicplaylist.moc"
