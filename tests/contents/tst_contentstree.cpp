// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QTest>

#include "contents/albuminfotext.h"
#include "page/objects/contents/contentslisting.h"
#include "contents/contentsmodel.h"
#include "contents/contentsroles.h"
#include "contents/contentstree.h"
#include "storage/albumrecord.h"
#include "storage/pagelist.h"

namespace {

/** A page list of the given stored titles, each with a page file. */
PageList pageList(const QStringList &titles)
{
    // Page files here carry a full Windows-style path, for example "{C:\Albums\Trip\Trip0000.pag}"
    // for index 0. Only the titles matter to the tree.
    QStringList lines;
    for (int i = 0; i < titles.size(); ++i)
        lines << titles.at(i) + QStringLiteral("                    {C:\\Albums\\Trip\\Trip%1.pag}").arg(i, 4, 10, QChar(u'0'));
    PageList pages;
    pages.setLines(lines);
    return pages;
}

/** The tree written as "Chapter(page, page) Chapter()" for readable comparisons. */
QString outline(const ContentsTree &tree)
{
    // For example, the Trip titles give "Trip(Page 1, Forum) Rome(Page 4)". An empty tree gives an
    // empty string, since joining no chapters yields nothing.
    QStringList chapters;
    for (const ContentsTree::Chapter &chapter : tree.chapters()) {
        QStringList pages;
        for (const ContentsTree::Node &page : chapter.pages)
            pages << page.title;
        chapters << chapter.start.title + u'(' + pages.join(QStringLiteral(", ")) + u')';
    }
    return chapters.join(u' ');
}

} // namespace

// Covers ContentsTree building, positions and size limits; ContentsModel; ContentsListing entries
// and stored item strings; and the AlbumInfoText helpers. None of these need widgets.
class TestContentsTree : public QObject
{
    Q_OBJECT

private slots:
    void tree_data();
    void tree();
    void positionsFollowReadingOrder();
    void sizeLimits_data();
    void sizeLimits();
    void model();

    void listing_data();
    void listing();
    void listingItems_data();
    void listingItems();

    void currentPageText_data();
    void currentPageText();
    void webAddress_data();
    void webAddress();
    void commaText_data();
    void commaText();
    void securitySettings();
};

// The rows set these rules. The first page always starts a chapter, even when titled like a plain
// page. A title beginning with "[" or ">" is a page under the current chapter. Arrowed titles lose
// the arrow. Bracketed, empty or lone-arrow titles of pages show "Page N", N being the page index.
// An empty cover shows "Cover Page".
void TestContentsTree::tree_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty list") << QStringList() << "";
    QTest::newRow("cover alone") << QStringList{"My Trip"} << "My Trip()";
    QTest::newRow("untitled cover is a chapter") << QStringList{"", "Rome"} << "Cover Page() Rome()";
    QTest::newRow("pages before the first chapter go under the cover")
        << QStringList{"Trip", "[Album Page]", ">Forum", "Rome", "[Album Page]"}
        << "Trip(Page 1, Forum) Rome(Page 4)";
    QTest::newRow("bracketed and arrowed titles are no chapters")
        << QStringList{"Trip", "[Notes]", ">Colosseum", "Venice", ">Canal", "[x"}
        << "Trip(Page 1, Colosseum) Venice(Canal, Page 5)";
    QTest::newRow("a lone bracket or arrow shows the default name")
        << QStringList{"Trip", ">", "[Album Page]", ""} << "Trip(Page 1, Page 2, Page 3)";
    QTest::newRow("cover titled like a plain page still starts the tree")
        << QStringList{">Intro", "[Album Page]", "Chapter"} << "Intro(Page 1) Chapter()";
    QTest::newRow("every page a chapter") << QStringList{"A", "B", "C"} << "A() B() C()";
    QTest::newRow("odd characters stay as they are")
        << QStringList{"Ünïcødé 𐐀", "Tab\there", ">ÉTÉ"} << "Ünïcødé 𐐀() Tab\there(ÉTÉ)";
}

