// SPDX-License-Identifier: GPL-3.0-or-later
// Contents and index lists on a page of a real album file, as the window and --render draw them.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../support/pageimage.h"
#include "base/messageservice.h"
#include "page/objects/contents/contentsobject.h"
#include "page/pagescene.h"
#include "storage/albumdocument.h"

namespace {

// Writes a small album of empty pages into a temporary folder, then rewrites one page so it holds
// a single contents or index object built from a ContentsFixture. It loads that page into a
// PageScene and checks the object's entries, geometry, drawn pixels, hit testing and caption. Each
// test calls openAlbum before showContents, because showContents writes into the folder and scene
// that openAlbum set up. init drops the previous scene and album and makes a fresh folder.
// Drawings fill an 800 by 600 Surface with Marker, so any non-Marker pixel outside the object's
// rectangle is paint that spilled out of it.
const QSize Surface(800, 600);
const QColor Marker(255, 0, 255);
// The list's background ($00C0FFFF is BGR: a light yellow) and its black text.
const QColor ListColour(0xFF, 0xFF, 0xC0);

// The settings of one contents object, each written under the album key named in its comment. The
// defaults give an all-pages list of 20-pixel rows with page numbers and no border.
struct ContentsFixture {
    QByteArray type = "Contents";
    int mode = 1;            // Angle
    int itemHeight = 20;     // ShadowDepth
    bool singleClick = true; // bOption1
    bool numbered = false;   // bOption2
    bool pageNumbers = true; // Autostart
    bool border = false;     // Transparent
    QRect rect = QRect(100, 100, 300, 200);
};

QByteArray boolText(bool b)
{
    return b ? "True" : "False";
}

// Builds the object's [Item_1] section with CRLF line endings, a fixed black DejaVu Sans 10 font
// and the light yellow background. Each coordinate is followed by "!", so the defaults write
// Left=100!, Top=100!, Width=300!, Height=200!.
QByteArray contentsSection(const ContentsFixture &s)
{
    return "[Item_1]\r\nItemType=" + s.type + "\r\nAngle=" + QByteArray::number(s.mode)
        + "\r\nShadowDepth=" + QByteArray::number(s.itemHeight) + "\r\nShadowColor=$00C0FFFF\r\n"
        + "FontName=DejaVu Sans\r\nFontSize=10\r\nFontStyle=---\r\nFontColor=clBlack\r\n"
        + "Left=" + QByteArray::number(s.rect.left()) + "!\r\nTop=" + QByteArray::number(s.rect.top())
        + "!\r\nWidth=" + QByteArray::number(s.rect.width()) + "!\r\nHeight=" + QByteArray::number(s.rect.height())
        + "!\r\nbOption1=" + boolText(s.singleClick) + "\r\nbOption2=" + boolText(s.numbered)
        + "\r\nAutostart=" + boolText(s.pageNumbers) + "\r\nTransparent=" + boolText(s.border) + "\r\n";
}

// Titles for pages 0 to 6. The expected rows show unprefixed titles as bold chapter starts, ">"
// titles as plain pages of the chapter before them with the ">" dropped, and "[Album Page]" listed
// as "Page 2" after its index.
const QByteArrayList TripTitles = {"Our Trip", "Rome", "[Album Page]", ">Forum", "Venice", ">Canals", "Alps"};

bool isDark(QRgb p)
{
    // Text is black on light yellow, so only a pixel below 110 in every channel counts as ink;
    // lighter anti-aliased edges are ignored.
    return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110;
}

/** Whether @p image has a dark (text) pixel inside @p box. */
bool hasInk(const QImage &image, const QRect &box)
{
    // Both edges of the box are scanned, since QRect::right() and bottom() are the last column and
    // row inside it.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (isDark(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

/** The pixels outside @p rect that are not the marker colour. */
int paintedOutside(const QImage &image, const QRect &rect)
{
    int count = 0;
    // Scans the whole image, so the count is 0 only when nothing outside the rectangle was painted
    // over the marker background.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!rect.contains(x, y) && image.pixelColor(x, y) != Marker)
                ++count;
        }
    }
    return count;
}

} // namespace

// Registers the fixture with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(ContentsFixture)

