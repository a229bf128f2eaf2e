// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "output/pagejson.h"
#include "storage/inifile.h"
#include "storage/pagereader.h"

namespace {

// A surface of 674 × 500 with a 74-pixel binding strip: editable width 600.
PageReadContext makeContext(const QString &projectFolder = {})
{
    // Every test reads against a 674×500 surface with a 74-pixel strip. The album page background
    // defaults to yellow, which the page settings rows expect as #FFFF00.
    PageReadContext c;
    c.metrics = PageMetrics{674, 500, 74};
    c.resolver.setProjectFolder(projectFolder);
    c.albumPageBackground.color1 = VclColor::Yellow;
    return c;
}

IniFile iniOf(const QByteArray &text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

// Reads "[Item_1]" with the given keys on a page designed at the displayed size.
ObjectRecord readItem(const QByteArray &keys, const PageReadContext &context = makeContext())
{
    // The item is read with the full 674×500 surface as its design size, so no font or geometry
    // scaling applies.
    const IniFile ini = iniOf("[Item_1]\n" + keys);
    const auto object = PageReader(context).readObject(ini, 1, context.metrics.totalSize());
    // An item of unknown kind gives an empty optional. A default ObjectRecord then stands in, so
    // the tests can still read fields from it.
    return object.value_or(ObjectRecord{});
}

QList<int> itemsOf(const PageRecord &page)
{
    // This collects the item numbers in the order the reader placed the objects.
    QList<int> items;
    for (const ObjectRecord &o : page.objects)
        items.append(o.item);
    return items;
}

QByteArray labelSections(int first, int last)
{
    QByteArray text;
    // This builds label sections numbered from `first` to `last`, both included.
    for (int i = first; i <= last; ++i)
        text += "[Item_" + QByteArray::number(i) + "]\nItemType=Label\n";
    return text;
}

} // namespace

// Most cases read one `[Item_1]` through readItem. The others read a whole page with `read` or
// `readFile`, then compare objects, page settings or JSON output.
class TestPageReader : public QObject
{
    Q_OBJECT

private slots:
    void objectSectionsFollowItemCount_data();
    void objectSectionsFollowItemCount();
    void sectionsWithoutKnownKindAreSkipped();
    void storedGeometryGivesRectangle_data();
    void storedGeometryGivesRectangle();
    void kindIsReadFromEverySpelling_data();
    void kindIsReadFromEverySpelling();
    void fontSizeScalesByKind_data();
    void fontSizeScalesByKind();
    void fontStyleNeedsThreeCharacters_data();
    void fontStyleNeedsThreeCharacters();
    void olderColourSpellingsAreRead_data();
    void olderColourSpellingsAreRead();
    void linkComesFromKeysOrOlderForms_data();
    void linkComesFromKeysOrOlderForms();
    void zeroShadowOffsetSwitchesPictureShadowOff_data();
    void zeroShadowOffsetSwitchesPictureShadowOff();
    void transparentDefaultsByKind();
    void decorationGroupsFallBackToAlbumDefaults();
    void fileNamesResolvePerKind_data();
    void fileNamesResolvePerKind();
    void convertedCopyIsShownWhenItExists();
    void everyWrittenKindNameReadsBack();
    void longValueIsCutAt2047Characters();
    void clBackgroundMeansNoRichTextBackground();
    void pageSettingsDefaultsAndOlderKeys_data();
    void pageSettingsDefaultsAndOlderKeys();
    void missingPageFileIsReported();
    void backCoverReadsSettingsOnly();
    void canonicalPageDumpsAsJson();
};

void TestPageReader::objectSectionsFollowItemCount_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("expected");

    // Without an Items key, sections up to `Item_200` are read and `Item_201` is ignored.
    QTest::newRow("no Items reads up to 200")
        << QByteArray("[Item_1]\nItemType=Label\n[Item_3]\nItemType=Label\n[Item_200]\nItemType=Label\n"
                      "[Item_201]\nItemType=Label\n")
        << QList<int>{1, 3, 200};
    // Items=5 caps the read at `Item_5`, though the file holds nine sections.
    QTest::newRow("sections past Items are ignored")
        << QByteArray("[PageInfo]\nItems=5\n" + labelSections(1, 9)) << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("stacking order is by number, not file order")
        << QByteArray("[Item_2]\nItemType=Label\n[Item_10]\nItemType=Label\n[Item_1]\nItemType=Label\n")
        << QList<int>{1, 2, 10};
    // The count is not looped through. Only the sections that exist and fall within Items are
    // read, so `Item_99999` is found without counting up to 2147483647.
    QTest::newRow("huge Items only reads existing sections")
        << QByteArray("[PageInfo]\nItems=2147483647\n[Item_1]\nItemType=Label\n[Item_99999]\nItemType=Label\n")
        << QList<int>{1, 99999};
    // A count of zero or below reads no objects at all.
    QTest::newRow("zero Items reads nothing") << QByteArray("[PageInfo]\nItems=0\n" + labelSections(1, 2)) << QList<int>{};
    QTest::newRow("negative Items reads nothing") << QByteArray("[PageInfo]\nItems=-3\n" + labelSections(1, 2)) << QList<int>{};
    // An Items value that is not a number is treated like a missing key, with the limit of 200.
    QTest::newRow("Items not a number reads up to 200")
        << QByteArray("[PageInfo]\nItems=many\n" + labelSections(1, 2)) << QList<int>{1, 2};
    QTest::newRow("section names compare without case")
        << QByteArray("[ITEM_1]\nItemType=Label\n[item_2]\nItemType=Label\n") << QList<int>{1, 2};
    // The number must be a plain positive decimal within range. A leading zero, a sign, zero
    // itself, trailing letters or an overflowing value each stop the section from being an item.
    QTest::newRow("other spellings of the number are not items")
        << QByteArray("[Item_01]\nItemType=Label\n[Item_+2]\nItemType=Label\n[Item_0]\nItemType=Label\n"
                      "[Item_3x]\nItemType=Label\n[Item_99999999999]\nItemType=Label\n")
        << QList<int>{};
}

