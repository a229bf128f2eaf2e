// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "navigation/pagecodes.h"
#include "navigation/pagenumbertext.h"
#include "storage/pagelist.h"

// Checks the pure helpers that turn navigation codes, typed page-number text and captions into
// values, each through data rows or direct comparisons, without any window.
class TestPageCodes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codesResolveToPages_data();
    void codesResolveToPages();
    void pageNumberBoxAcceptsLooseText_data();
    void pageNumberBoxAcceptsLooseText();
    void captionAndStatusTexts();
};

namespace {

// 0 cover, 1 chapter, 2-3 pages, 4 chapter, 5 page; 6 is the back cover when present.
PageList sampleList()
{
    PageList list;
    // Each line pairs a page title with its page file in braces; a leading > and the bracketed
    // title are the two forms the comment above counts as plain pages.
    list.setLines({"Cover {c.pag}", "Rome {r.pag}", ">Forum {f.pag}", "[Album Page] {p.pag}", "Venice {v.pag}",
                   "[Album Page] {q.pag}"});
    return list;
}

} // namespace

void TestPageCodes::codesResolveToPages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("backCover");
    QTest::addColumn<int>("expected");
    // Codes that are not special values act as plain indices: 0 yields the cover whatever the
    // current page, and the last row gives 2 while on page 5.
    QTest::newRow("cover") << 0 << 3 << 0 << false << 0;
    QTest::newRow("next") << int(PageCode::Next) << 3 << 0 << false << 4;
    // -1 is the answer for no page to open, here because nothing precedes the cover.
    QTest::newRow("previous of cover") << int(PageCode::Previous) << 0 << 0 << false << -1;
    QTest::newRow("back") << int(PageCode::Back) << 3 << 5 << false << 5;
    QTest::newRow("chapter start inside chapter") << int(PageCode::ChapterStart) << 3 << 0 << false << 1;
    // On page 4, itself a chapter start, the code goes to the earlier chapter at 1 instead of
    // staying put; on the cover it stays at 0.
    QTest::newRow("chapter start on chapter page") << int(PageCode::ChapterStart) << 4 << 0 << false << 1;
    QTest::newRow("chapter start on cover") << int(PageCode::ChapterStart) << 0 << 0 << false << 0;
    QTest::newRow("next chapter") << int(PageCode::NextChapter) << 1 << 0 << false << 4;
    // With no chapter after page 4, the last album page 5 is chosen, not the back cover at 6, even
    // when a back cover exists.
    QTest::newRow("next chapter after last") << int(PageCode::NextChapter) << 4 << 0 << true << 5;
    // The end is the last list index, 5, or one past it, 6, when the back cover is counted.
    QTest::newRow("end without back cover") << int(PageCode::EndOfAlbum) << 1 << 0 << false << 5;
    QTest::newRow("end with back cover") << int(PageCode::EndOfAlbum) << 1 << 0 << true << 6;
    QTest::newRow("plain index") << 2 << 5 << 0 << false << 2;
}

void TestPageCodes::codesResolveToPages()
{
    QFETCH(int, code);
    QFETCH(int, current);
    QFETCH(int, back);
    QFETCH(bool, backCover);
    QFETCH(int, expected);
    QCOMPARE(resolvePageCode(code, NavigationPosition{current, back}, sampleList(), backCover), expected);
}

void TestPageCodes::pageNumberBoxAcceptsLooseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("page 3") << "page 3" << 3;
    QTest::newRow("Page3") << "Page3" << 3;
    QTest::newRow("blanks") << " 3 " << 3;
    QTest::newRow("cover") << "cover" << 0;
    QTest::newRow("letters") << "abc" << int(PageNumberText::Invalid);
    QTest::newRow("negative") << "-2" << -2;
}

void TestPageCodes::pageNumberBoxAcceptsLooseText()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(PageNumberText::parseBoxText(text), expected);
}

void TestPageCodes::captionAndStatusTexts()
{
    QCOMPARE(PageNumberText::boxText(0), QStringLiteral("Cover"));
    QCOMPARE(PageNumberText::boxText(7), QStringLiteral("Page 7"));
    QCOMPARE(PageNumberText::caption("Mavo Album - ", "/x/Trip.alp", "Rome"), QStringLiteral("Mavo Album - Trip, Rome"));
    QCOMPARE(PageNumberText::status("Page 2", 14, "Forum"), QStringLiteral(" Page 2 of 14: \"Forum\""));
    QCOMPARE(PageNumberText::status("Page 3", 14, QString()), QStringLiteral(" Page 3 of 14"));
}

QTEST_GUILESS_MAIN(TestPageCodes)
#include "tst_pagecodes.moc"
