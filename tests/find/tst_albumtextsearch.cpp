// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "../support/findalbum.h"
#include "base/messageservice.h"
#include "find/albumtextsearch.h"
#include "find/findhit.h"
#include "find/textsearchrunner.h"
#include "storage/albumdocument.h"

// Each private slot is one QTest case. initTestCase opens the album that FindAlbum writes, once
// for the whole run, and every later case shares m_document and m_search. Cases whose names end in
// _data feed rows to the case of the same name.
class TestAlbumTextSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void hitsPerFieldAndPage_data();
    void hitsPerFieldAndPage();
    void hitsCarryPageNameAndWordsAround();
    void pagesThatCannotBeReadAreSkipped();
    void snippet_data();
    void snippet();
    void entryKeys_data();
    void entryKeys();
    void runnerStreamsHitsAndProgress();
    void runnerCancelsAtOnce();
    void cancelFromAHitSlotDropsTheRest();
    void newSearchReplacesTheRunningOne();

private:
    /** An album of @p pages copies of the fixture's first page. */
    AlbumTextSearch longAlbum(int pages);
    // Turns hits into "page field kind/tag #item" strings, so that a data row can compare a whole
    // ordered list of hits at once.
    static QStringList describe(const QList<FindHit> &hits);
    // Searches every page in order and collects the hits. When unreadable is given, the indices of
    // pages whose outcome is Unreadable are appended to it.
    QList<FindHit> searchAll(const QString &text, bool matchCase, QList<int> *unreadable = nullptr);

    // Keeps the album's files on disk for as long as the test object lives, because m_document
    // reads pages from them during every case.
    QTemporaryDir m_dir;
    AlbumDocument m_document;
    AlbumTextSearch m_search;
};

void TestAlbumTextSearch::initTestCase()
{
    // Checks that the temporary folder was created before the album is written into it.
    QVERIFY(m_dir.isValid());
    const QString album = FindAlbum::write(m_dir.path());
    QVERIFY(!album.isEmpty());
    RecordingMessageService messages;
    QCOMPARE(m_document.openAlbum(album, false, {}, messages), AlbumDocument::OpenResult::Opened);
    // Built only after the album is open, so that the search reflects the document's page list.
    m_search = AlbumTextSearch::forDocument(m_document);
    QCOMPARE(m_search.pageCount(), 8); // the back cover is not searched on its own
}

QStringList TestAlbumTextSearch::describe(const QList<FindHit> &hits)
{
    QStringList out;
    // The kind is printed as its integer. For example, "1 richText 5/4 #4" reads as page 1, field
    // richText, kind 5, tag 4, item 4.
    for (const FindHit &h : hits)
        out << QStringLiteral("%1 %2 %3/%4 #%5").arg(h.pageIndex).arg(FindHit::fieldName(h.field)).arg(int(h.kind))
                   .arg(h.tag).arg(h.item);
    return out;
}

QList<FindHit> TestAlbumTextSearch::searchAll(const QString &text, bool matchCase, QList<int> *unreadable)
{
    QList<FindHit> hits;
    for (int page = 0; page < m_search.pageCount(); ++page) {
        // The lambda appends hits in the order searchPage reports them, and pages are walked from
        // 0 upward, so the list comes out in page order.
        const auto outcome = m_search.searchPage(page, text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                                 [&](const FindHit &hit) { hits.append(hit); });
        // Only Unreadable pages are recorded. A Missing page yields neither hits nor an entry
        // here.
        if (unreadable && outcome == AlbumTextSearch::PageOutcome::Unreadable)
            unreadable->append(page);
    }
    return hits;
}