void TestPageReader::objectSectionsFollowItemCount()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, expected);
    // The objects come back in item-number order, whatever order the sections had in the file.
    const PageRecord page = PageReader(makeContext()).read(iniOf(text));
    QCOMPARE(itemsOf(page), expected);
}

void TestPageReader::sectionsWithoutKnownKindAreSkipped()
{
    // Items 1, 2, 3 and 5 have no ItemType, an empty one, an unknown name, or ERR. None of them
    // becomes an object.
    const IniFile ini = iniOf("[Item_1]\nCaption=no kind\n[Item_2]\nItemType=\n[Item_3]\nItemType=Gizmo\n"
                              "[Item_4]\nItemType=Label\n[Item_5]\nItemType=ERR\n");
    const PageRecord page = PageReader(makeContext()).read(ini);
    QCOMPARE(itemsOf(page), QList<int>{4});
    // Skipped sections are still recorded by number, in ascending order.
    QCOMPARE(page.skippedItems, (QList<int>{1, 2, 3, 5}));
}

void TestPageReader::storedGeometryGivesRectangle_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QRect>("expected");

    // Editable width 600 right of a 74-pixel strip, height 500.
    QTest::newRow("percent") << QByteArray("Left=50%\nTop=50%\nWidth=50%\nHeight=10%\n") << QRect(374, 250, 300, 50);
    // A `!` suffix means pixels. Left 120 plus the 74-pixel strip gives 194; top, width and height
    // stay as written.
    QTest::newRow("pixels") << QByteArray("Left=120!\nTop=30!\nWidth=200!\nHeight=100!\n") << QRect(194, 30, 200, 100);
    // Plain numbers are thousandths of the editable area. Left 500 of 600 is 300, plus 74 gives
    // 374. Top 500 of 500 is 250. Width 250 is 150 and height 100 is 50.
    QTest::newRow("thousandths") << QByteArray("Left=500\nTop=500\nWidth=250\nHeight=100\n") << QRect(374, 250, 150, 50);
    // Any value beyond the page replaces the whole rectangle with the default (84, 10, 606, 450).
    // The in-range values are discarded too.
    QTest::newRow("larger than the page gives defaults")
        << QByteArray("Left=1200\nTop=1002\nWidth=2000\nHeight=5000\n") << QRect(84, 10, 606, 450);
    QTest::newRow("missing gives defaults") << QByteArray() << QRect(84, 10, 606, 450);
    // Values that do not parse as numbers also give the default rectangle.
    QTest::newRow("not numbers give defaults") << QByteArray("Left=x\nTop=\nWidth=1/2\nHeight=?%\n") << QRect(84, 10, 606, 450);
    // Zero size becomes 1×1, and zero left and top land one pixel in, at 75 and 1.
    QTest::newRow("zero size is one pixel") << QByteArray("Left=0\nTop=0\nWidth=0\nHeight=0\n") << QRect(75, 1, 1, 1);
    // A width or height of -1 gives one pixel. The missing Left and Top keep their defaults of 84
    // and 10.
    QTest::newRow("sound button width -1 is one pixel") << QByteArray("Width=-1\nHeight=-1\n") << QRect(84, 10, 1, 1);
}

void TestPageReader::storedGeometryGivesRectangle()
{
    QFETCH(QByteArray, keys);
    QFETCH(QRect, expected);
    QCOMPARE(readItem("ItemType=Image\n" + keys).rect, expected);
}

void TestPageReader::kindIsReadFromEverySpelling_data()
{
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<int>("kind");

    // Each pair is a spelling and the kind number it should give. Case is ignored. A kind name
    // followed by a colon and any text still counts, but a bare blank does not. "Text" alone is
    // rich text (5), yet "Text: hello" is a label (3). Unknown spellings give 0.
    const QList<std::pair<const char *, int>> rows{
        {"Image", 1}, {"IMAGE", 1}, {"Clip Art", 2}, {"OBJECT", 2}, {"Label", 3}, {"heading", 3},
        {"Link", 4}, {"Rich Text", 5}, {"Text", 5}, {"RICHTEXT", 5}, {"Rich Text Block", 5}, {"Shape", 6},
        {"Video Button", 7}, {"VIDEO", 7}, {"Sound Button", 8}, {"sound", 8}, {"File Button", 9},
        {"FILE", 9}, {"HTML", 10}, {"Button", 11}, {"Contents", 12}, {"Image Index", 13}, {"Index", 14},
        {"Image: old.bmp", 1}, {"image:old.bmp", 1}, {"Text: hello", 3}, {"Rich Text Block: a.rtf", 5},
        {"Image Index: all", 13}, {"Video Button: x", 7}, {"Picture", 0}, {"Image old.bmp", 0}, {"", 0},
    };
    for (const auto &[spelling, kind] : rows)
        QTest::newRow(spelling) << QString::fromLatin1(spelling) << kind;
}