void TestContentsTree::tree()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, expected);
    const ContentsTree tree = ContentsTree::fromPageList(pageList(titles));
    QCOMPARE(outline(tree), expected);
    // Every title, the cover included, becomes exactly one node, so nothing is dropped or added.
    QCOMPARE(tree.nodeCount(), titles.size());
}

void TestContentsTree::positionsFollowReadingOrder()
{
    const ContentsTree tree = ContentsTree::fromPageList(
        pageList({"Trip", "[Album Page]", ">Forum", "Rome", "[Album Page]", "Venice"}));
    // A Position is a chapter index and a slot within that chapter, where -1 means the chapter's
    // own start page. For example, page 4 is the first plain page under Rome, giving {1, 0}.
    const QVector<ContentsTree::Position> expected{{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {2, -1}};
    for (int page = 0; page < expected.size(); ++page) {
        QCOMPARE(tree.position(page), expected.at(page));
        QCOMPARE(tree.pageAt(expected.at(page)), page);
    }
    QVERIFY(!tree.position(-1).isValid());
    QVERIFY(!tree.position(6).isValid()); // the back cover is never listed
    // Rome has one page, so slot 5 holds nothing. There is no chapter 7, so both give -1.
    QCOMPARE(tree.pageAt({1, 5}), -1);
    QCOMPARE(tree.pageAt({7, -1}), -1);
}

// The limits sit at node counts: trees expand fully up to 29 nodes but not at 30, and follow the
// current page up to 500 nodes but not at 501.
void TestContentsTree::sizeLimits_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("follows");
    QTest::newRow("29 nodes") << 29 << true << true;
    QTest::newRow("30 nodes") << 30 << false << true;
    QTest::newRow("500 nodes") << 500 << false << true;
    QTest::newRow("501 nodes") << 501 << false << false;
}

void TestContentsTree::sizeLimits()
{
    QFETCH(int, pages);
    QFETCH(bool, expanded);
    QFETCH(bool, follows);
    QStringList titles{"Cover"};
    // A chapter falls every tenth page. For example, 30 pages give three top-level rows (Cover,
    // Chapter 10, Chapter 20) and 27 plain pages.
    for (int i = 1; i < pages; ++i)
        titles << (i % 10 == 0 ? QStringLiteral("Chapter %1").arg(i) : QStringLiteral("[Album Page]"));
    const ContentsTree tree = ContentsTree::fromPageList(pageList(titles));
    QCOMPARE(tree.expandsFully(), expanded);
    QCOMPARE(tree.followsCurrentPage(), follows);
}

void TestContentsTree::model()
{
    ContentsModel model;
    // The tester checks the model's consistency on every change it makes and reports breaches as
    // QtTest failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // These titles give Trip(Page 1, Forum) Rome() Venice(Canal): three top-level rows, with two
    // children under Trip and none under Rome.
    const QStringList titles{"Trip", "[Album Page]", ">Forum", "Rome", "Venice", ">Canal"};
    model.setTree(ContentsTree::fromPageList(pageList(titles)));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);
    QCOMPARE(model.rowCount(model.index(1, 0)), 0);
    // Each page maps to an index and back to the same page. The ChapterStart role holds exactly
    // for top-level rows.
    for (int page = 0; page < titles.size(); ++page) {
        const QModelIndex at = model.indexForPage(page);
        QVERIFY2(at.isValid(), qPrintable(QString::number(page)));
        QCOMPARE(ContentsModel::pageForIndex(at), page);
        QCOMPARE(at.data(ContentsRole::ChapterStart).toBool(), !at.parent().isValid());
        // Read-only and never dragged: the viewer does not change albums.
        QVERIFY(!(model.flags(at) & (Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled)));
    }
    QCOMPARE(model.indexForPage(5).data().toString(), QStringLiteral("Canal"));
    QCOMPARE(model.indexForPage(5).parent(), model.index(2, 0));
    QVERIFY(!model.indexForPage(6).isValid());
    QCOMPARE(ContentsModel::pageForIndex({}), -1);

    // Setting an empty tree must leave no rows behind from the previous one.
    model.setTree(ContentsTree::fromPageList(pageList({})));
    QCOMPARE(model.rowCount(), 0);
}