void TestAlbumTextSearch::hitsPerFieldAndPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("expected"); // "page field kind/tag #item"

    // One hit per text however often it occurs; the folder part of a picture's
    // name is not searched; sections past the item count are not read.
    QTest::newRow("rose") << "rose" << false
                          << QStringList{"0 caption 3/1 #1", "0 fileName 1/2 #2", "1 title 0/0 #0", "1 caption 4/1 #1",
                                         "1 caption 2/2 #2", "1 richText 5/4 #4", "1 fileName 8/5 #5",
                                         "5 richText 5/4 #4", "7 caption 3/3 #3"};
    // Matching case drops three of the nine hits: the page 1 title, the page 1 caption with tag 1
    // and the page 5 rich text. That leaves six, the same count the dialog test expects.
    QTest::newRow("rose, match case") << "rose" << true
                                      << QStringList{"0 caption 3/1 #1", "0 fileName 1/2 #2", "1 caption 2/2 #2",
                                                     "1 richText 5/4 #4", "1 fileName 8/5 #5", "7 caption 3/3 #3"};
    // The page 1 title holds the word in upper case, so it is found only when the search text has
    // that case too.
    QTest::newRow("ROSE, match case") << "ROSE" << true << QStringList{"1 title 0/0 #0"};
    // Windows-1252 page text; a section without a kind is searched by its file name.
    QTest::newRow("accented") << QString::fromUtf8("été") << false
                              << QStringList{"4 caption 3/1 #1", "4 fileName 0/0 #2"};
    // Of the two case-insensitive hits on page 4, only the file name has the letters in the case
    // of the search text.
    QTest::newRow("accented, match case") << QString::fromUtf8("été") << true << QStringList{"4 fileName 0/0 #2"};
    // The caption is found without case matching but not with it, so the hit depends on case
    // folding, including the final letter form.
    QTest::newRow("greek, final sigma") << QString::fromUtf8("ρόδος") << false << QStringList{"5 caption 3/1 #1"};
    QTest::newRow("greek, match case") << QString::fromUtf8("ρόδος") << true << QStringList{};
    // The label is upper case; the rich text is code page 1251 RTF.
    QTest::newRow("cyrillic") << QString::fromUtf8("роза") << false
                              << QStringList{"5 caption 3/2 #2", "5 richText 5/3 #3"};
    QTest::newRow("cyrillic, match case") << QString::fromUtf8("роза") << true << QStringList{"5 richText 5/3 #3"};
    // The search text holds a sharp s and matches the page 5 rich text without case matching.
    QTest::newRow("sharp s") << QString::fromUtf8("straße der") << false << QStringList{"5 richText 5/4 #4"};
    // Letters beyond the first plane fold as surrogate pairs.
    QTest::newRow("deseret") << QString::fromUtf8("\xF0\x90\x90\xA8\xF0\x90\x90\xA9") << false
                             << QStringList{"0 caption 3/4 #4"};
    // With case matched, the single character finds nothing on any page, so the page 0 hit above
    // comes from folding.
    QTest::newRow("deseret, match case") << QString::fromUtf8("\xF0\x90\x90\xA8") << true << QStringList{};
    QTest::newRow("page title only") << "garden" << false << QStringList{"0 title 0/0 #0"};
    // No page yields a title hit for this text.
    QTest::newRow("default name is no title") << "Album Page" << false << QStringList{};
    QTest::newRow("a missing key is no ERR") << "ERR" << false << QStringList{};
    QTest::newRow("nothing") << "zzqx" << false << QStringList{};
}

void TestAlbumTextSearch::hitsPerFieldAndPage()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, expected);
    // QCOMPARE on the lists checks the count, the order and every field, not just whether hits
    // were found.
    QCOMPARE(describe(searchAll(text, matchCase)), expected);
}

void TestAlbumTextSearch::hitsCarryPageNameAndWordsAround()
{
    // With case matched, index 0 is the page 0 caption, 1 the page 0 file name, 2 the page 1
    // caption, 3 the page 1 rich text and 5 the page 7 caption.
    const QList<FindHit> hits = searchAll(QStringLiteral("rose"), true);
    QCOMPARE(hits.at(0).pageName, QStringLiteral("Garden Album"));
    QCOMPARE(hits.at(0).context, QStringLiteral("a rose, a rose, a rose"));
    // The context of a file name hit is the name alone, without the folder.
    QCOMPARE(hits.at(1).context, QStringLiteral("rose-bush.jpg"));
    QCOMPARE(hits.at(2).pageName, QStringLiteral("ROSE Walk"));
    // "rose" at character 100 of 300 characters of rich text.
    const QString story = QString::fromLatin1(FindAlbum::longText(300, 100));
    // Worked numbers: the hit starts at 99 and is 4 long. The 52 characters taken from 75 end at
    // 127, which is 24 characters before the hit and 24 after it, and ".." marks both cuts.
    QCOMPARE(hits.at(3).context, QLatin1String("..") + story.mid(75, 52) + QLatin1String(".."));
    // entry() prefixes "Page N: " and appends the page index in braces, so this page 1 hit ends in
    // "{1}".
    QCOMPARE(hits.at(3).entry(), QLatin1String("Page 1: ") + hits.at(3).context + QLatin1String("{1}"));
    QCOMPARE(hits.at(5).pageName, QStringLiteral("After"));
    const QList<FindHit> cyrillic = searchAll(QString::fromUtf8("роза"), true);
    QCOMPARE(cyrillic.at(0).context, QString::fromUtf8("красная роза"));
}