void TestPageReader::kindIsReadFromEverySpelling()
{
    QFETCH(QString, itemType);
    QFETCH(int, kind);
    const IniFile ini = iniOf("[Item_1]\nItemType=" + itemType.toUtf8() + "\n");
    // An item of unknown kind gives no object, counted here as kind 0.
    const auto object = PageReader(makeContext()).readObject(ini, 1, QSize(674, 500));
    QCOMPARE(object ? int(object->kind) : 0, kind);
}

void TestPageReader::fontSizeScalesByKind_data()
{
    QTest::addColumn<QByteArray>("itemType");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("second");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("fixed");

    // The page was designed at twice the displayed size: scaled sizes halve.
    QTest::newRow("fixed size never scaled") << QByteArray("Label") << QByteArray("FontSize=12!") << false << 12.0 << true;
    // The page was designed at 1348 wide, twice the 674 shown, so size 12 becomes 6.
    QTest::newRow("size scales") << QByteArray("Label") << QByteArray("FontSize=12") << false << 6.0 << false;
    // A missing or unreadable size falls back to 10, which then scales to 5.
    QTest::newRow("not a number is 10") << QByteArray("Label") << QByteArray("FontSize=big") << false << 5.0 << false;
    QTest::newRow("missing is 10") << QByteArray("Label") << QByteArray() << false << 5.0 << false;
    // A comma is accepted as the decimal separator: 12,5 is 12.5, which halves to 6.25.
    QTest::newRow("comma decimal") << QByteArray("Label") << QByteArray("FontSize=12,5") << false << 6.25 << false;
    QTest::newRow("second style scales") << QByteArray("Image") << QByteArray("Second_FontSize=20") << true << 10.0 << false;
    // For Contents only the second style scales; the main size stays at 12. Index scales its main
    // size like other kinds.
    QTest::newRow("contents keeps main size") << QByteArray("Contents") << QByteArray("FontSize=12") << false << 12.0 << false;
    QTest::newRow("contents scales second style") << QByteArray("Contents") << QByteArray("Second_FontSize=12") << true << 6.0 << false;
    QTest::newRow("index scales main size") << QByteArray("Index") << QByteArray("FontSize=12") << false << 6.0 << false;
    // Size 1 halves to 0.5 and is raised to 1 for text. A shape keeps 0.5 as a line width, and its
    // fixed -1 stays as written.
    QTest::newRow("below one becomes one") << QByteArray("Label") << QByteArray("FontSize=1") << false << 1.0 << false;
    QTest::newRow("shape line width may be below one") << QByteArray("Shape") << QByteArray("FontSize=1") << false << 0.5 << false;
    QTest::newRow("shape dotted line width kept") << QByteArray("Shape") << QByteArray("FontSize=-1!") << false << -1.0 << true;
}

void TestPageReader::fontSizeScalesByKind()
{
    QFETCH(QByteArray, itemType);
    QFETCH(QByteArray, keys);
    QFETCH(bool, second);
    QFETCH(double, size);
    QFETCH(bool, fixed);
    // The design size 1348×1000 is exactly twice the 674×500 surface, giving a scale of one half.
    const IniFile ini = iniOf("[PageInfo]\nPageDesignWidth=1348\nPageDesignHeight=1000\n[Item_1]\nItemType=" + itemType
                              + "\n" + keys + "\n");
    const PageRecord page = PageReader(makeContext()).read(ini);
    QCOMPARE(page.objects.size(), 1);
    // `second` picks which font record the row checks.
    const FontRecord &style = second ? page.objects.first().style2 : page.objects.first().style;
    QCOMPARE(style.fontSize, size);
    QCOMPARE(style.fixedSize, fixed);
}

void TestPageReader::fontStyleNeedsThreeCharacters_data()
{
    QTest::addColumn<QByteArray>("fontStyle");
    QTest::addColumn<int>("bits");

    // FontStyle is read as three positions: bold, italic and underline. A position is on only when
    // it holds that exact capital letter. Text shorter than three characters is plain, and
    // characters after the third are ignored, so B-UXYZ reads as B-U, 5.
    QTest::newRow("bold and underlined") << QByteArray("FontStyle=B-U")
        << (FontRecord::StyleBit::Bold | FontRecord::StyleBit::Underline).toInt();
    QTest::newRow("two characters are plain") << QByteArray("FontStyle=BI") << 0;
    QTest::newRow("all three") << QByteArray("FontStyle=BIU") << 7;
    QTest::newRow("italic only") << QByteArray("FontStyle=-I-") << int(FontRecord::StyleBit::Italic);
    QTest::newRow("lower case letters are off") << QByteArray("FontStyle=biu") << 0;
    QTest::newRow("longer text uses first three") << QByteArray("FontStyle=B-UXYZ") << 5;
    QTest::newRow("missing is plain") << QByteArray() << 0;
}

