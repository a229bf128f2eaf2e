// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "storage/albumdocument.h"

namespace {

// The expected older-version warning. The version test matches it with contains().
const QString Older = QStringLiteral("This album was created with an older version of Mavo Album than the one you "
                                     "are using.  It may not display as it was designed.");

} // namespace

class TestAlbumDocument : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void versionDecidesMessages_data();
    void versionDecidesMessages();
    void notAnAlbumClearsNothing();
    void defaultIndexNameUsesFifteenCharactersOfBaseName();
    void slideshowDelayFallsBackToOlderKey_data();
    void slideshowDelayFallsBackToOlderKey();
    void musicModeDropsToZeroWithoutList();
    void tildeQuotedAddressKeepsBlanks();
    void missingOrEmptyIndexIsReported_data();
    void missingOrEmptyIndexIsReported();
    void rememberLastPageDecidesFirstPage_data();
    void rememberLastPageDecidesFirstPage();
    void imageWindowFullScreenCarriesToNextAlbum();
    void pageTurnSettingsStartFromStoredCopy();
    void transitionPairFallsBackTogether();
    void groupedDecorationsFallBackWhole();
    void oldSingleKeyBackgroundsAreRead();
    void sizePairsNeedBothValues();

private:
    // Writes a [General] section with CRLF line ends, followed by any extra sections. With
    // withIndex, it also writes Albumpidx.dat, a cover plus one page, into the same folder. It
    // returns an empty path when the album file cannot be written.
    QString writeAlbum(const QString &name, const QByteArray &general, const QByteArray &extra = {},
                       bool withIndex = true);
    AlbumDocument::OpenResult open(const QString &path, const AlbumOpenDefaults &defaults = {});

    // A unique_ptr so that init() replaces the folder for every test function, and files from one
    // test never reach another.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageService m_messages;
    // One document is reused for every open within a test, so tests can check what carries over
    // from one album to the next.
    AlbumDocument m_doc;
};

void TestAlbumDocument::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    m_doc = AlbumDocument();
}

QString TestAlbumDocument::writeAlbum(const QString &name, const QByteArray &general, const QByteArray &extra,
                                      bool withIndex)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // For example, general "AlbumVersion=50" and no extra give "[General]\r\nAlbumVersion=50\r\n".
    f.write("[General]\r\n" + general + "\r\n" + extra);
    f.close();
    if (withIndex) {
        QFile index(m_dir->filePath("Albumpidx.dat"));
        if (index.open(QIODevice::WriteOnly))
            index.write("Cover  {C:\\x\\Album0000.pag}\r\n[Album Page]  {C:\\x\\Album0001.pag}\r\n");
    }
    return path;
}

AlbumDocument::OpenResult TestAlbumDocument::open(const QString &path, const AlbumOpenDefaults &defaults)
{
    return m_doc.openAlbum(path, false, defaults, m_messages);
}

void TestAlbumDocument::versionDecidesMessages_data()
{
    QTest::addColumn<QByteArray>("version");
    // -1 means no answer is queued, for rows where no question is expected.
    QTest::addColumn<int>("answer"); // MessageAnswer for a question, -1 none queued
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("current opens silently") << QByteArray("50") << -1 << int(AlbumDocument::OpenResult::Opened) << QString();
    QTest::newRow("MVA2.0 is older") << QByteArray("MVA2.0") << -1 << int(AlbumDocument::OpenResult::Opened) << Older;
    QTest::newRow("garbage counts as 0") << QByteArray("abc") << -1 << int(AlbumDocument::OpenResult::Opened) << Older;
    QTest::newRow("newer accepted") << QByteArray("51") << int(MessageAnswer::Yes)
                                    << int(AlbumDocument::OpenResult::Opened) << QStringLiteral("newer version");
    QTest::newRow("newer declined") << QByteArray("51") << int(MessageAnswer::No)
                                    << int(AlbumDocument::OpenResult::Declined) << QStringLiteral("newer version");
}