class TestContentsObject : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void entriesFollowTheObjectsSettings_data();
    void entriesFollowTheObjectsSettings();
    void rowsShowLeaderAndPageNumbers_data();
    void rowsShowLeaderAndPageNumbers();
    void awkwardTitlesStayInsideTheObject_data();
    void awkwardTitlesStayInsideTheObject();
    void rowsAreFoundWhereTheyAreDrawn();
    void listIsNamedInTheObjectList();

private:
    void write(const QString &name, const QByteArray &data);
    void openAlbum(const QByteArrayList &titles);
    /** Shows page @p index of the open album holding one contents object; null when it did not load. */
    const ContentsObject *showContents(int index, const ContentsFixture &fixture);

    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageService m_messages;
    std::unique_ptr<AlbumDocument> m_album;
    std::unique_ptr<PageScene> m_scene;
};

void TestContentsObject::init()
{
    // The scene was given a raw pointer to the album in openAlbum, so it is released before the
    // album it points to.
    m_scene.reset();
    m_album.reset();
    // Assigning a new folder destroys the previous QTemporaryDir, which removes its files, so no
    // page written by an earlier test can be read.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestContentsObject::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

void TestContentsObject::openAlbum(const QByteArrayList &titles)
{
    // The album file carries only a version; the page list comes from Tpidx.dat beside it.
    write(QStringLiteral("T.alp"), "[General]\r\nAlbumVersion=50\r\n");
    QByteArray index;
    for (int i = 0; i < titles.size(); ++i) {
        // Page files are T plus a four-digit index; for example, index 3 gives T0003.pag.
        const QByteArray name = "T" + QByteArray::number(i).rightJustified(4, '0') + ".pag";
        // Each index line is the title, blanks and a braced path whose folder is not the temporary
        // one; the open below must still succeed.
        index += titles[i] + "                    {C:\\Old\\" + name + "}\r\n";
        // Every page starts empty (Items=0) until showContents rewrites one of them.
        write(QString::fromLatin1(name), "[PageInfo]\r\nItems=0\r\n");
    }
    write(QStringLiteral("Tpidx.dat"), index);
    m_album = std::make_unique<AlbumDocument>();
    QCOMPARE(m_album->openAlbum(m_dir->filePath(QStringLiteral("T.alp")), false, {}, m_messages),
             AlbumDocument::OpenResult::Opened);
    m_scene = std::make_unique<PageScene>();
    m_scene->setAlbum(m_album.get(), Surface.height());
}

const ContentsObject *TestContentsObject::showContents(int index, const ContentsFixture &fixture)
{
    // Rewrites the page file the album already lists at this index, so the object sits on a real
    // album page; for example, index 1 rewrites T0001.pag.
    const QString name = QStringLiteral("T%1.pag").arg(index, 4, 10, QLatin1Char('0'));
    write(name, contentsSection(fixture) + "[PageInfo]\r\nItems=1\r\n");
    const PageReadResult read = m_scene->loadPage(m_dir->filePath(name), index, false, Surface);
    // Returns null when the page fails to read or holds anything but exactly one object; the
    // dynamic_cast also gives null when that object is not a ContentsObject.
    if (!read.ok() || m_scene->objects().count() != 1)
        return nullptr;
    return dynamic_cast<const ContentsObject *>(&m_scene->objects().at(0));
}

void TestContentsObject::entriesFollowTheObjectsSettings_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("rows"); // "*" marks a bold row, the page follows in braces

    // Mode 1 lists every page in album order.
    QTest::newRow("all pages") << QByteArray("Contents") << 1 << false << 1
                               << QStringList{"*Our Trip{0}", "*Rome{1}", "Page 2{2}", "Forum{3}", "*Venice{4}",
                                              "Canals{5}", "*Alps{6}"};
    // Numbering counts chapters after the cover: chapter rows get "1. ", "2. " and so on, rows
    // inside a chapter get an indent and a middle dot, and the cover gets neither.
    QTest::newRow("all pages, numbered") << QByteArray("Contents") << 1 << true << 1
                                         << QStringList{"*Our Trip{0}", "*1. Rome{1}", "   \u00B7 Page 2{2}",
                                                        "   \u00B7 Forum{3}", "*2. Venice{4}", "   \u00B7 Canals{5}",
                                                        "*3. Alps{6}"};
    // Mode 2 keeps only the cover and the chapter starts, and no row is bold; the current page 3
    // does not change the rows.
    QTest::newRow("chapter starts, numbered, never bold")
        << QByteArray("Contents") << 2 << true << 3
        << QStringList{"Our Trip{0}", "1. Rome{1}", "2. Venice{4}", "3. Alps{6}"};
    // Mode 0 lists the chapter holding the current page: page 5 (Canals) belongs to Venice's
    // chapter at 4. The numbered flag has no effect in this mode.
    QTest::newRow("current chapter of a later page, not numbered")
        << QByteArray("Contents") << 0 << true << 5 << QStringList{"*Venice{4}", "Canals{5}"};
    QTest::newRow("current chapter of its start") << QByteArray("Contents") << 0 << false << 1
                                                  << QStringList{"*Rome{1}", "Page 2{2}", "Forum{3}"};
    QTest::newRow("current chapter on the cover") << QByteArray("Contents") << 0 << false << 0
                                                  << QStringList{"*Our Trip{0}"};
    // Mode 7 is none of 0, 1 or 2 and gives the same rows as mode 1.
    QTest::newRow("unknown mode lists every page") << QByteArray("Contents") << 7 << false << 2
                                                   << QStringList{"*Our Trip{0}", "*Rome{1}", "Page 2{2}", "Forum{3}",
                                                                  "*Venice{4}", "Canals{5}", "*Alps{6}"};
    // An index sorts the rows by their text and ignores the numbered flag, keeping each row's bold
    // mark and page.
    QTest::newRow("index: sorted, never numbered")
        << QByteArray("Index") << 1 << true << 2
        << QStringList{"*Alps{6}", "Canals{5}", "Forum{3}", "*Our Trip{0}", "Page 2{2}", "*Rome{1}", "*Venice{4}"};
    // The type matches whatever its letter case, and mode 2 still limits the index to chapter
    // starts.
    QTest::newRow("index of chapter starts") << QByteArray("INDEX") << 2 << false << 2
                                             << QStringList{"Alps{6}", "Our Trip{0}", "Rome{1}", "Venice{4}"};
}