void TestPageReader::fontStyleNeedsThreeCharacters()
{
    QFETCH(QByteArray, fontStyle);
    QFETCH(int, bits);
    QCOMPARE(readItem("ItemType=Label\n" + fontStyle + "\n").style.styleBits(), bits);
}

void TestPageReader::olderColourSpellingsAreRead_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<quint32>("fontColor");
    QTest::addColumn<quint32>("shadowColor");

    // With no keys, the font is black and the shadow gray.
    QTest::newRow("defaults") << QByteArray() << VclColor::Black << VclColor::Gray;
    QTest::newRow("current spellings") << QByteArray("FontColor=clRed\nShadowColor=clBlue\n") << VclColor::Red << VclColor::Blue;
    // The older "Colour" keys are read too. $00FF0000 is blue in the $00BBGGRR order.
    QTest::newRow("older spellings") << QByteArray("FontColour=clRed\nShadowColour=$00FF0000\n") << VclColor::Red << VclColor::Blue;
    // When both spellings are present, the current key wins.
    QTest::newRow("current wins over older")
        << QByteArray("FontColor=clLime\nFontColour=clRed\nShadowColor=clNavy\nShadowColour=clRed\n")
        << VclColor::Lime << VclColor::Navy;
    // An empty current key falls through to the older spelling.
    QTest::newRow("empty current falls to older") << QByteArray("FontColor=\nFontColour=clTeal\n") << VclColor::Teal << VclColor::Gray;
    // Invalid colours give the defaults. The older keys are not consulted then, since none are
    // present.
    QTest::newRow("invalid colours give defaults") << QByteArray("FontColor=reddish\nShadowColor=$GG\n") << VclColor::Black << VclColor::Gray;
}

void TestPageReader::olderColourSpellingsAreRead()
{
    QFETCH(QByteArray, keys);
    QFETCH(quint32, fontColor);
    QFETCH(quint32, shadowColor);
    const ObjectRecord o = readItem("ItemType=Label\n" + keys);
    QCOMPARE(o.style.fontColor.value(), fontColor);
    QCOMPARE(o.style.shadowColor.value(), shadowColor);
}

void TestPageReader::linkComesFromKeysOrOlderForms_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("file");

    // The stored LinkType, LinkLinkedPage and LinkRelatedFile are used as written, even a type
    // with no known meaning such as 40.
    QTest::newRow("stored link") << QByteArray("ItemType=Shape\nLinkType=0\nLinkLinkedPage=4\nLinkRelatedFile=x")
                                 << 0 << 4 << "x";
    QTest::newRow("stored parameter taken as written")
        << QByteArray("ItemType=Image\nLinkType=23\nLinkRelatedFile=www.example.org") << 23 << 0 << "www.example.org";
    QTest::newRow("unknown type kept") << QByteArray("ItemType=Label\nLinkType=40") << 40 << 0 << "";
    // With no LinkType, a label's older FileName "PAGE:12" becomes a link of type 0 to page 12.
    QTest::newRow("label older link text") << QByteArray("ItemType=Label\nFileName=PAGE:12") << 0 << 12 << "";
    // LinkType -1 means no link, and FileName is then not used for one.
    QTest::newRow("label with no link keeps FileName out")
        << QByteArray("ItemType=Label\nFileName=PAGE:12\nLinkType=-1") << -1 << 0 << "";
    // A Link item's older web address gives type 23, with the address as the file.
    QTest::newRow("link label older web address")
        << QByteArray("ItemType=Link\nFileName=http://example.org") << 23 << 0 << "http://example.org";
    QTest::newRow("label without FileName has no link") << QByteArray("ItemType=Label") << -1 << 0 << "";
    // A LinkType below -1, or one that is not a number, falls back to the older FileName forms.
    // "#NEXT#" gives type 1, and "Go to Page 3" gives type 0 with page 3.
    QTest::newRow("below -1 is an older page") << QByteArray("ItemType=Label\nLinkType=-2\nFileName=#NEXT#") << 1 << 0 << "";
    QTest::newRow("not a number is an older page") << QByteArray("ItemType=Label\nLinkType=next\nFileName=Go to Page 3")
                                                   << 0 << 3 << "";
    // An older picture with a FileName gets type 50, with no page and no file.
    QTest::newRow("older picture shows its image") << QByteArray("ItemType=Image\nFileName=a.jpg") << 50 << 0 << "";
    // An older button takes its link type from ShadowDepth, its page from Angle and its file from
    // FileName.
    QTest::newRow("older button from its style")
        << QByteArray("ItemType=Button\nShadowDepth=21\nAngle=0\nFileName=next.alp") << 21 << 0 << "next.alp";
    QTest::newRow("older button to a page") << QByteArray("ItemType=Button\nShadowDepth=0\nAngle=7") << 0 << 7 << "";
    // A shape never reads the older FileName forms, so it has no link.
    QTest::newRow("older shape has no link") << QByteArray("ItemType=Shape\nFileName=PAGE:3") << -1 << 0 << "";
}

