// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "navigation/linkrules.h"

// Data-driven Qt tests that pin down the link rules. Each _data slot fills a table, and its paired
// slot fetches one row per run and compares the rule's result with the expected column.
class TestLinkRules : public QObject
{
    Q_OBJECT

private slots:
    void typeHasNameAndGlyph_data();
    void typeHasNameAndGlyph();
    void descriptionIsTheHintText_data();
    void descriptionIsTheHintText();
    void summaryAppendsPageOrParameter_data();
    void summaryAppendsPageOrParameter();
    void typeBelongsToItsSets_data();
    void typeBelongsToItsSets();
    void navigationLinkGivesPageCode_data();
    void navigationLinkGivesPageCode();
    void linkedObjectShowsHandCursor();
    void coverLinkIsSetAndGoesToTheCover();
};

// Rows cover the two negative markers, every type from 0 to 29, and 50 and 51. Types 29, 50 and 51
// expect an empty name, and they share glyph -1 with -55 and -1.
void TestLinkRules::typeHasNameAndGlyph_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("glyph");

    // A local table keeps each type beside its expected name and glyph, so adding a type takes one
    // row. Names are Latin-1 literals converted when the row is added.
    const struct {
        int type;
        const char *name;
        int glyph;
    } rows[] = {
        {-55, "Unknown", -1},
        {-1, "None", -1},
        {0, "Go to page number: ", 72},
        {1, "Go to the next page", 7},
        {2, "Go to the previous page", 6},
        {3, "Go to the cover page", 96},
        {4, "Go to the previously viewed page", 123},
        {5, "Show the Album Shelf", 0},
        {6, "Print the album", 4},
        {7, "Find text in the album", 9},
        {8, "Display the Image Index", 98},
        {9, "Display the album contents", 5},
        {10, "Slideshow", 10},
        {11, "Display Full Screen", 11},
        {12, "Play Background Music", 18},
        {13, "Play Multimedia file", 18},
        {14, "Play file of the name: ", 18},
        {15, "Pause Multimedia file", 19},
        {16, "Stop Multimedia file", 20},
        {17, "Display the image: ", 75},
        {18, "Print file of the name: ", 4},
        {19, "Display Album Viewer Help", 55},
        {20, "Display the Message: ", 15},
        {21, "Open the Album file: ", 1},
        {22, "Exit Mavo Album", 48},
        {23, "Display the web page: ", 51},
        {24, "Send e-mail to: ", 53},
        {25, "Go to the start of this chapter", 96},
        {26, "Go to the next chapter", 133},
        {27, "Go to the end of the album", 133},
        {28, "Launch file or program: ", 94},
        {29, "", -1},
        {50, "", -1},
        {51, "", -1},
    };
    // The row tag holds the type number, so a failure reports a label such as "type 14" rather
    // than a row index.
    for (const auto &r : rows)
        QTest::addRow("type %d", r.type) << r.type << QString::fromLatin1(r.name) << r.glyph;
}

void TestLinkRules::typeHasNameAndGlyph()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, glyph);
    // The int is cast straight to AlbumLink::Type, so values outside the named types, such as -55
    // or 29, reach the functions unchanged.
    QCOMPARE(linkTypeName(AlbumLink::Type(type)), name);
    QCOMPARE(linkGlyphIndex(AlbumLink::Type(type)), glyph);
}