void TestContentsObject::entriesFollowTheObjectsSettings()
{
    QFETCH(QByteArray, type);
    QFETCH(int, mode);
    QFETCH(bool, numbered);
    QFETCH(int, page);
    QFETCH(QStringList, rows);
    openAlbum(TripTitles);
    ContentsFixture fixture;
    fixture.type = type;
    fixture.mode = mode;
    fixture.numbered = numbered;
    const ContentsObject *contents = showContents(page, fixture);
    QVERIFY(contents);
    QStringList seen;
    // Each entry is spelled the way the data rows spell it: "*" for bold, then the text, then the
    // page index in braces, as in "*Rome{1}".
    for (const ContentsListing::Entry &entry : contents->entries())
        seen << (entry.bold ? QStringLiteral("*") : QString()) + entry.text + QStringLiteral("{%1}").arg(entry.pageIndex);
    QCOMPARE(seen, rows);
    QCOMPARE(contents->sorted(), type.toUpper() == "INDEX");
}

void TestContentsObject::rowsShowLeaderAndPageNumbers_data()
{
    QTest::addColumn<bool>("pageNumbers");
    QTest::addColumn<bool>("border");
    QTest::newRow("page numbers") << true << false;
    QTest::newRow("page numbers and border") << true << true;
    QTest::newRow("text only") << false << false;
}