void TestAlbumDocument::versionDecidesMessages()
{
    QFETCH(QByteArray, version);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(QString, message);
    const QString path = writeAlbum("Album.alp", "AlbumVersion=" + version);
    // An answer is queued only for the rows that expect the newer-version question.
    if (answer >= 0)
        m_messages.queueAnswer(MessageAnswer(answer));
    QCOMPARE(int(open(path)), result);
    if (message.isEmpty()) {
        QVERIFY(m_messages.messages().isEmpty());
    } else {
        // Exactly one message must be shown, and it must contain the expected text.
        QCOMPARE(m_messages.messages().size(), 1);
        QVERIFY2(m_messages.messages().first().text.contains(message), qPrintable(m_messages.messages().first().text));
    }
}

void TestAlbumDocument::notAnAlbumClearsNothing()
{
    QVERIFY(open(writeAlbum("Album.alp", "AlbumName=First\r\nAlbumVersion=50")) == AlbumDocument::OpenResult::Opened);
    // Without AlbumVersion, and with no index written, this file is not accepted as an album.
    const QString other = writeAlbum("Other.alp", "AlbumName=NoVersion", {}, false);
    QCOMPARE(open(other), AlbumDocument::OpenResult::NotAnAlbum);
    QCOMPARE(m_messages.texts().last(), other + QStringLiteral(" is not a valid Mavo Album album file!"));
    // The failed open leaves the record of the album opened first untouched.
    QCOMPARE(m_doc.record().name, QStringLiteral("First"));

    // A missing file also gives NotAnAlbum, but with a different message.
    QCOMPARE(open(m_dir->filePath("missing.alp")), AlbumDocument::OpenResult::NotAnAlbum);
    QCOMPARE(m_messages.texts().last(), QStringLiteral("The specified Mavo Album album file could not be located!"));
}

void TestAlbumDocument::defaultIndexNameUsesFifteenCharactersOfBaseName()
{
    const QString path = writeAlbum("My Holiday Album 2005.alp", "AlbumVersion=50", {}, false);
    // The default index name is built from the first 15 characters of the base name with spaces
    // turned into underscores: "My Holiday Album 2005" gives "My_Holiday_Albu". Here it is found
    // in lower case.
    QFile index(m_dir->filePath("my_holiday_albupidx.dat")); // letter case differs, as after a copy from Windows
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("Cover {x.pag}\r\n");
    index.close();
    QCOMPARE(open(path), AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().albumRoot, m_dir->path() + QStringLiteral("/My_Holiday_Albu"));
    QCOMPARE(m_doc.record().pageIndexFile, index.fileName());
    // Braces, colons and quotes are dropped from the base name: "{x}:\"y\"" gives "xy".
    QCOMPARE(albumBaseName(QStringLiteral("/a/{x}:\"y\".alp")), QStringLiteral("xy"));
}

void TestAlbumDocument::slideshowDelayFallsBackToOlderKey_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("delay");
    // A positive new key wins. A zero falls back to the older key. When neither is at least 1,
    // 5000 is used.
    QTest::newRow("new key") << QByteArray("AlbumSlideshowDelay=2500") << 2500;
    QTest::newRow("zero uses older key") << QByteArray("AlbumSlideshowDelay=0\r\nAutoSlideshowDelay=3000") << 3000;
    QTest::newRow("both missing") << QByteArray() << 5000;
    QTest::newRow("both below one") << QByteArray("AlbumSlideshowDelay=-4\r\nAutoSlideshowDelay=0") << 5000;
}

void TestAlbumDocument::slideshowDelayFallsBackToOlderKey()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, delay);
    QCOMPARE(open(writeAlbum("Album.alp", "AlbumVersion=50\r\n" + keys)), AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().slideshowDelay, delay);
}