// Expected hints differ from the names. Parameter types splice the file in after a comma, type 20
// hides its text, type 21 falls back to its name, and -1, -55 and 40 give an empty hint.
void TestLinkRules::descriptionIsTheHintText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("hint");

    QTest::newRow("no link") << -1 << 0 << "x" << "";
    QTest::newRow("older page marker") << -55 << 0 << "" << "";
    // The page is appended after "number ", giving "Go to the page number 12", unlike the summary
    // form "Go to page number: 7".
    QTest::newRow("page number") << 0 << 12 << "" << "Go to the page number 12";
    QTest::newRow("next page is its name") << 1 << 0 << "" << "Go to the next page";
    QTest::newRow("cover") << 3 << 0 << "" << "Go to the Album cover page";
    QTest::newRow("shelf is its name") << 5 << 0 << "" << "Show the Album Shelf";
    QTest::newRow("find") << 7 << 0 << "" << "Search for text within the Album";
    QTest::newRow("image index") << 8 << 0 << "" << "Display a thumbnail index of images within the Album";
    QTest::newRow("slideshow") << 10 << 0 << "" << "Display the album as a slideshow";
    QTest::newRow("background music") << 12 << 0 << "" << "Play the album background music";
    QTest::newRow("play current") << 13 << 0 << "" << "Play the current multimedia file";
    QTest::newRow("play named") << 14 << 0 << "song.mp3" << "Play the multimedia file, song.mp3";
    QTest::newRow("pause") << 15 << 0 << "" << "Pause the current multimedia file";
    QTest::newRow("stop") << 16 << 0 << "" << "Stop the current multimedia file";
    QTest::newRow("image") << 17 << 0 << "beach.jpg" << "Display the image, beach.jpg, in a new window";
    QTest::newRow("print named") << 18 << 0 << "notes.rtf" << "Print the file, notes.rtf";
    // The message text "Secret" must not appear in the hint; only the fixed phrase is expected.
    QTest::newRow("message hides its text") << 20 << 0 << "Secret" << "Display a Message";
    QTest::newRow("album file is its name") << 21 << 0 << "other.alp" << "Open the Album file: ";
    QTest::newRow("exit") << 22 << 0 << "" << "Exit Mavo Album";
    QTest::newRow("web page") << 23 << 0 << "www.example.org" << "Display the web page, www.example.org";
    QTest::newRow("e-mail") << 24 << 0 << "a@b.org" << "Send an e-mail to a@b.org";
    QTest::newRow("end of album") << 27 << 0 << "" << "Go to the end of the album";
    QTest::newRow("launch") << 28 << 0 << "doc.pdf" << "Launch the file, doc.pdf";
    // 40 lies between 29 and 50, outside the named types, and is expected to yield an empty hint.
    QTest::newRow("unknown type has no name") << 40 << 0 << "" << "";
    QTest::newRow("own image") << 50 << 0 << "" << "Display this image in a new window";
    QTest::newRow("print own image") << 51 << 0 << "" << "Print this image";
}

void TestLinkRules::descriptionIsTheHintText()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, file);
    QFETCH(QString, hint);
    // makeLink takes type, file and page in that order; most rows pass page 0 because only type 0
    // uses it.
    QCOMPARE(linkDescription(makeLink(AlbumLink::Type(type), file, page)), hint);
}

// Only type 0 appends the page and only parameter types append the file. Other types return their
// plain name even when a file or page is given.
void TestLinkRules::summaryAppendsPageOrParameter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");

    QTest::newRow("none") << -1 << 0 << "" << "None";
    // The "ignored" file shows that type 0 takes its suffix from the page: the name "Go to page
    // number: " plus 7.
    QTest::newRow("page number") << 0 << 7 << "ignored" << "Go to page number: 7";
    QTest::newRow("plain type ignores file") << 1 << 3 << "ignored" << "Go to the next page";
    QTest::newRow("play named") << 14 << 0 << "a.wav" << "Play file of the name: a.wav";
    QTest::newRow("image") << 17 << 0 << "b.jpg" << "Display the image: b.jpg";
    QTest::newRow("print named") << 18 << 0 << "c.rtf" << "Print file of the name: c.rtf";
    QTest::newRow("message") << 20 << 0 << "Hello" << "Display the Message: Hello";
    QTest::newRow("album") << 21 << 0 << "d.alp" << "Open the Album file: d.alp";
    QTest::newRow("web") << 23 << 0 << "x.org" << "Display the web page: x.org";
    QTest::newRow("mail") << 24 << 0 << "e@f.g" << "Send e-mail to: e@f.g";
    QTest::newRow("launch") << 28 << 0 << "g.pdf" << "Launch file or program: g.pdf";
}

void TestLinkRules::summaryAppendsPageOrParameter()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QCOMPARE(linkSummary(makeLink(AlbumLink::Type(type), file, page)), summary);
}

// Expected set membership is computed from three lists rather than written per row, over -1, 0
// through 29, 50 and 51.
void TestLinkRules::typeBelongsToItsSets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("parameter");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("navigation");
    QTest::addColumn<bool>("navigationWithoutBack");

    const QList<int> parameters{14, 17, 18, 20, 21, 23, 24, 28};
    const QList<int> toggles{10, 11, 12};
    const QList<int> navigation{0, 1, 2, 3, 4, 25, 26, 27};
    QList<int> types{-1};
    for (int t = 0; t <= 29; ++t)
        types << t;
    types << 50 << 51;
    for (int t : types) {
        // navigationWithoutBack is the navigation list minus type 4. The test expects
        // isNavigationLink(type, false) to drop only that type.
        QTest::addRow("type %d", t) << t << parameters.contains(t) << toggles.contains(t) << navigation.contains(t)
                                    << (navigation.contains(t) && t != 4);
    }
}

