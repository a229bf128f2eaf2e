// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "navigation/pagenavigator.h"
#include "storage/albumdocument.h"

namespace {

// Stands in for the page window: every callback appends one line of text to calls, so a test can
// compare the exact order of resets, loads, number updates and beeps.
struct FakeHost : PageHost {
    QStringList calls;
    void resetPage() override { calls << QStringLiteral("reset"); }
    bool loadPage(const QString &path, int pageIndex, bool isBackCover) override
    {
        calls << QStringLiteral("load %1 %2%3").arg(QFileInfo(path).fileName()).arg(pageIndex).arg(isBackCover ? " back" : "");
        return true;
    }
    void pageNumberChanged(int pageIndex) override { calls << QStringLiteral("number %1").arg(pageIndex); }
    void beep() override { calls << QStringLiteral("beep"); }
};

// A failed open is ignored, so a file that was not written only shows up in the checks that read
// it.
void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

} // namespace

class TestPageNavigator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void refusesPagesOutsideTheAlbum();
    void backCoverShowsCoverFileWithoutObjects();
    void backAlternatesBetweenTwoPages();
    void missingPageFileOffersBackup_data();
    void missingPageFileOffersBackup();
    void busyNavigatorRefuses();

private:
    // A new temporary directory is made in init, so a page file removed by one test is present
    // again in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageService m_messages;
    AlbumDocument m_album;
    FakeHost m_host;
    std::unique_ptr<PageNavigator> m_nav;
};

void TestPageNavigator::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    write(m_dir->filePath("T.alp"), "[General]\r\nAlbumVersion=50\r\nAlbumHasBackCover=True\r\n");
    // The index names three pages by paths on another drive; only the file names count here, as
    // the page files are written beside the album and deleting one there makes the page missing.
    write(m_dir->filePath("Tpidx.dat"), "Cover {C:\\a\\T0000.pag}\r\nRome {C:\\a\\T0001.pag}\r\n>x {C:\\a\\T0002.pag}\r\n");
    for (const char *p : {"T0000.pag", "T0001.pag", "T0002.pag"})
        write(m_dir->filePath(p), "[PageInfo]\r\nItems=0\r\n");
    m_messages.clear();
    m_album = AlbumDocument();
    QCOMPARE(m_album.openAlbum(m_dir->filePath("T.alp"), false, {}, m_messages), AlbumDocument::OpenResult::Opened);
    m_host.calls.clear();
    m_nav = std::make_unique<PageNavigator>(m_album, m_host, m_messages);
}

void TestPageNavigator::refusesPagesOutsideTheAlbum()
{
    // Valid indices are 0 to 3, with 3 the back cover; 4 and -1 are refused with a message and a
    // beep, and nothing is loaded.
    QVERIFY(!m_nav->openPage(4, true, true));
    QCOMPARE(m_messages.texts().last(), QStringLiteral("You are already at the last page of the album."));
    QVERIFY(!m_nav->openPage(-1, true, true));
    QCOMPARE(m_messages.texts().last(), QStringLiteral("You are already at the first page!"));
    QCOMPARE(m_host.calls, (QStringList{"beep", "beep"}));
    QCOMPARE(m_nav->pageOfCode(PageCode::Previous), -1); // on the cover: nothing to open
}

void TestPageNavigator::backCoverShowsCoverFileWithoutObjects()
{
    QCOMPARE(m_nav->pageOfCode(PageCode::EndOfAlbum), 3);
    QVERIFY(m_nav->openPendingPage(3));
    // The back cover reuses the cover's file T0000.pag with index 3 and the back flag; the page is
    // reset before loading and the number is reported last.
    QCOMPARE(m_host.calls, (QStringList{"reset", "load T0000.pag 3 back", "number 3"}));
}

void TestPageNavigator::backAlternatesBetweenTwoPages()
{
    m_nav->openPendingPage(2);
    // Back from page 2 returns to the cover, and Back again returns to 2, so each open through the
    // Back code swaps the current and back pages.
    m_nav->openPendingPage(m_nav->pageOfCode(PageCode::Back));
    QCOMPARE(m_nav->currentPage(), 0);
    m_nav->openPendingPage(m_nav->pageOfCode(PageCode::Back));
    QCOMPARE(m_nav->currentPage(), 2);
    m_nav->openPage(1, true, true); // a direct open leaves the back page alone
    QCOMPARE(m_nav->backPage(), 0);
}

void TestPageNavigator::missingPageFileOffersBackup_data()
{
    QTest::addColumn<bool>("backup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("restored");
    // With a backup, Yes brings T0002.pag back from T0002.~pa and No opens page 2 without
    // restoring it; without one, Ok opens it; each of these marks the page modified, while Cancel
    // leaves the cover current and unmodified.
    QTest::newRow("backup yes") << true << int(MessageAnswer::Yes) << true << 2 << true << true;
    QTest::newRow("backup no") << true << int(MessageAnswer::No) << true << 2 << true << false;
    QTest::newRow("backup cancel") << true << int(MessageAnswer::Cancel) << false << 0 << false << false;
    QTest::newRow("no backup ok") << false << int(MessageAnswer::Ok) << true << 2 << true << false;
    QTest::newRow("no backup cancel") << false << int(MessageAnswer::Cancel) << false << 0 << false << false;
}

void TestPageNavigator::missingPageFileOffersBackup()
{
    QFETCH(bool, backup);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(int, pageAfter);
    QFETCH(bool, modified);
    QFETCH(bool, restored);
    QVERIFY(QFile::remove(m_dir->filePath("T0002.pag")));
    if (backup)
        write(m_dir->filePath("T0002.~pa"), "[PageInfo]\r\nItems=0\r\n");
    // The recording service hands back this answer to the next question it is asked.
    m_messages.queueAnswer(MessageAnswer(answer));
    QCOMPARE(m_nav->openPage(2, true, true), result);
    QCOMPARE(m_nav->currentPage(), pageAfter);
    QCOMPARE(m_nav->pageModified(), modified);
    QCOMPARE(QFile::exists(m_dir->filePath("T0002.pag")), restored);
    // The same missing-file message opens the text in every row; only what follows it may differ.
    QVERIFY(m_messages.texts().last().startsWith(QStringLiteral("The page definition file, T0002.pag, cannot be located!")));
}

void TestPageNavigator::busyNavigatorRefuses()
{
    m_nav->setBusy(true);
    // A busy navigator refuses before touching the host, so unlike an out-of-range page there is
    // not even a beep.
    QVERIFY(!m_nav->openPage(1, true, true));
    QCOMPARE(m_messages.texts().last(), QStringLiteral("Unable to open page as an action is in progress!"));
    QVERIFY(m_host.calls.isEmpty());
}

QTEST_GUILESS_MAIN(TestPageNavigator)
#include "tst_pagenavigator.moc"