void TestAlbumDocument::musicModeDropsToZeroWithoutList()
{
    // Music mode 2 with no Albummidx.dat drops to 0.
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumBGMusicMode=2")) == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().musicMode, 0);

    QFile list(m_dir->filePath("Albummidx.dat"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The music list is named from the album's base name plus "midx.dat". Its lines are kept
    // exactly as written, backslashes included.
    list.write("C:\\Music\\song.mp3\r\nwaves.wav\r\n");
    list.close();
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumBGMusicMode=2")) == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().musicMode, 2);
    QCOMPARE(m_doc.record().music, (QStringList{"C:\\Music\\song.mp3", "waves.wav"}));
}

void TestAlbumDocument::tildeQuotedAddressKeepsBlanks()
{
    // Tildes around a value keep its leading blanks. A value without tildes is read as it stands.
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumAuthorAddress=~  1 Main St~\r\n"
                                         "AlbumDescription=plain text")) == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().authorAddress, QStringLiteral("  1 Main St"));
    QCOMPARE(m_doc.record().description, QStringLiteral("plain text"));
}

void TestAlbumDocument::missingOrEmptyIndexIsReported_data()
{
    // The "-" row writes no index file, so the three rows cover a missing, an empty and a
    // blank-only index.
    QTest::addColumn<QByteArray>("index"); // "-" = no file
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n");
}

void TestAlbumDocument::missingOrEmptyIndexIsReported()
{
    QFETCH(QByteArray, index);
    // withIndex is false, so only the index that the data row writes can exist.
    const QString path = writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumName=Filled", {}, false);
    if (index != "-") {
        QFile f(m_dir->filePath("Albumpidx.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(index);
    }
    QCOMPARE(open(path), AlbumDocument::OpenResult::IndexFailed);
    // Only the start, up to " (", and the end of the message are checked. The reason in between is
    // not.
    QVERIFY(m_messages.texts().last().startsWith(QStringLiteral("An error was encountered opening the Page index file, ")
                                                 + m_dir->filePath("Albumpidx.dat") + QStringLiteral(" (")));
    QVERIFY(m_messages.texts().last().endsWith(QStringLiteral(").  It may no longer be available or it may be corrupt")));
    // Fields read before the index failed stay in the record, yet the document is not open.
    QCOMPARE(m_doc.record().name, QStringLiteral("Filled"));
    QVERIFY(!m_doc.isOpen());
}

void TestAlbumDocument::rememberLastPageDecidesFirstPage_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QByteArray>("pageNumber");
    QTest::addColumn<int>("expected");
    QTest::newRow("off opens cover") << false << QByteArray("1") << 0;
    QTest::newRow("on opens stored page") << true << QByteArray("1") << 1;
    // With remembering on, a stored page past the last page is clamped to 1, the last of the two
    // pages. A value that is not a number gives the cover.
    QTest::newRow("beyond the last page") << true << QByteArray("9") << 1;
    QTest::newRow("garbage gives cover") << true << QByteArray("x") << 0;
}

void TestAlbumDocument::rememberLastPageDecidesFirstPage()
{
    QFETCH(bool, remember);
    QFETCH(QByteArray, pageNumber);
    QFETCH(int, expected);
    AlbumOpenDefaults defaults;
    defaults.rememberLastPage = remember;
    QCOMPARE(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nPageNumber=" + pageNumber), defaults),
             AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.initialPage(), expected);
}

void TestAlbumDocument::imageWindowFullScreenCarriesToNextAlbum()
{
    QVERIFY(open(writeAlbum("A.alp", "AlbumVersion=50\r\nAlbumIndexFile=Albumpidx.dat\r\nAlbumImageWinFullScreen=True"))
            == AlbumDocument::OpenResult::Opened);
    // B has no full-screen key, yet it stays true because the same document carries it over from
    // A.
    QVERIFY(open(writeAlbum("B.alp", "AlbumVersion=50\r\nAlbumIndexFile=Albumpidx.dat"))
            == AlbumDocument::OpenResult::Opened);
    QVERIFY(m_doc.record().imageWinFullScreen);
}

void TestAlbumDocument::pageTurnSettingsStartFromStoredCopy()
{
    AlbumOpenDefaults defaults;
    // The stored copy supplies the sound setting that the file lacks, while the file's animation
    // value of 1 overrides the stored 2.
    defaults.storedPageTurn.pageFlipSound = false;
    defaults.storedPageTurn.pageFlipAnimation = 2;
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nPageFlipAnimation=1"), defaults)
            == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().pageTurn.pageFlipSound, false);
    QCOMPARE(m_doc.record().pageTurn.pageFlipAnimation, 1);
    // closeAlbum returns the album's page-turn settings, which the test expects to hold those same
    // values.
    const PageTurnSettings stored = m_doc.closeAlbum();
    QCOMPARE(stored.pageFlipAnimation, 1);
    QCOMPARE(stored.pageFlipSound, false);
}

