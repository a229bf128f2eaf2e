// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musicalbum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "storage/albumdocument.h"

namespace {

// Returns true only when the file opens for writing and the number of bytes written equals the
// size of the data.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// Checks how MusicAlbum::fromDocument reads the music mode, the random flag and the index entries
// of an album opened through AlbumDocument.
class TestMusicAlbum : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void musicIndexAsTheAlbumNamesIt_data();
    void musicIndexAsTheAlbumNamesIt();
    void closedAlbumHasNoMusic();
};

void TestMusicAlbum::musicIndexAsTheAlbumNamesIt_data()
{
    QTest::addColumn<QByteArray>("general");   // keys added to [General]
    QTest::addColumn<QString>("indexName");    // file written as the music index; empty: none
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QStringList>("entries");

    // The index uses CRLF line ends and mixes an absolute author's path with an upper-case
    // extension and a bare name; the expected entries keep both exactly as written.
    const QByteArray two = "C:\\Users\\Author\\Music\\Song.WAV\r\ntheme.mid\r\n";
    const QStringList twoEntries{"C:\\Users\\Author\\Music\\Song.WAV", "theme.mid"};
    // With no AlbumMusicFile key the index is looked for under the default name, and with no
    // AlbumBGMusicMode key the mode comes out as 2.
    QTest::newRow("default name, mode 2 by default") << QByteArray() << "Albummidx.dat" << two << 2 << false << twoEntries;
    // Only the file part of the named index counts: the drive and folder are dropped, and
    // tunes.txt is looked for in the album's own folder.
    QTest::newRow("named index, author's path") << QByteArray("AlbumMusicFile=D:\\Old\\tunes.txt\r\n") << "tunes.txt"
                                                << two << 2 << false << twoEntries;
    QTest::newRow("slideshow only, random")
        << QByteArray("AlbumBGMusicMode=1\r\nBGMusicRandom=True\r\n") << "Albummidx.dat" << two << 1 << true << twoEntries;
    QTest::newRow("missing index: no music") << QByteArray() << QString() << QByteArray() << 0 << false << QStringList{};
    // A named index that is absent does not fall back to a default-named file lying beside it, so
    // the result is no music.
    QTest::newRow("named index missing") << QByteArray("AlbumMusicFile=tunes.txt\r\n") << "Albummidx.dat" << two << 0
                                         << false << QStringList{};
    QTest::newRow("empty index: no music") << QByteArray() << "Albummidx.dat" << QByteArray() << 0 << false
                                           << QStringList{};
    QTest::newRow("blank lines only") << QByteArray() << "Albummidx.dat" << QByteArray("\r\n\r\n") << 0 << false
                                      << QStringList{};
    // Mode 0 yields no entries even though a readable index exists.
    QTest::newRow("mode 0 reads no index") << QByteArray("AlbumBGMusicMode=0\r\n") << "Albummidx.dat" << two << 0
                                           << false << QStringList{};
}

void TestMusicAlbum::musicIndexAsTheAlbumNamesIt()
{
    QFETCH(QByteArray, general);
    QFETCH(QString, indexName);
    QFETCH(QByteArray, index);
    QFETCH(int, mode);
    QFETCH(bool, random);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString albumFile = dir.filePath(QStringLiteral("Album.alp"));
    // Each row's general keys are appended after the fixed [General] keys, so they land in the
    // same section.
    QVERIFY(writeBytes(albumFile, "[General]\r\nAlbumVersion=50\r\nAlbumName=Tunes\r\n" + general));
    // A one-page index with a cover entry lets the album open at all.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Albumpidx.dat")), "Cover  {C:\\x\\Album0000.pag}\r\n"));
    // The only contents needed are a few bytes; this is the file that the author's Song.WAV path
    // has to resolve to.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("song.wav")), "RIFF"));
    if (!indexName.isEmpty())
        QVERIFY(writeBytes(dir.filePath(indexName), index));

    AlbumDocument document;
    RecordingMessageService messages;
    document.openAlbum(albumFile, false, AlbumOpenDefaults{}, messages);
    QVERIFY(document.record().isOpen());
    const MusicAlbum music = MusicAlbum::fromDocument(document);
    QCOMPARE(music.mode, mode);
    QCOMPARE(music.hasMusic(), mode != 0);
    QCOMPARE(music.random, random);
    QCOMPARE(music.entries, entries);
    QVERIFY(messages.messages().isEmpty()); // no music is never worth a message
    // Canonical paths are compared so that different spellings of the same file in the temporary
    // folder still match.
    if (!entries.isEmpty()) {
        // The author's path is found in the album's folder by its file part, in any letter case.
        QCOMPARE(QFileInfo(music.resolved(entries.first())).canonicalFilePath(),
                 QFileInfo(dir.filePath(QStringLiteral("song.wav"))).canonicalFilePath());
    }
}

// An AlbumDocument that was never opened yields no music and an empty entry list.
void TestMusicAlbum::closedAlbumHasNoMusic()
{
    AlbumDocument document;
    const MusicAlbum music = MusicAlbum::fromDocument(document);
    QVERIFY(!music.hasMusic());
    QVERIFY(music.entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestMusicAlbum)
#include "tst_musicalbum.moc"