void TestPageReader::linkComesFromKeysOrOlderForms()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, file);
    const AlbumLink link = readItem(keys + "\n").link;
    QCOMPARE(int(link.type), type);
    QCOMPARE(link.linkedPage, page);
    QCOMPARE(link.relatedFile, file);
}

void TestPageReader::zeroShadowOffsetSwitchesPictureShadowOff_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("shadow");

    // Autostart on a picture is turned off when ImageShadowOffset is zero or negative, even when
    // Autostart=True. A missing offset keeps the default, which leaves it on.
    QTest::newRow("offset 0") << QByteArray("ImageShadowRadius=5\nImageShadowOffset=0\nImageShadowColor=clGray") << false;
    QTest::newRow("offset and radius 0") << QByteArray("ImageShadowRadius=0\nImageShadowOffset=0\nImageShadowColor=clGray")
                                         << false;
    QTest::newRow("negative offset") << QByteArray("ImageShadowOffset=-2") << false;
    QTest::newRow("offset 3") << QByteArray("ImageShadowRadius=5\nImageShadowOffset=3\nImageShadowColor=clGray") << true;
    QTest::newRow("offset missing uses default") << QByteArray() << true;
}

void TestPageReader::zeroShadowOffsetSwitchesPictureShadowOff()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, shadow);
    QCOMPARE(readItem("ItemType=Image\nAutostart=True\n" + keys + "\n").autostart, shadow);
    // Other kinds do not use the offset as a switch.
    QVERIFY(readItem("ItemType=Video Button\nAutostart=True\n" + keys + "\n").autostart);
}

void TestPageReader::transparentDefaultsByKind()
{
    // Transparent defaults to false for Image and true for Clip Art and Contents. An explicit
    // value such as TRUE or false overrides the default, whatever its case.
    QCOMPARE(readItem("ItemType=Image\n").transparent, false);
    QCOMPARE(readItem("ItemType=Clip Art\n").transparent, true);
    QCOMPARE(readItem("ItemType=Contents\n").transparent, true);
    QCOMPARE(readItem("ItemType=Image\nTransparent=TRUE\n").transparent, true);
    QCOMPARE(readItem("ItemType=Label\nTransparent=false\n").transparent, false);
    QCOMPARE(readItem("ItemType=Label\nTransparent=yes\n").transparent, true);
}

void TestPageReader::decorationGroupsFallBackToAlbumDefaults()
{
    // These are the album defaults that an item's incomplete border or shadow group falls back to.
    PageReadContext context = makeContext();
    context.defaultBorder = BorderRecord{false, 3, VclColor::Red, 4, VclColor::Blue};
    context.defaultShadow = ShadowRecord{9, 8, VclColor::Green};

    // Each group has only one of its keys stored. An incomplete group is replaced whole by the
    // album default, so the stored width 30 and radius 2 are dropped.
    const ObjectRecord incomplete = readItem("ItemType=Image\nImageInnerBorderWidth=30\nImageShadowRadius=2\n", context);
    QCOMPARE(incomplete.border, context.defaultBorder);
    QCOMPARE(incomplete.shadow, context.defaultShadow);

    // Every key of both groups is present, so the item's own values are used.
    const ObjectRecord own = readItem("ItemType=Image\nImageTwoColorBorder=True\nImageInnerBorderWidth=30\n"
                                      "ImageInnerBorderColor=clWhite\nImageOuterBorderWidth=1\nImageOuterBorderColor=clBlack\n"
                                      "ImageShadowRadius=2\nImageShadowOffset=3\nImageShadowColor=clSilver\n",
                                      context);
    QCOMPARE(own.border, (BorderRecord{true, 30, VclColor::White, 1, VclColor::Black}));
    QCOMPARE(own.shadow, (ShadowRecord{2, 3, VclColor::Silver}));
}