void TestAlbumDocument::transitionPairFallsBackTogether()
{
    // The selection itself is usable, but the duration is not a number, so both fall back to their
    // defaults together.
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumTransitionSelection=0101\r\nAlbumTransitionDuration=x"))
            == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().pageTurn.albumTransitionSelection, PageTurnSettings::defaultTransitionSelection());
    QCOMPARE(m_doc.record().pageTurn.albumTransitionDuration, 1);
    QCOMPARE(PageTurnSettings::defaultTransitionSelection().size(), 163);

    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nAlbumTransitionSelection=0101\r\nAlbumTransitionDuration=3"))
            == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().pageTurn.albumTransitionSelection, QStringLiteral("0101"));
    QCOMPARE(m_doc.record().pageTurn.albumTransitionDuration, 3);
}

void TestAlbumDocument::groupedDecorationsFallBackWhole()
{
    // The keys go into a [DefaultSettings] section that is passed as the extra text.
    const QByteArray border = "[DefaultSettings]\r\nImageTwoColorBorder=False\r\nImageInnerBorderWidth=3\r\n"
                              "ImageInnerBorderColor=clRed\r\nImageOuterBorderWidth=2\r\nImageOuterBorderColor=clBlue\r\n"
                              "ImageShadowRadius=0\r\nImageShadowOffset=0\r\nImageShadowColor=clRed\r\n";
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50", border)) == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().defaultBorder, (BorderRecord{false, 3, VclColor::Red, 2, VclColor::Blue}));
    QCOMPARE(m_doc.record().defaultShadow, ShadowRecord{}); // radius and offset both 0 are invalid

    QByteArray broken = border;
    // One unreadable value in the border group resets the whole border to its default.
    broken.replace("ImageTwoColorBorder=False", "ImageTwoColorBorder=yes");
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50", broken)) == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().defaultBorder, BorderRecord{});
}

void TestAlbumDocument::oldSingleKeyBackgroundsAreRead()
{
    // A colour name in the old single key gives style 0 with that colour. A file path gives style
    // 20 with that file name.
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\ndefAlbumDefaultCoverFile=clNavy\r\n"
                                         "defAlbumDefaultPageFile=C:\\tex\\paper.bmp"))
            == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().coverBackground.style, 0);
    QCOMPARE(m_doc.record().coverBackground.color1, VclColor(VclColor::Navy));
    QCOMPARE(m_doc.record().pageBackground.style, 20);
    QCOMPARE(m_doc.record().pageBackground.fileName, QStringLiteral("C:\\tex\\paper.bmp"));
}

void TestAlbumDocument::sizePairsNeedBothValues()
{
    // A locked size of width 0 and height 75 is kept as a pair. A display width without a height
    // gives 0×0.
    QVERIFY(open(writeAlbum("Album.alp", "AlbumVersion=50\r\nLockAlbumSizeWidth=0\r\nLockAlbumSizeHeight=75\r\n"
                                         "AlbumDisplayWidth=800"))
            == AlbumDocument::OpenResult::Opened);
    QCOMPARE(m_doc.record().lockedSize, QSize(0, 75));
    QCOMPARE(m_doc.record().displaySize, QSize(0, 0));
}

// These tests open album files without any window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestAlbumDocument)
#include "tst_albumdocument.moc"