void TestContentsObject::rowsShowLeaderAndPageNumbers()
{
    QFETCH(bool, pageNumbers);
    QFETCH(bool, border);
    openAlbum(TripTitles);
    ContentsFixture fixture;
    fixture.pageNumbers = pageNumbers;
    fixture.border = border;
    const ContentsObject *contents = showContents(1, fixture);
    QVERIFY(contents);
    // Left is counted from the binding strip (one pixel wide without a picture).
    const QRect rect = contents->geometry();
    QCOMPARE(rect, fixture.rect.translated(1, 0));
    const QImage image = pageImage(*contents, Surface, Marker);
    // Nothing may be drawn beyond the object's rectangle.
    QCOMPARE(paintedOutside(image, rect), 0);

    const QRect list = contents->listArea(rect);
    // A border takes 2 pixels from each side: the rectangle at (101, 100), 300 by 200, gives a
    // list area at (103, 102), 296 by 196.
    QCOMPARE(list, border ? rect.adjusted(2, 2, -2, -2) : rect);
    // Row r lies r item heights below the list's top; without a border, row 2 spans y 140 to 159.
    auto row = [&](int r) { return QRect(list.left(), list.top() + r * fixture.itemHeight, list.width(), fixture.itemHeight); };
    // Between the short titles and the number box only the leader can leave ink.
    auto middle = [](const QRect &cell) { return QRect(cell.left() + cell.width() / 2, cell.top(), cell.width() / 4, cell.height()); };
    // The rightmost 25 pixels of a row, where the page number is expected.
    auto numberBox = [](const QRect &cell) { return QRect(cell.right() - 24, cell.top(), 25, cell.height()); };

    // A point 150 pixels into the cover row, on its bottom line, shows the list is filled with the
    // section's background colour.
    QCOMPARE(image.pixelColor(row(0).left() + 150, row(0).bottom()), ListColour);
    QVERIFY(hasInk(image, row(0).adjusted(0, 0, -row(0).width() / 2, 0))); // "Our Trip"
    // The first row is the cover's: no leader, no number.
    QVERIFY(!hasInk(image, middle(row(0))));
    QVERIFY(!hasInk(image, numberBox(row(0))));
    // Rows 1 to 6 hold the other six pages and carry leader and number ink only when pageNumbers
    // is set.
    for (int r = 1; r < 7; ++r) {
        QCOMPARE(hasInk(image, middle(row(r))), pageNumbers);
        QCOMPARE(hasInk(image, numberBox(row(r))), pageNumbers);
    }
    // Below the last row the list is empty.
    QVERIFY(!hasInk(image, QRect(list.left(), row(7).top(), list.width(), list.bottom() - row(7).top() + 1)));
    if (border) {
        // With a border, the rectangle's corners are not painted in the list colour.
        QVERIFY(image.pixelColor(rect.topLeft()) != ListColour);
        QVERIFY(image.pixelColor(rect.bottomRight()) != ListColour);
    }
}

void TestContentsObject::awkwardTitlesStayInsideTheObject_data()
{
    // Each row sets the third title of a four-page album shown on page 1, or changes the row
    // height or the object's rectangle.
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QRect>("rect");
    const QRect usual(100, 100, 300, 200);
    QTest::newRow("5000 characters") << QByteArray(5000, 'W') << 20 << usual;
    QTest::newRow("5000 characters, no blanks, bold") << "W" + QByteArray(4999, 'm') << 20 << usual;
    QTest::newRow("control characters and markup") << QByteArray("Tab\there\x01\x1b[31m <b>&amp;</b> %PAGE_NAME% {9}")
                                                   << 20 << usual;
    QTest::newRow("right-to-left and symbols")
        << QByteArray("\xe2\x80\xae" "evil \xe2\x98\x83 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x8c\x8a") << 20 << usual;
    QTest::newRow("empty title") << QByteArray() << 20 << usual;
    // One 5000-pixel row is far taller than the 200-pixel object, so it must be clipped to the
    // object.
    QTest::newRow("rows taller than the object") << QByteArray(300, 'x') << 5000 << usual;
    QTest::newRow("one-pixel rows") << QByteArray(300, 'x') << 1 << usual;
    // A 6-pixel-wide object leaves only 2 pixels of list between the 2-pixel border sides.
    QTest::newRow("narrow object") << QByteArray(300, 'x') << 20 << QRect(100, 100, 6, 200);
    // This rectangle reaches the right and bottom edges of the 800 by 600 surface.
    QTest::newRow("at the page's corner") << QByteArray(300, 'x') << 20 << QRect(700, 500, 100, 100);
}