void TestPageReader::fileNamesResolvePerKind_data()
{
    // The expected names use "<dir>" for the project folder path with its trailing slash.
    // convFileName is compared exactly as written.
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("relatedFileName");
    QTest::addColumn<QString>("convFileName");

    // "<dir>" stands for the project folder, which holds BEACH.JPG, page.htm and song.wav.
    QTest::newRow("picture from another machine") << QByteArray("ItemType=Image\nFileName=C:\\Old\\Photos\\beach.jpg\n"
                                                                "RelatedFileName=Gold Corners\nConvFileName=C:\\Tmp\\b.bmp")
                                                  << "<dir>BEACH.JPG" << "Gold Corners" << "C:\\Tmp\\b.bmp";
    // A missing file still resolves to its name in the project folder, not to an empty string.
    QTest::newRow("missing file still names the project folder")
        << QByteArray("ItemType=Image\nFileName=D:\\x\\gone.jpg") << "<dir>gone.jpg" << "" << "";
    QTest::newRow("ERR stays") << QByteArray("ItemType=Image\nFileName=ERR") << "ERR" << "" << "";
    // A sound button resolves both FileName and RelatedFileName. note.bmp does not exist, yet it
    // still points into the project folder.
    QTest::newRow("sound button and its image")
        << QByteArray("ItemType=Sound Button\nFileName=song.wav\nRelatedFileName=C:\\Glyphs\\note.bmp")
        << "<dir>song.wav" << "<dir>note.bmp" << "";
    // ConvFileName is kept only for Image items; for Clip Art it is empty.
    QTest::newRow("converted copy is a picture key only")
        << QByteArray("ItemType=Clip Art\nFileName=a.wmf\nConvFileName=b.bmp") << "<dir>a.wmf" << "" << "";
    // A live (Autostart) HTML item keeps its FileName as written. So does an http address in any
    // case; other HTML file names are resolved.
    QTest::newRow("live HTML taken as written")
        << QByteArray("ItemType=HTML\nAutostart=True\nFileName=www.example.org/page.htm") << "www.example.org/page.htm" << "" << "";
    QTest::newRow("HTML web address stays")
        << QByteArray("ItemType=HTML\nFileName=HTTP://example.org/page.htm") << "HTTP://example.org/page.htm" << "" << "";
    QTest::newRow("HTML file is resolved") << QByteArray("ItemType=HTML\nFileName=C:\\Web\\page.htm") << "<dir>page.htm" << "" << "";
    // A Button does not read FileName at all, but its RelatedFileName is resolved.
    QTest::newRow("button FileName is not read")
        << QByteArray("ItemType=Button\nFileName=page.htm\nRelatedFileName=song.wav") << "" << "<dir>song.wav" << "";
    // An absolute image index folder resolves to its last name inside the project folder. A
    // relative folder, or one starting with "%:", is kept as written.
    QTest::newRow("image index folder") << QByteArray("ItemType=Image Index\nRelatedFileName=C:\\Photos\\Summer")
                                        << "" << "<dir>Summer" << "";
    QTest::newRow("image index folder relative to the album")
        << QByteArray("ItemType=Image Index\nRelatedFileName=Photos\\Summer") << "" << "Photos\\Summer" << "";
    QTest::newRow("image index folder on the album's drive")
        << QByteArray("ItemType=Image Index\nRelatedFileName=%:\\Photos") << "" << "%:\\Photos" << "";
}

