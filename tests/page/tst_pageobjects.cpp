// SPDX-License-Identifier: GPL-3.0-or-later
// The page's objects: tags, the object list texts, the kinds that are built
// and the file types each kind takes.
#include <QImage>
#include <QTest>

#include "page/objects/objectkinds.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/shapetypes.h"

#include "../support/pagecontext.h"
#include "../support/pageimage.h"

namespace {

// The page surface the objects of these tests are built for.
const PageMetrics SmallPage{200, 100, 20};

// The shape type is carried in style.angle and the fill colour in style.shadowColor. The paint
// test below reads the fill back through shadowColor.
ObjectRecord shapeRecord(const QRect &rect, VclColor fill)
{
    ObjectRecord record;
    record.kind = ObjectKind::Shape;
    record.rect = rect;
    record.style.angle = int(ShapeType::Rectangle);
    record.style.fontSize = 1;
    record.style.fontColor = VclColor::Black;
    record.style.shadowColor = fill;
    return record;
}

} // namespace

// Tests object list texts and tags, building page objects from records, file types per kind, and
// paint order.
class TestPageObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void objectListEntry_data();
    void objectListEntry();
    void entryTagReadsBack();
    void tagsCountFromOneInCreationOrderAndRestart();
    void kindsWithoutObjectsAreLeftOffThePage();
    void linkedObjectsShowTheirLinkAsHint();
    void supportedFormat_data();
    void supportedFormat();
    void objectsPaintInStackingOrder();
};

// Each entry is the kind's label, the caption, then the tag in braces. Label captions are trimmed
// and their line breaks become one blank. Shape captions keep their blanks.
void TestPageObjects::objectListEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("entry");
    QTest::newRow("picture by file name") << int(ObjectKind::Image) << "beach.jpg" << "IMAGE: beach.jpg{3}";
    QTest::newRow("label text is one line") << int(ObjectKind::Label) << "  Two\r\nlines " << "TEXT: Two lines{3}";
    QTest::newRow("link") << int(ObjectKind::Link) << "Go on" << "LINK: Go on{3}";
    QTest::newRow("short rich text stays") << int(ObjectKind::RichText) << "12345678901234567890"
                                           << "RICH TEXT BLOCK: 12345678901234567890{3}";
    // Rich text longer than 20 characters is cut to its first 18, followed by "...". Exactly 20
    // characters stays whole.
    QTest::newRow("long rich text is cut to 18") << int(ObjectKind::RichText) << "123456789012345678901"
                                                 << "RICH TEXT BLOCK: 123456789012345678...{3}";
    QTest::newRow("shape keeps its blanks") << int(ObjectKind::Shape) << " Ellipse" << "SHAPE:  Ellipse{3}";
    QTest::newRow("button long name") << int(ObjectKind::Video) << "film.avi" << "VIDEO BUTTON: film.avi{3}";
}

void TestPageObjects::objectListEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, entry);
    QCOMPARE(::objectListEntry(ObjectKind(kind), caption, 3), entry);
}

// Only a number in braces at the very end is read as the tag. Braces inside the name are skipped.
// A missing or non-numeric tag gives 0.
void TestPageObjects::entryTagReadsBack()
{
    QCOMPARE(objectListEntryTag(QStringLiteral("IMAGE: a{b}.jpg{12}")), 12);
    QCOMPARE(objectListEntryTag(QStringLiteral("IMAGE: beach.jpg")), 0);
    QCOMPARE(objectListEntryTag(QStringLiteral("IMAGE: {x}")), 0);
}

// Tags count from 1 in record order. controlForTag returns null for 0 or for any tag past the
// count. entries() lists the newest object first. After clear() a new build starts counting at 1
// again.
void TestPageObjects::tagsCountFromOneInCreationOrderAndRestart()
{
    const QList<ObjectRecord> records{shapeRecord({30, 10, 40, 40}, VclColor::Red),
                                      shapeRecord({60, 20, 40, 40}, VclColor::Blue)};
    PageObjectList list;
    buildPageObjects(list, records, pageContext(SmallPage));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0).tag(), 1);
    QCOMPARE(list.at(1).tag(), 2);
    QCOMPARE(list.controlForTag(2), &list.at(1));
    QCOMPARE(list.controlForTag(0), nullptr);
    QCOMPARE(list.controlForTag(3), nullptr);
    QCOMPARE(list.entries(), (QStringList{"SHAPE: Rectangle{2}", "SHAPE: Rectangle{1}"}));

    list.clear();
    buildPageObjects(list, records.mid(1), pageContext(SmallPage));
    QCOMPARE(list.at(0).tag(), 1);
    QCOMPARE(list.entries(), QStringList{"SHAPE: Rectangle{1}"});
}