void TestLinkRules::typeBelongsToItsSets()
{
    QFETCH(int, type);
    QFETCH(bool, parameter);
    QFETCH(bool, toggle);
    QFETCH(bool, navigation);
    QFETCH(bool, navigationWithoutBack);
    QCOMPARE(isParameterLink(AlbumLink::Type(type)), parameter);
    QCOMPARE(isToggleLink(AlbumLink::Type(type)), toggle);
    // The bool argument decides whether type 4 counts: with true the full navigation list must
    // match, and with false the reduced one.
    QCOMPARE(isNavigationLink(AlbumLink::Type(type), true), navigation);
    QCOMPARE(isNavigationLink(AlbumLink::Type(type), false), navigationWithoutBack);
}

// In the code column, -1 means linkPageCode returns no value. Other negatives are the expected
// codes for relative moves, for example -100 for type 1.
void TestLinkRules::navigationLinkGivesPageCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("linkedPage");
    QTest::addColumn<int>("code"); // -1: no page code

    QTest::newRow("page number") << 0 << 5 << 5;
    // Type 0 returns the linked page unchanged, so page 0 gives 0, the same code the cover type
    // gives.
    QTest::newRow("page number zero is the cover") << 0 << 0 << 0;
    QTest::newRow("next") << 1 << 5 << -100;
    QTest::newRow("previous") << 2 << 0 << -101;
    // The cover type ignores the linked page 9 and yields 0.
    QTest::newRow("cover") << 3 << 9 << 0;
    QTest::newRow("back") << 4 << 0 << -102;
    QTest::newRow("start of chapter") << 25 << 0 << -103;
    QTest::newRow("next chapter") << 26 << 0 << -104;
    QTest::newRow("end of album") << 27 << 0 << -105;
    // Types outside the navigation set give no code even when the linked page is 3.
    QTest::newRow("shelf is no page") << 5 << 3 << -1;
    QTest::newRow("no link") << -1 << 3 << -1;
    QTest::newRow("own image") << 50 << 3 << -1;
}

void TestLinkRules::navigationLinkGivesPageCode()
{
    QFETCH(int, type);
    QFETCH(int, linkedPage);
    QFETCH(int, code);
    // The file argument is an empty brace-initialised string, because only type and page matter
    // here.
    const std::optional<int> result = linkPageCode(makeLink(AlbumLink::Type(type), {}, linkedPage));
    // Presence is checked first, so a missing value can't pass as -1. The value is compared only
    // when there is one.
    QCOMPARE(result.has_value(), code != -1);
    if (result)
        QCOMPARE(*result, code);
}

void TestLinkRules::linkedObjectShowsHandCursor()
{
    // A default AlbumLink and a link of MissingLinkType both keep the arrow cursor. A page link
    // and an own-image link show the pointing hand.
    QCOMPARE(linkCursor(AlbumLink{}), Qt::ArrowCursor);
    QCOMPARE(linkCursor(makeLink(AlbumLink::Type(MissingLinkType), {}, 0)), Qt::ArrowCursor);
    QCOMPARE(linkCursor(makeLink(AlbumLink::Type::GoToPage, {}, 0)), Qt::PointingHandCursor);
    QCOMPARE(linkCursor(makeLink(AlbumLink::Type::ShowOwnImage, {}, 0)), Qt::PointingHandCursor);
}

void TestLinkRules::coverLinkIsSetAndGoesToTheCover()
{
    // coverLink must equal a cover-type link with an empty file and page 0. It must also count as
    // set and map to page code 0, the same code a page-number link to page 0 gives.
    const AlbumLink cover = coverLink();
    QCOMPARE(cover, makeLink(AlbumLink::Type::CoverPage, QString(), 0));
    QVERIFY(isLinkSet(cover));
    QCOMPARE(linkPageCode(cover), std::optional<int>(0));
}

// Builds a main around a QCoreApplication, so no display is needed; cursor shapes are compared
// only as enum values.
QTEST_GUILESS_MAIN(TestLinkRules)
#include "tst_linkrules.moc"