void TestPageReader::fileNamesResolvePerKind()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, fileName);
    QFETCH(QString, relatedFileName);
    QFETCH(QString, convFileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // BEACH.JPG is written in capitals so that the lookup of beach.jpg must ignore case.
    for (const char *name : {"BEACH.JPG", "page.htm", "song.wav"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString folder = dir.path() + u'/';
    const ObjectRecord o = readItem(keys + "\n", makeContext(dir.path()));
    QCOMPARE(o.fileName, QString(fileName).replace(QLatin1String("<dir>"), folder));
    QCOMPARE(o.relatedFileName, QString(relatedFileName).replace(QLatin1String("<dir>"), folder));
    QCOMPARE(o.convFileName, convFileName);
}

void TestPageReader::convertedCopyIsShownWhenItExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only beach.bmp exists in the folder; gone.bmp and beach.jpg do not.
    QFile converted(dir.filePath(QStringLiteral("beach.bmp")));
    QVERIFY(converted.open(QIODevice::WriteOnly));
    const PageReader reader(makeContext(dir.path()));
    const QString folder = dir.path() + u'/';

    const IniFile ini = iniOf("[Item_1]\nItemType=Image\nFileName=beach.jpg\nConvFileName=C:\\Tmp\\beach.bmp\n"
                              "[Item_2]\nItemType=Image\nFileName=beach.jpg\nConvFileName=C:\\Tmp\\gone.bmp\n"
                              "[Item_3]\nItemType=Image\nFileName=beach.jpg\n");
    const PageRecord page = reader.read(ini);
    QCOMPARE(page.objects.size(), 3);
    // pictureFile looks for the converted copy's file name in the project folder and uses it when
    // it exists. Otherwise it returns the picture itself, as for Item_2's missing gone.bmp and
    // Item_3, which has no converted copy.
    QCOMPARE(reader.pictureFile(page.objects[0]), folder + QLatin1String("beach.bmp"));
    QCOMPARE(reader.pictureFile(page.objects[1]), folder + QLatin1String("beach.jpg"));
    QCOMPARE(reader.pictureFile(page.objects[2]), folder + QLatin1String("beach.jpg"));
}

void TestPageReader::everyWrittenKindNameReadsBack()
{
    // Every kind from Image to Index must read back from its page-file name, in both the original
    // and capital letters.
    for (int kind = int(ObjectKind::Image); kind <= int(ObjectKind::Index); ++kind) {
        const auto k = static_cast<ObjectKind>(kind);
        QCOMPARE(int(itemTypeToKind(kindToName(k, true), true)), kind);
        QCOMPARE(int(itemTypeToKind(kindToName(k, true).toUpper(), true)), kind);
    }
    // Only page files store "Text" for rich text; elsewhere it is a label.
    QCOMPARE(int(itemTypeToKind(QStringLiteral("TEXT"), false)), int(ObjectKind::Label));
    // Outside page files, a label is named "Text" and rich text "Rich Text Block". Unknown has no
    // name.
    QCOMPARE(kindToName(ObjectKind::Label, false), QStringLiteral("Text"));
    QCOMPARE(kindToName(ObjectKind::RichText, false), QStringLiteral("Rich Text Block"));
    QVERIFY(kindToName(ObjectKind::Unknown, true).isEmpty());
}

void TestPageReader::longValueIsCutAt2047Characters()
{
    // The 3000-character caption is cut to 2047, and the cut does not run into the next key.
    const QByteArray caption(3000, 'x');
    const ObjectRecord o = readItem("ItemType=Label\nCaption=" + caption + "\nCaption2=short\n");
    QCOMPARE(o.caption, QString(2047, u'x'));
    QCOMPARE(o.caption2, QStringLiteral("short"));
}

void TestPageReader::clBackgroundMeansNoRichTextBackground()
{
    // On rich text, FontColor clBackground means no background colour. Any real colour gives one.
    QVERIFY(!readItem("ItemType=Rich Text\nFontColor=clBackground\n").richTextHasBackground());
    QVERIFY(readItem("ItemType=Rich Text\nFontColor=clWhite\n").richTextHasBackground());
}

void TestPageReader::pageSettingsDefaultsAndOlderKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QJsonObject>("expected");

    // This is the page background when none is stored: style -9 and the yellow album page
    // background from makeContext.
    const QJsonObject useDefault{{"style", -9}, {"color1", "#FFFF00"}, {"color2", "#FFFF00"}, {"file", ""}};
    // With nothing stored, there is no design size, delay 0 and transition -1. The page number is
    // shown and the page is not marked auto-created.
    QTest::newRow("nothing stored")
        << QByteArray() << QJsonObject{{"designSize", QJsonValue::Null}, {"background", useDefault}, {"delay", 0},
                                       {"transition", -1}, {"showPageNumber", true}, {"autoCreated", false}};
    QTest::newRow("all stored")
        << QByteArray("[PageInfo]\nPageDesignWidth=800\nPageDesignHeight=600\nPageDelay=7\nPageTransition=2\n"
                      "PageShowPageNumber=False\nPageAutoCreated=TRUE\n[Page_Style]\nBackgroundStyle=3\n"
                      "BackgroundColor1=clRed\nBackgroundColor2=clBlue\nBackgroundFile=tex.bmp\n")
        << QJsonObject{{"designSize", QJsonArray{800, 600}},
                       {"background", QJsonObject{{"style", 3}, {"color1", "#FF0000"}, {"color2", "#0000FF"},
                                                  {"file", "tex.bmp"}}},
                       {"delay", 7}, {"transition", 2}, {"showPageNumber", false}, {"autoCreated", true}};
    // A design size needs both numbers, so a width alone gives null. "maybe" is not a boolean, so
    // showPageNumber keeps its default of true.
    QTest::newRow("half a design size is none")
        << QByteArray("[PageInfo]\nPageDesignWidth=800\nPageDesignHeight=wide\nPageShowPageNumber=maybe\n")
        << QJsonObject{{"designSize", QJsonValue::Null}, {"background", useDefault}, {"delay", 0},
                       {"transition", -1}, {"showPageNumber", true}, {"autoCreated", false}};
    // The older PagePageFile key holds either a colour name or a file. A colour gives style 0 with
    // that colour first, and the second colour stays yellow. A file gives style 20 with that file.
    QTest::newRow("older colour background")
        << QByteArray("[PageInfo]\nPagePageFile=clNavy\n")
        << QJsonObject{{"designSize", QJsonValue::Null},
                       {"background", QJsonObject{{"style", 0}, {"color1", "#000080"}, {"color2", "#FFFF00"}, {"file", ""}}},
                       {"delay", 0}, {"transition", -1}, {"showPageNumber", true}, {"autoCreated", false}};
    QTest::newRow("older texture background")
        << QByteArray("[PageInfo]\nPagePageFile=C:\\Tex\\paper.jpg\n")
        << QJsonObject{{"designSize", QJsonValue::Null},
                       {"background", QJsonObject{{"style", 20}, {"color1", "#FFFF00"}, {"color2", "#FFFF00"},
                                                  {"file", "C:\\Tex\\paper.jpg"}}},
                       {"delay", 0}, {"transition", -1}, {"showPageNumber", true}, {"autoCreated", false}};
}

void TestPageReader::pageSettingsDefaultsAndOlderKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QJsonObject, expected);
    const PageRecord page = PageReader(makeContext()).read(iniOf(text));
    QCOMPARE(pageSettingsToJson(page.settings), expected);
}

void TestPageReader::missingPageFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page9.pag"));
    // Reading a path that does not exist gives NotFound, an error message naming the path, and an
    // empty page.
    const PageReadResult result = PageReader(makeContext(dir.path())).readFile(path);
    QCOMPARE(result.status, PageReadResult::Status::NotFound);
    QCOMPARE(result.errorString, QLatin1String("The page file, ") + path + QLatin1String(", cannot be found!"));
    QVERIFY(result.page.objects.isEmpty());

    // A folder of that name is no page file either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("page9.pag")));
    // A folder at that path is also reported as NotFound.
    QCOMPARE(PageReader(makeContext(dir.path())).readFile(path).status, PageReadResult::Status::NotFound);
}