// An Unknown record builds no object and takes no tag, so the shape after it still gets tag 1.
void TestPageObjects::kindsWithoutObjectsAreLeftOffThePage()
{
    ObjectRecord unknown = shapeRecord({0, 0, 10, 10}, VclColor::Red);
    unknown.kind = ObjectKind::Unknown;
    PageObjectList list;
    buildPageObjects(list, {unknown, shapeRecord({30, 10, 40, 40}, VclColor::Red)}, pageContext(SmallPage));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0).tag(), 1);
}

// An object with a next-page link gets a matching hint. An object without a link has an empty
// hint.
void TestPageObjects::linkedObjectsShowTheirLinkAsHint()
{
    ObjectRecord linked = shapeRecord({30, 10, 40, 40}, VclColor::Red);
    linked.link = makeLink(AlbumLink::Type::NextPage, {}, 0);
    PageObjectList list;
    buildPageObjects(list, {linked, shapeRecord({60, 20, 40, 40}, VclColor::Blue)}, pageContext(SmallPage));
    QCOMPARE(list.at(0).hint(), QStringLiteral("Go to the next page"));
    QVERIFY(list.at(1).hint().isEmpty());
}

// The extension after the last dot is compared whole and without regard to case, so a full path
// works. A trailing dot or no dot matches nothing, and "tml" does not count as "html". Labels
// accept no file type.
void TestPageObjects::supportedFormat_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("supported");
    QTest::newRow("sound, lower case") << int(ObjectKind::Sound) << "song.mid" << true;
    QTest::newRow("sound, upper case") << int(ObjectKind::Sound) << "SONG.MID" << true;
    QTest::newRow("sound takes no video") << int(ObjectKind::Sound) << "film.avi" << false;
    QTest::newRow("video") << int(ObjectKind::Video) << "C:\\Films\\trip.wmv" << true;
    QTest::newRow("rich text") << int(ObjectKind::RichText) << "notes.rtf" << true;
    QTest::newRow("plain text") << int(ObjectKind::RichText) << "notes.TXT" << true;
    QTest::newRow("web page") << int(ObjectKind::Html) << "index.htm" << true;
    QTest::newRow("picture") << int(ObjectKind::Image) << "beach.JPG" << true;
    QTest::newRow("no extension") << int(ObjectKind::Image) << "README" << false;
    QTest::newRow("no extension, sound") << int(ObjectKind::Sound) << "song" << false;
    QTest::newRow("trailing dot") << int(ObjectKind::RichText) << "notes." << false;
    QTest::newRow("extension inside another") << int(ObjectKind::Html) << "page.tml" << false;
    QTest::newRow("labels take no file") << int(ObjectKind::Label) << "notes.txt" << false;
}

void TestPageObjects::supportedFormat()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(bool, supported);
    QCOMPARE(::supportedFormat(ObjectKind(kind), file), supported);
}

// Red covers 30–69 × 10–49 and blue covers 50–89 × 30–69. (60, 40) lies in both and must be blue.
// (10, 90) lies in neither and shows the white background.
void TestPageObjects::objectsPaintInStackingOrder()
{
    // The second shape covers the first where they overlap.
    PageObjectList list;
    buildPageObjects(list, {shapeRecord({30, 10, 40, 40}, VclColor::Red), shapeRecord({50, 30, 40, 40}, VclColor::Blue)},
                     pageContext(SmallPage));
    const QImage image = pageImage(list, QSize(200, 100), Qt::white);
    QCOMPARE(image.pixelColor(40, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(80, 60), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(10, 90), QColor(Qt::white));
}

QTEST_GUILESS_MAIN(TestPageObjects)
#include "tst_pageobjects.moc"