void TestContentsObject::awkwardTitlesStayInsideTheObject()
{
    QFETCH(QByteArray, title);
    QFETCH(int, itemHeight);
    QFETCH(QRect, rect);
    openAlbum({"Cover", "Start", title, "End"});
    // Each case is drawn without and then with a border, rewriting and reloading the same page
    // each time.
    for (bool border : {false, true}) {
        ContentsFixture fixture;
        fixture.itemHeight = itemHeight;
        fixture.rect = rect;
        fixture.border = border;
        const ContentsObject *contents = showContents(1, fixture);
        QVERIFY(contents);
        // All four pages are listed whatever the third title holds, even when it is empty.
        QCOMPARE(contents->entries().size(), 4);
        const QRect placed = contents->geometry();
        // Only the size is compared, because the binding strip shifts the left edge.
        QCOMPARE(placed.size(), rect.size());
        const QImage image = pageImage(*contents, Surface, Marker);
        QCOMPARE(paintedOutside(image, placed), 0);
        // These checks run only where 20-pixel rows and a width of at least 300 leave room for
        // both a title and a number.
        if (itemHeight == 20 && rect.width() >= 300) {
            // However long the title, its page number at the row's end stays readable.
            const QRect list = contents->listArea(placed);
            // Row 2 shows the awkward title: page index 2 of Cover, Start, title, End.
            const QRect third(list.left(), list.top() + 2 * itemHeight, list.width(), itemHeight);
            QVERIFY(hasInk(image, QRect(third.right() - 24, third.top(), 25, third.height())));
            // The left half of the row must still show ink from the row's text.
            QVERIFY(hasInk(image, third.adjusted(0, 0, -third.width() / 2, 0)));
        }
    }
}

void TestContentsObject::rowsAreFoundWhereTheyAreDrawn()
{
    openAlbum(TripTitles);
    ContentsFixture fixture;
    fixture.border = true;
    const ContentsObject *contents = showContents(1, fixture);
    QVERIFY(contents);
    // The rectangle is at the origin with a 2-pixel border, so a point's row is (y - 2) / 20 plus
    // the first shown row. For example, y 47 gives 45 / 20 = row 2, or row 5 when row 3 is shown
    // first.
    const QRect rect(0, 0, fixture.rect.width(), fixture.rect.height());
    QCOMPARE(contents->rowAt(rect, QPoint(10, 2 + 5), 0, 0), 0);
    QCOMPARE(contents->rowAt(rect, QPoint(10, 2 + 45), 0, 0), 2);
    QCOMPARE(contents->rowAt(rect, QPoint(10, 2 + 45), 3, 0), 5);
    // y 143 falls in row 7, past the seven entries 0 to 6.
    QCOMPARE(contents->rowAt(rect, QPoint(10, 2 + 7 * 20 + 1), 0, 0), -1); // below the last row
    QCOMPARE(contents->rowAt(rect, QPoint(10, 1), 0, 0), -1);              // on the border
    // With a last argument of 16, x 295 of the 300-pixel rectangle lies in the scroll bar's strip.
    QCOMPARE(contents->rowAt(rect, QPoint(rect.width() - 5, 10), 0, 16), -1); // where the scroll bar is
    // Only whole rows count: (200 - 4) / 20 = 9.
    QCOMPARE(contents->pageRowCount(rect), (fixture.rect.height() - 4) / 20);
}

void TestContentsObject::listIsNamedInTheObjectList()
{
    openAlbum(TripTitles);
    for (const QByteArray &type : {QByteArray("Contents"), QByteArray("Index")}) {
        ContentsFixture fixture;
        fixture.type = type;
        const ContentsObject *contents = showContents(1, fixture);
        QVERIFY(contents);
        // A contents object and an index object carry the same caption.
        QCOMPARE(contents->listCaption(), QStringLiteral("Album Contents"));
        // The object list names the object by its upper-cased type and caption, with 1 in braces
        // for the page's single object.
        QCOMPARE(m_scene->objects().entries(),
                 QStringList{QString::fromLatin1(type.toUpper()) + QStringLiteral(": Album Contents{1}")});
    }
}

QTEST_MAIN(TestContentsObject)
#include "tst_contentsobject.moc"