void TestPageReader::backCoverReadsSettingsOnly()
{
    PageReadContext context = makeContext();
    // With readObjects off, page settings are still read but no object sections are.
    context.readObjects = false;
    const PageRecord page = PageReader(context).read(iniOf("[PageInfo]\nPageDelay=3\n" + labelSections(1, 3)));
    QCOMPARE(page.settings.delay, 3);
    QVERIFY(page.objects.isEmpty());
}

void TestPageReader::canonicalPageDumpsAsJson()
{
    // The test data folder is also the project folder, so the page's file names resolve into it.
    const QString folder = QStringLiteral(MAVO_TEST_DATA_DIR "/pages/");
    const PageReadResult result = PageReader(makeContext(folder)).readFile(folder + QLatin1String("canonical.pag"));
    QVERIFY(result.ok());
    const QJsonObject json = pageToJson(result.page);
    // Keys are compared in sorted order: objects, then settings.
    QCOMPARE(json.keys(), (QStringList{"objects", "settings"}));
    QCOMPARE(json["settings"].toObject(),
             (QJsonObject{{"designSize", QJsonArray{674, 500}},
                          {"background", QJsonObject{{"style", 1}, {"color1", "#000080"}, {"color2", "#FFFFFF"}, {"file", ""}}},
                          {"delay", 5}, {"transition", 3}, {"showPageNumber", false}, {"autoCreated", false}}));

    const QJsonArray objects = json["objects"].toArray();
    QCOMPARE(objects.size(), 3); // Item_3 has an unknown kind, Item_9 lies past Items
    const QJsonObject picture = objects[0].toObject();
    // The older picture link gives type 50, and the second style keeps its fixed size.
    const QJsonObject expectedPicture{
        {"item", 1}, {"kind", 1}, {"left", 134}, {"top", 250}, {"width", 240}, {"height", 300},
        {"caption", "Beach"}, {"caption2", "Summer 2004"}, {"fileName", folder + "beach.jpg"},
        {"relatedFileName", "Gold Corners"}, {"convFileName", ""}, {"horzPos", 0}, {"vertPos", 0}, {"groupId", 7},
        {"vertical", 0}, {"horizontal", 0}, {"autostart", true}, {"transparent", false},
        {"options", QJsonArray{true, true, false, false, false}}, {"displayAngle", 90},
        {"style", QJsonObject{{"font", "Arial"}, {"size", 14}, {"fixed", false}, {"color", "#000080"}, {"bold", true},
                              {"italic", false}, {"underline", false}, {"shadowDepth", 0}, {"shadowColor", "#808080"},
                              {"angle", 0}}},
        {"style2", QJsonObject{{"font", "Times New Roman"}, {"size", 10}, {"fixed", true}, {"color", "#996633"},
                               {"bold", false}, {"italic", true}, {"underline", false}, {"shadowDepth", 0},
                               {"shadowColor", "#808080"}, {"angle", 0}}},
        {"border", QJsonObject{{"twoColor", true}, {"innerWidth", 12}, {"innerColor", "#FFFFFF"}, {"outerWidth", 2},
                               {"outerColor", "#000000"}}},
        {"shadow", QJsonObject{{"radius", 6}, {"offset", 5}, {"color", "#404040"}}},
        {"link", QJsonObject{{"type", 50}, {"page", 0}, {"file", ""}}},
    };
    QCOMPARE(picture, expectedPicture);

    const QJsonObject heading = objects[1].toObject();
    QCOMPARE(heading["kind"].toInt(), 3);
    // The heading's rectangle, angle and link are read from the stored page.
    QCOMPARE((QList<int>{heading["left"].toInt(), heading["top"].toInt(), heading["width"].toInt(), heading["height"].toInt()}),
             (QList<int>{80, 10, 1, 40}));
    QCOMPARE(heading["style"].toObject()["angle"].toInt(), -15);
    QCOMPARE(heading["link"].toObject(), (QJsonObject{{"type", 1}, {"page", 0}, {"file", ""}}));

    const QJsonObject video = objects[2].toObject();
    QCOMPARE(video["item"].toInt(), 4);
    // The video button's file names resolve into the project folder. It is transparent and has no
    // link (-1).
    QCOMPARE((QList<int>{video["left"].toInt(), video["top"].toInt(), video["width"].toInt(), video["height"].toInt()}),
             (QList<int>{194, 10, 606, 450}));
    QCOMPARE(video["fileName"].toString(), folder + "clip.avi");
    QCOMPARE(video["relatedFileName"].toString(), folder + "button.bmp");
    QCOMPARE(video["transparent"].toBool(), true);
    QCOMPARE(video["link"].toObject()["type"].toInt(), -1);
}

QTEST_GUILESS_MAIN(TestPageReader)
#include "tst_pagereader.moc"