void TestContentsTree::listing_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("current");
    // Mode is the ContentsListing::DisplayMode value, and the rows show what each does. Mode 1
    // lists all pages with chapter starts bold. Mode 2 lists only chapters, never bold. Mode 0
    // lists the chapter holding the current page, plus its pages, with the chapter bold.
    QTest::addColumn<QStringList>("expected"); // text@page, "*" after a bold entry
    const QStringList trip{"Trip", "[Album Page]", ">Forum", "Rome", "[Album Page]", "Venice", ">Canal"};
    const QString dot = QStringLiteral("   ") + QChar(0xB7) + u' ';
    QTest::newRow("all pages") << trip << 1 << false << false << 0
                               << QStringList{"Trip@0*", "Page 1@1", "Forum@2", "Rome@3*", "Page 4@4", "Venice@5*",
                                              "Canal@6"};
    // Numbering counts chapters from 1 and skips the cover. Plain pages are indented with three
    // blanks, a middle dot and a blank.
    QTest::newRow("all pages numbered: chapters counted, the cover never")
        << trip << 1 << true << false << 0
        << QStringList{"Trip@0*", dot + "Page 1@1", dot + "Forum@2", "1. Rome@3*", dot + "Page 4@4", "2. Venice@5*",
                       dot + "Canal@6"};
    QTest::newRow("chapters only, numbered, never bold") << trip << 2 << true << false << 4
                                                         << QStringList{"Trip@0", "1. Rome@3", "2. Venice@5"};
    // Mode 0 never numbers, and a current page past the end falls into the last chapter.
    QTest::newRow("current chapter from a page inside it") << trip << 0 << true << false << 4
                                                           << QStringList{"Rome@3*", "Page 4@4"};
    QTest::newRow("current chapter from its start") << trip << 0 << false << false << 3
                                                    << QStringList{"Rome@3*", "Page 4@4"};
    QTest::newRow("current chapter of the cover") << trip << 0 << false << false << 2
                                                  << QStringList{"Trip@0*", "Page 1@1", "Forum@2"};
    QTest::newRow("current chapter at the end") << trip << 0 << false << false << 6
                                                << QStringList{"Venice@5*", "Canal@6"};
    QTest::newRow("current page beyond the list") << trip << 0 << false << false << 99
                                                  << QStringList{"Venice@5*", "Canal@6"};
    // Sorting ignores case, drops numbering and keeps bold on chapter starts.
    QTest::newRow("index: sorted, never numbered")
        << trip << 1 << true << true << 0
        << QStringList{"Canal@6", "Forum@2", "Page 1@1", "Page 4@4", "Rome@3*", "Trip@0*", "Venice@5*"};
    QTest::newRow("index sorts without regard to case") << QStringList{"b", "A", "c"} << 1 << false << true << 0
                                                        << QStringList{"A@1*", "b@0*", "c@2*"};
    // With an untitled cover, the first chapter shown is Alps, numbered 1, and the cover gets no
    // entry.
    QTest::newRow("an untitled cover opens no chapter of its own")
        << QStringList{"", "Alps", "[Album Page]", "Bern"} << 2 << true << false << 0
        << QStringList{"1. Alps@1", "2. Bern@3"};
    QTest::newRow("no pages") << QStringList() << 1 << true << false << 0 << QStringList();
}

void TestContentsTree::listing()
{
    QFETCH(QStringList, titles);
    QFETCH(int, mode);
    QFETCH(bool, numbered);
    QFETCH(bool, sorted);
    QFETCH(int, current);
    QFETCH(QStringList, expected);
    ContentsListing::Options options;
    options.mode = ContentsListing::DisplayMode(mode);
    options.numberedSections = numbered;
    options.sorted = sorted;
    options.currentPage = current;
    QStringList actual;
    // Each entry is written as text@page with "*" when bold, so a whole listing compares as one
    // string list.
    for (const ContentsListing::Entry &entry : ContentsListing::entries(pageList(titles), options))
        actual << entry.text + u'@' + QString::number(entry.pageIndex) + (entry.bold ? QStringLiteral("*") : QString());
    QCOMPARE(actual, expected);
}

