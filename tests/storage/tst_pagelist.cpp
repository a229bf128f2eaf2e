// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "storage/pagelist.h"

// Each page line holds a title, then the page file path between braces. The tests call setLines
// first, then query names, chapters, paths and counts by line index.
class TestPageList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titlesGiveNamesAndChapters_data();
    void titlesGiveNamesAndChapters();
    void filePathIsBetweenBraces_data();
    void filePathIsBetweenBraces();
    void relocatesIntoMovedProjectFolder();
    void backCoverCountsOnlyWhenAsked();
    void displayNamesIndentAndNumber_data();
    void displayNamesIndentAndNumber();
};

void TestPageList::titlesGiveNamesAndChapters_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chapter");
    // "[Album Page]" is the title given to a new page. It yields an empty name and does not start
    // a chapter.
    QTest::newRow("new page") << 2 << "[Album Page]                    {C:\\a\\p.pag}" << "" << false;
    // A plain title starts a chapter and is the page's name. A leading ">" marks a page inside a
    // chapter, and its name is the text after the ">".
    QTest::newRow("chapter title") << 2 << "Rome  {C:\\a\\p.pag}" << "Rome" << true;
    QTest::newRow("named page") << 2 << ">Forum  {C:\\a\\p.pag}" << "Forum" << false;
    QTest::newRow("lone >") << 2 << ">  {p.pag}" << "" << false;
    // An empty title at a non-cover index gives no name and no chapter.
    QTest::newRow("empty title") << 3 << "{p.pag}" << "" << false;
    // Index 0 is the cover, which starts a chapter even when its title is blank.
    QTest::newRow("cover always chapter") << 0 << "  {p.pag}" << "" << true;
    // Any bracketed title, not only "[Album Page]", gives an empty name.
    QTest::newRow("bracketed text") << 2 << "[draft]  {p.pag}" << "" << false;
}

void TestPageList::titlesGiveNamesAndChapters()
{
    QFETCH(int, index);
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(bool, chapter);
    PageList list;
    // Every line before the row's index is filled with a filler line, so the tested line sits at
    // `index`.
    QStringList lines(index + 1, QStringLiteral("x {x.pag}"));
    lines[index] = line;
    list.setLines(lines);
    QCOMPARE(list.pageName(index), name);
    QCOMPARE(list.startsChapter(index), chapter);
}

void TestPageList::filePathIsBetweenBraces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("path");
    QTest::newRow("braced") << "Rome   {C:\\Albums\\Rome0001.pag}" << "C:\\Albums\\Rome0001.pag";
    QTest::newRow("no braces") << "C:\\Albums\\Rome0001.pag" << "C:\\Albums\\Rome0001.pag";
    // The path ends at the first closing brace. Any text after it is ignored.
    QTest::newRow("first closing brace") << "t {a.pag} {b.pag}" << "a.pag";
}

void TestPageList::filePathIsBetweenBraces()
{
    QFETCH(QString, line);
    QFETCH(QString, path);
    PageList list;
    list.setLines({line});
    // With relocation off, the stored path is returned as written. An index past the last line
    // gives an empty string.
    QCOMPARE(list.albumPageFileName(0, false, QString()), path);
    QCOMPARE(list.albumPageFileName(1, false, QString()), QString());
}

void TestPageList::relocatesIntoMovedProjectFolder()
{
    QTemporaryDir dir;
    QFile page(dir.filePath("Trip0001.PAG"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    PageList list;
    list.setLines({"Cover {D:\\Old\\Trip0000.pag}", "[Album Page] {D:\\Old\\Trip0001.pag}"});
    // With relocation on, the file name from the stored Windows path is looked up in the given
    // folder. The match ignores case, so Trip0001.pag finds the file written as Trip0001.PAG.
    QCOMPARE(list.albumPageFileName(1, true, dir.path() + '/'), page.fileName());
    // Missing: the place it would have in the project folder.
    QCOMPARE(list.albumPageFileName(0, true, dir.path() + '/'), dir.filePath("Trip0000.pag"));
}

void TestPageList::backCoverCountsOnlyWhenAsked()
{
    PageList list;
    list.setLines({"a", "b", "c"});
    // There are three lines. The back cover adds a fourth page only when both flags are true;
    // either flag false gives 3.
    QCOMPARE(list.albumPageCount(true, true), 4);
    QCOMPARE(list.albumPageCount(false, true), 3);
    QCOMPARE(list.albumPageCount(true, false), 3);
    // Index 3 is one past the last line, which is the back cover when the flag is set.
    QCOMPARE(list.defaultPageName(3, true), QStringLiteral("Back Cover"));
    QCOMPARE(list.defaultPageName(0, false), QStringLiteral("[Cover Page]"));
}

void TestPageList::displayNamesIndentAndNumber_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("indent");
    QTest::addColumn<QString>("expected");
    // The marker set before page names is the middle dot, U+00B7.
    const QString dot = QString(QChar(0xB7));
    QTest::newRow("cover") << 0 << true << true << "Cover Page";
    // Chapters are numbered in order from 1, with the cover not counted, so Rome is chapter 1.
    QTest::newRow("chapter numbered") << 1 << true << true << "1.  Rome";
    QTest::newRow("chapter plain") << 1 << false << false << "Rome";
    QTest::newRow("page indented") << 2 << false << true << "   " + dot + " Forum";
    // Numbering widens the indent of pages inside a chapter from three blanks to six.
    QTest::newRow("page indented numbered") << 2 << true << true << "      " + dot + " Forum";
    // "[Album Page]" gives no name of its own, so the display falls back to the default name built
    // from its index, "Page 3".
    QTest::newRow("default name") << 3 << false << false << "Page 3";
}

void TestPageList::displayNamesIndentAndNumber()
{
    QFETCH(int, index);
    QFETCH(bool, number);
    QFETCH(bool, indent);
    QFETCH(QString, expected);
    PageList list;
    list.setLines({"{c.pag}", "Rome {r.pag}", ">Forum {f.pag}", "[Album Page] {p.pag}"});
    QCOMPARE(list.displayName(index, number, indent), expected);
}

QTEST_GUILESS_MAIN(TestPageList)
#include "tst_pagelist.moc"