void TestAlbumTextSearch::pagesThatCannotBeReadAreSkipped()
{
    QList<int> unreadable;
    const QList<FindHit> hits = searchAll(QStringLiteral("rose"), false, &unreadable);
    // The folder in place of page 3 is unreadable; the corrupt page 2 reads as
    // a page without objects, the missing page 6 is passed over without a
    // word, and the pages after them are still searched.
    QCOMPARE(unreadable, QList<int>{3});
    // The last hit comes from page 7, so the search went on past unreadable page 3 and missing
    // page 6.
    QCOMPARE(hits.last().pageIndex, 7);
    // Missing is reported apart from Unreadable. The callback ignores hits because only the
    // outcome is checked.
    QCOMPARE(m_search.searchPage(6, QStringLiteral("rose"), Qt::CaseInsensitive, [](const FindHit &) {}),
             AlbumTextSearch::PageOutcome::Missing);
    QCOMPARE(m_search.searchPage(2, QStringLiteral("rose"), Qt::CaseInsensitive, [](const FindHit &) {}),
             AlbumTextSearch::PageOutcome::Searched);
}

void TestAlbumTextSearch::snippet_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    const QString text300 = QString::fromLatin1(FindAlbum::longText(300, 100));
    QTest::newRow("short value whole") << "a rose in the garden" << 2 << 4 << "a rose in the garden";
    // Even at 49 characters the value is returned whole, with no cut and no "..".
    QTest::newRow("49 characters whole") << QString(49, u'x') << 40 << 1 << QString(49, u'x');
    // Position 99 with length 4 keeps 24 characters on each side: 75 to 127, i.e. mid(75, 52).
    QTest::newRow("hit at 100 of 300") << text300 << 99 << 4
                                       << QLatin1String("..") + text300.mid(75, 52) + QLatin1String("..");
    // The hit at 9 leaves no room for a full left side, so the snippet starts at 0 without a
    // leading "..". It keeps 54 characters instead of 52 and has ".." only after.
    QTest::newRow("hit near the start keeps the start") << text300 << 9 << 4 << text300.left(54) + QLatin1String("..");
    // Near the end, mid(266) keeps 24 characters before the hit at 290, the 4 of the hit and the
    // last 6 characters, with no trailing "..".
    QTest::newRow("hit near the end") << text300 << 290 << 4 << QLatin1String("..") + text300.mid(266);
    // The 24 characters before the hit at 40 are all blanks. They are trimmed away, so the snippet
    // begins with the hit and carries 48 'b's after it.
    QTest::newRow("blanks at the cuts are trimmed")
        << QString(10, u'a') + QString(30, u' ') + QStringLiteral("rose") + QString(60, u'b') << 40 << 4
        << QLatin1String("..") + QStringLiteral("rose") + QString(48, u'b') + QLatin1String("..");
}

void TestAlbumTextSearch::snippet()
{
    QFETCH(QString, value);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(AlbumTextSearch::snippet(value, position, length), expected);
}

void TestAlbumTextSearch::entryKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page"); // -1: no page
    QTest::addColumn<QString>("shown");
    // The page key is the number in braces at the very end. The display text is the entry with
    // that key removed.
    QTest::newRow("plain") << "Page 3: a rose{3}" << 3 << "Page 3: a rose";
    // Braces inside the found text are left alone. Only the trailing key counts.
    QTest::newRow("brace in the found text") << "Page 12: {rose} in braces{12}" << 12 << "Page 12: {rose} in braces";
    QTest::newRow("no key") << "Page 3: a rose" << -1 << "Page 3: a rose";
    // A key that is not a number, or is negative, gives no page, but the display text still drops
    // the braced part.
    QTest::newRow("key not a number") << "Page 3: a rose{x}" << -1 << "Page 3: a rose";
    QTest::newRow("negative key") << "Page 3: a rose{-4}" << -1 << "Page 3: a rose";
}

void TestAlbumTextSearch::entryKeys()
{
    QFETCH(QString, entry);
    QFETCH(int, page);
    QFETCH(QString, shown);
    // value_or(-1) turns an entry without a page into -1, to match the page column.
    QCOMPARE(FindHit::entryPage(entry).value_or(-1), page);
    QCOMPARE(FindHit::entryDisplayText(entry), shown);
}

AlbumTextSearch TestAlbumTextSearch::longAlbum(int pages)
{
    QStringList lines;
    for (int i = 0; i < pages; ++i)
        lines << QStringLiteral("Page %1   {C:\\Albums\\Garden0000.pag}").arg(i);
    PageList list;
    list.setLines(lines);
    // Page files are resolved with the open document's resolver and project folder, just as in
    // forDocument.
    return AlbumTextSearch(list, m_document.resolver(), m_document.record().projectFolder);
}