void TestContentsTree::listingItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    // item() writes the stored form, which must read back to the same text and page.
    QTest::newRow("stored form") << ContentsListing::item({QStringLiteral("1. Rome"), 3, true}) << "1. Rome" << 3;
    QTest::newRow("no braces") << "Rome" << "Rome" << 0;
    QTest::newRow("not a number") << "Rome   {x}" << "Rome" << 0;
    // Without a closing brace, the digits after the brace are still read as the page, here 12.
    QTest::newRow("no closing brace") << "Rome {12" << "Rome" << 12;
    // The text ends at the first brace and the page is read from that brace, so "{a}" yields 0 and
    // "{4}" is never reached.
    QTest::newRow("braces in the title stop the text") << "Set {a}      {4}" << "Set" << 0;
}

void TestContentsTree::listingItems()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(int, page);
    QCOMPARE(ContentsListing::textOfItem(item), text);
    QCOMPARE(ContentsListing::pageOfItem(item), page);
}

// The entries count includes the cover, so 13 entries mean 12 pages. A page number adds "(+
// cover)". Current 0 or -1 gives the cover text, and 0 entries still reports 0 pages, not -1.
void TestContentsTree::currentPageText_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cover") << 0 << 13 << "Cover of album with 12 pages";
    QTest::newRow("page 5") << 5 << 13 << "Page 5 of album with 12 pages (+ cover)";
    QTest::newRow("cover only") << 0 << 1 << "Cover of album with 0 pages";
    QTest::newRow("no album page yet") << -1 << 0 << "Cover of album with 0 pages";
}

void TestContentsTree::currentPageText()
{
    QFETCH(int, current);
    QFETCH(int, entries);
    QFETCH(QString, expected);
    QCOMPARE(AlbumInfoText::currentPage(current, entries), expected);
}

void TestContentsTree::webAddress_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("without a scheme") << "www.example.org/albums" << "http://www.example.org/albums";
    QTest::newRow("with http") << "http://example.org" << "http://example.org";
    QTest::newRow("with https in capitals") << "HTTPS://Example.org" << "HTTPS://Example.org";
    // "http" anywhere counts as a scheme in the stored rule; what comes out must still be a web page.
    QTest::newRow("local file named http") << "file:///home/reader/http.sh" << "";
    QTest::newRow("program link") << "javascript:alert('http')" << "";
    QTest::newRow("no host") << "http://" << "";
}

void TestContentsTree::webAddress()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(AlbumInfoText::webAddress(stored), expected);
}

// Quoted items keep blanks and commas, and a doubled quote inside stands for one quote. Bare items
// split at both blanks and commas. Empty items between or after commas are kept, and an
// unterminated quote takes the rest of the text.
void TestContentsTree::commaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("quoted items keep blanks") << "\"1 Main Street\",\"Springfield, IL\""
                                              << QStringList{"1 Main Street", "Springfield, IL"};
    QTest::newRow("bare items split at blanks and commas") << "Rome,Italy Europe"
                                                           << QStringList{"Rome", "Italy", "Europe"};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
    QTest::newRow("empty items") << "a,,b," << QStringList{"a", "", "b", ""};
    QTest::newRow("unterminated quote") << "\"open" << QStringList{"open"};
}

void TestContentsTree::commaText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(AlbumInfoText::commaTextItems(text), expected);
}

// Editing reads Enabled because readOnly is false. The page-printing and text-copying lines read
// Disabled from the two false flags. Lines are joined by CR LF, with a blank line after the
// heading.
void TestContentsTree::securitySettings()
{
    AlbumRecord record;
    record.readOnly = false;
    record.pagePrint = false;
    record.textCopying = false;
    QCOMPARE(AlbumInfoText::securitySettings(record),
             QStringLiteral("Album Security Settings:\r\n\r\n"
                            "Editing of Album:  Enabled\r\n"
                            "Exporting of Album pages:  Enabled\r\n"
                            "Printing of Album pages:  Disabled\r\n"
                            "Exporting of Album images:  Enabled\r\n"
                            "Printing of Album images:  Enabled\r\n"
                            "Copying of Album text:  Disabled"));
}

// No widgets are needed here, so the test runs with a GUI-less application object.
QTEST_GUILESS_MAIN(TestContentsTree)
#include "tst_contentstree.moc"