void TestAlbumTextSearch::runnerStreamsHitsAndProgress()
{
    TextSearchRunner runner;
    runner.setSearch(m_search);
    QSignalSpy hits(&runner, &TextSearchRunner::hitFound);
    QSignalSpy progress(&runner, &TextSearchRunner::progressChanged);
    QSignalSpy unreadable(&runner, &TextSearchRunner::pageUnreadable);
    QSignalSpy finished(&runner, &TextSearchRunner::finished);
    // An empty search text is refused, and nothing starts.
    QVERIFY(!runner.start(QString(), false));
    QVERIFY(runner.start(QStringLiteral("rose"), false));
    QVERIFY(runner.isRunning());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    // finished carries the hit count and a cancelled flag: 9 hits, not cancelled.
    QCOMPARE(finished.at(0).at(0).toInt(), 9);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(hits.count(), 9);
    QCOMPARE(hits.at(0).at(0).value<FindHit>().pageIndex, 0);
    QCOMPARE(hits.last().at(0).value<FindHit>().pageIndex, 7);
    QCOMPARE(unreadable.count(), 1);
    QCOMPARE(unreadable.at(0).at(0).toInt(), 3);
    // One progress signal per searched page, so there are 8, and the last one reports 8 of 8.
    QCOMPARE(progress.count(), 8);
    QCOMPARE(progress.last().at(0).toInt(), 8);
    QCOMPARE(progress.last().at(1).toInt(), 8);
    QVERIFY(!runner.isRunning());
    // Waits for the worker thread to end before the runner goes out of scope.
    QVERIFY(runner.waitForThreads(10000));
}

void TestAlbumTextSearch::runnerCancelsAtOnce()
{
    TextSearchRunner runner;
    runner.setSearch(longAlbum(20000));
    QSignalSpy hits(&runner, &TextSearchRunner::hitFound);
    QSignalSpy finished(&runner, &TextSearchRunner::finished);
    QVERIFY(runner.start(QStringLiteral("rose"), false));
    // Waits until hits arrive so that cancel() meets a search that is still running.
    QTRY_VERIFY_WITH_TIMEOUT(hits.count() > 0, 10000);
    runner.cancel();
    // Cancelling answers at once, before the thread has even stopped.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QVERIFY(!runner.isRunning());
    const qsizetype seen = hits.count();
    QVERIFY(runner.waitForThreads(5000));
    QCoreApplication::processEvents();
    QCOMPARE(hits.count(), seen); // nothing after the cancel
    QCOMPARE(finished.count(), 1);
    // Each copy of page 0 yields two case-insensitive hits, so 40000 would be the full run. Fewer
    // shows the search stopped early.
    QVERIFY(seen < 40000);
}

void TestAlbumTextSearch::cancelFromAHitSlotDropsTheRest()
{
    TextSearchRunner runner;
    runner.setSearch(m_search);
    int delivered = 0;
    // The slot cancels on the very first hit it gets. The runner is the slot's context object, so
    // the connection ends with it.
    connect(&runner, &TextSearchRunner::hitFound, &runner, [&] {
        ++delivered;
        runner.cancel();
    });
    QSignalSpy finished(&runner, &TextSearchRunner::finished);
    QVERIFY(runner.start(QStringLiteral("rose"), false));
    QVERIFY(finished.wait(10000));
    QVERIFY(runner.waitForThreads(5000));
    QCoreApplication::processEvents();
    // Page 0 has two hits, delivered together; the second is dropped.
    QCOMPARE(delivered, 1);
    QCOMPARE(finished.count(), 1);
}

void TestAlbumTextSearch::newSearchReplacesTheRunningOne()
{
    TextSearchRunner runner;
    runner.setSearch(longAlbum(20000));
    QSignalSpy finished(&runner, &TextSearchRunner::finished);
    QVERIFY(runner.start(QStringLiteral("rose"), false));
    runner.setSearch(m_search);
    QSignalSpy hits(&runner, &TextSearchRunner::hitFound);
    QVERIFY(runner.start(QStringLiteral("roza"), false)); // the first one ends as cancelled
    // Starting again finishes the first search as cancelled within start(), before the second
    // search has produced anything.
    QCOMPARE(finished.count(), 1);
    QVERIFY(finished.at(0).at(1).toBool());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 2);
    // The second search reports 0 hits.
    QCOMPARE(finished.at(1).at(0).toInt(), 0);
    QCOMPARE(hits.count(), 0); // nothing of the first search leaks into the second
    QVERIFY(runner.waitForThreads(10000));
}

QTEST_MAIN(TestAlbumTextSearch)
#include "tst_albumtextsearch.moc"
