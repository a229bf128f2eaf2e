// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfreader.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

QString plainText(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader reader;
    if (!reader.read(rtf, &document))
        return QStringLiteral("<not read>");
    // Raw text keeps line separators and no-break spaces that toPlainText() replaces.
    QString text = document.toRawText();
    // The two extra code points are swapped for newlines too, so that one expected string can show
    // paragraph ends and table cell or frame edges in the same way.
    for (QChar separator : {QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
        text.replace(separator, u'\n'); // paragraph and table frame boundaries
    return text;
}

// The character format of the first fragment whose text is "X".
QTextCharFormat formatOfX(const QTextDocument &document)
{
    // Walks every block in document order and then each fragment in the block. The first fragment
    // whose whole text is "X" wins. If no such fragment exists, the result is a default, invalid
    // format, which appliesCharacterFormats catches with isValid().
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == QLatin1String("X"))
                return it.fragment().charFormat();
        }
    }
    return {};
}

// Gives the lowercase hex form that a \pict group takes as its picture data.
QByteArray hexOf(const QByteArray &data)
{
    return data.toHex();
}

// Fills an image of the given size with one colour and saves it as PNG into an in-memory buffer.
// The tests can then compare the decoded resource's pixel size with the size asked for here.
QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Collects the image format of every image fragment in document order. The picture tests count
// these entries and read their width and height.
QList<QTextImageFormat> imagesOf(const QTextDocument &document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
    }
    return images;
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void recognisesRtfByItsHeader_data();
    void recognisesRtfByItsHeader();
    void extractsTextOfEachConstruct_data();
    void extractsTextOfEachConstruct();
    void appliesCharacterFormats_data();
    void appliesCharacterFormats();
    void appliesParagraphFormats();
    void keepsParagraphFormatsScopedToGroups();
    void readsTabStops();
    void buildsTablesFromRows();
    void growsTableForExtraCells();
    void turnsHyperlinkFieldsIntoAnchors_data();
    void turnsHyperlinkFieldsIntoAnchors();
    void embedsPngPicturesAsResources();
    void embedsBinaryPictureData();
    void passesMetafilesToTheRenderer_data();
    void passesMetafilesToTheRenderer();
    void skipsMetafilesWithoutRenderer();
    void showsDrawingObjectPictureOnce();
    void survivesHostileInput_data();
    void survivesHostileInput();
};

// Header rows: leading CR/LF and blanks and a UTF-8 byte order mark are allowed before "{\rtf".
// Text before the brace, a group that has no \rtf word, an empty input and a header that is cut
// short are all rejected.
void TestRtfReader::recognisesRtfByItsHeader_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("isRtf");
    QTest::newRow("rtf1") << QByteArray("{\\rtf1 x}") << true;
    QTest::newRow("old rtf0") << QByteArray("{\\rtf0\\ansi x}") << true;
    QTest::newRow("leading blank lines") << QByteArray("\r\n {\\rtf1 x}") << true;
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("Hello {\\rtf1}") << false;
    QTest::newRow("fragment without header") << QByteArray("{\\pard Hello\\par}") << false;
    QTest::newRow("cut header") << QByteArray("{\\rt") << false;
}

void TestRtfReader::recognisesRtfByItsHeader()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, isRtf);
    // isRtf() on its own must agree with read(), and errorString() must be empty exactly when
    // reading succeeds.
    QCOMPARE(RtfReader::isRtf(data), isRtf);
    QTextDocument document;
    RtfReader reader;
    QCOMPARE(reader.read(data, &document), isRtf);
    QCOMPARE(reader.errorString().isEmpty(), isRtf);
}

void TestRtfReader::extractsTextOfEachConstruct_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("plain words") << QByteArray("{\\rtf1\\ansi Hello world}") << "Hello world";
    QTest::newRow("line breaks in source are ignored") << QByteArray("{\\rtf1 Hel\r\nlo}") << "Hello";
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 One\\par Two}") << "One\nTwo";
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{a\\}\\\\}") << "{a}\\";
    // The single space after \b and after \b0 only ends the control word and is dropped. The
    // second space after \b0 is text, which gives "bold plain".
    QTest::newRow("control word delimiter space") << QByteArray("{\\rtf1 \\b bold\\b0  plain}") << "bold plain";
    QTest::newRow("hex in windows-1252") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}") << u"café “q”"_qs;
    QTest::newRow("ansicpg 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}") << u"При"_qs;
    QTest::newRow("font charset 238") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\f0 \\'b9\\'9c}") << u"ąś"_qs;
    QTest::newRow("font charset 161 greek") << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset161 A;}}\\f1 \\'e1}") << u"α"_qs;
    QTest::newRow("charset 0 is western in other code page") << QByteArray("{\\rtf1\\ansicpg932{\\fonttbl{\\f0\\fcharset0 Century;}}\\f0 \\'93x\\'94}") << u"“x”"_qs;
    QTest::newRow("shift-jis pair") << QByteArray("{\\rtf1\\ansicpg932 \\'82\\'a0}") << u"あ"_qs;
    QTest::newRow("shift-jis lead byte then literal") << QByteArray("{\\rtf1\\ansicpg932 \\'82\\'a0\\'83A}") << u"あア"_qs;
    QTest::newRow("gbk font") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0}") << u"中"_qs;
    QTest::newRow("big5 via cpg") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg950 MingLiU;}}\\f0 \\'a4\\'a4}") << u"中"_qs;
    QTest::newRow("unicode skips one fallback") << QByteArray("{\\rtf1 \\u945?b}") << u"αb"_qs;
    QTest::newRow("uc2 skips two hex fallbacks") << QByteArray("{\\rtf1\\uc2 \\u24180\\'94\\'4eok}") << u"年ok"_qs;
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u945 b}") << u"αb"_qs;
    QTest::newRow("uc scoped to group") << QByteArray("{\\rtf1 {\\uc2\\u228\\'E8a}\\u945?}") << u"äα"_qs;
    QTest::newRow("skip stops at group end") << QByteArray("{\\rtf1\\uc5 {\\u945}b}") << u"αb"_qs;
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
    // −10240 wraps to 0xD800 and −8398 wraps to 0xDF32. Together this high and low surrogate pair
    // forms the single character U+10332.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10240?\\u-8398?}") << u"𐌲"_qs;
    // An unpaired surrogate becomes U+FFFD, and the text on either side is kept.
    QTest::newRow("lone high surrogate") << QByteArray("{\\rtf1\\uc0 a\\u-10240 b}") << u"a\uFFFDb"_qs;
    QTest::newRow("lone low surrogate") << QByteArray("{\\rtf1\\uc0 a\\u-9216 b}") << u"a\uFFFDb"_qs;
    QTest::newRow("special characters") << QByteArray("{\\rtf1 a\\tab b\\emdash c\\endash d\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\_}")
                                        << u"a\tb—c–d•‘’“”\u00A0\u2011"_qs;
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b}") << u"a\u2028b"_qs;
    QTest::newRow("optional hyphen dropped") << QByteArray("{\\rtf1 hy\\-phen}") << "hyphen";
    QTest::newRow("tables of fonts, colours, styles, info hidden")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title T}{\\author A}}Body}") << "Body";
    QTest::newRow("unknown starred destination skipped") << QByteArray("{\\rtf1 a{\\*\\mystery b{c}}d}") << "ad";
    QTest::newRow("unknown control word ignored") << QByteArray("{\\rtf1 a\\frobnicate42 b}") << "ab";
    QTest::newRow("header and footnote skipped") << QByteArray("{\\rtf1{\\header H}a{\\footnote F}b}") << "ab";
    QTest::newRow("hidden text skipped") << QByteArray("{\\rtf1 a{\\v secret}b}") << "ab";
    QTest::newRow("upr reads the unicode half") << QByteArray("{\\rtf1 {\\upr{x\\'82\\'a0}{\\*\\ud{\\u12354?}}}}") << u"あ"_qs;
    QTest::newRow("field shows its result") << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}") << "7";
    // The \listtext marker is kept as text and lands in front of the paragraph's own text.
    QTest::newRow("listtext marker kept") << QByteArray("{\\rtf1{\\listtext 1.\\tab}\\ls1 One\\par}") << "1.\tOne\n";
    QTest::newRow("pntext symbol bullet") << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Symbol;}}{\\pntext\\f2\\'B7\\tab}A}") << u"•\tA"_qs;
    // The \pn numbering starts at \pnstart1 and counts up by one per paragraph, with \pntxta "."
    // placed after each number. Only the first paragraph has a \pntext, yet the second and third
    // still get 2. and 3.
    QTest::newRow("pn numbering continues") << QByteArray("{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}A\\par B\\par C}")
                                            << "1.\tA\n2.\tB\n3.\tC";
    QTest::newRow("pn bullet without text") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb -}}A\\par B}") << "-\tA\n-\tB";
    // \pnlcrm with \pnstart3 gives lowercase roman "iii", followed by the \pntxta text ")".
    QTest::newRow("pn roman") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart3{\\pntxta )}}A}") << "iii)\tA";
    // \ls3 is found through the override table and leads to \listid7. Its level starts at 2, which
    // shows as "b.". The later \pard clears the list, so "C" gets no marker.
    QTest::newRow("ls numbered from list table")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4\\levelstartat2}\\listid7}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}\\pard\\ls3 A\\par B\\par\\pard C}")
        << "b.\tA\nc.\tB\nC";
    QTest::newRow("ls bullet from list table")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 A}")
        << u"•\tA"_qs;
    QTest::newRow("symbol font mapped to greek") << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 abg}") << u"αβγ"_qs;
    QTest::newRow("symbol private use mapped") << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1\\u-3913?}") << u"•"_qs;
    QTest::newRow("other symbol font kept as is") << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Marlett;}}\\f1 \\'61}") << "a";
    QTest::newRow("wingdings check mark") << QByteArray("{\\rtf1{\\fonttbl{\\f3\\fcharset2 Wingdings;}}\\f3\\'fc}") << u"✓"_qs;
    QTest::newRow("text after last brace ignored") << QByteArray("{\\rtf1 a}junk") << "a";
    // Reaching the end of the input inside open groups still keeps the text read so far.
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 a{\\b b") << "ab";
    QTest::newRow("backslash newline is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb";
    // The inner table at \itap2 is not built. Its cell text joins the outer cell as a paragraph of
    // its own.
    QTest::newRow("nested table cells flattened")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\pard\\intbl A\\par\\itap2 B\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\itap1 C\\cell\\row}")
        << "\nA\nB\nC\n"; // a table that opens the document follows an empty paragraph
    QTest::newRow("list marker in a table cell stays in the cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1000{\\listtext\\pard\\plain 1.\\tab}\\pard\\intbl A\\cell\\row\\pard B}")
        << "\n1.\tA\nB";
    // clang-format on
}

void TestRtfReader::extractsTextOfEachConstruct()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plainText(rtf), text);
}

void TestRtfReader::appliesCharacterFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    const QByteArray tables = "{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    // Wraps each body in a header with the shared font and colour tables, so \f1 means Courier
    // New, \cf1 means red and \cf2 means blue.
    auto row = [&](const char *name, const QByteArray &body, int property, const QVariant &value) {
        QTest::newRow(name) << QByteArray("{\\rtf1" + tables + body + "}") << property << value;
    };
    row("bold", "{\\b X}", QTextFormat::FontWeight, int(QFont::Bold));
    // Turning bold off leaves the weight property unset (an empty QVariant) rather than set to
    // normal.
    row("bold off", "\\b\\b0 X", QTextFormat::FontWeight, QVariant());
    row("italic", "\\i X", QTextFormat::FontItalic, true);
    row("underline", "\\ul X", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::SingleUnderline));
    // Double underline is read as plain single underline.
    row("double underline", "\\uldb X", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::SingleUnderline));
    row("underline none", "\\ul\\ulnone X", QTextFormat::TextUnderlineStyle, QVariant());
    row("strike", "\\strike X", QTextFormat::FontStrikeOut, true);
    row("superscript", "\\super X", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSuperScript));
    row("subscript", "\\sub X", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSubScript));
    row("raised by up", "\\up6 X", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSuperScript));
    row("nosupersub", "\\super\\nosupersub X", QTextFormat::TextVerticalAlignment, QVariant());
    // \fs counts half points, so 31 gives 15.5 points.
    row("size in half points", "\\fs31 X", QTextFormat::FontPointSize, 15.5);
    row("default size", "X", QTextFormat::FontPointSize, 12.0);
    // A size parameter too large for int is clamped, and the point size ends up at 1638.
    row("huge size clamped", "\\fs99999999999 X", QTextFormat::FontPointSize, 1638.0);
    row("font family", "\\f1 X", QTextFormat::FontFamilies, QStringList{QStringLiteral("Courier New")});
    // \deff1 makes font 1 the default, so X gets Courier New without any \f word.
    row("default font", "\\deff1 X", QTextFormat::FontFamilies, QStringList{QStringLiteral("Courier New")});
    row("all caps", "\\caps X", QTextFormat::FontCapitalization, int(QFont::AllUppercase));
    row("plain resets", "\\b\\i\\plain X", QTextFormat::FontWeight, QVariant());
    row("group restores", "{\\b a}X", QTextFormat::FontWeight, QVariant());
    row("foreground colour", "\\cf1 X", QTextFormat::ForegroundBrush, QColor(255, 0, 0));
    // Index 0 and an index past the colour table both leave the foreground unset, as opposed to
    // setting it to black.
    row("automatic colour", "\\cf0 X", QTextFormat::ForegroundBrush, QVariant());
    row("colour index out of range", "\\cf99 X", QTextFormat::ForegroundBrush, QVariant());
    row("highlight", "\\highlight2 X", QTextFormat::BackgroundBrush, QColor(0, 0, 255));
    row("character background", "\\cb1 X", QTextFormat::BackgroundBrush, QColor(255, 0, 0));
}

void TestRtfReader::appliesCharacterFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QTextDocument document;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &document));
    const QTextCharFormat format = formatOfX(document);
    QVERIFY2(format.isValid(), "no fragment \"X\"");
    QVariant actual = format.property(property);
    // Brushes are compared by their colour only, because the expected value is a plain QColor.
    if (actual.userType() == QMetaType::QBrush)
        actual = actual.value<QBrush>().color();
    QCOMPARE(actual, value);
}

void TestRtfReader::appliesParagraphFormats()
{
    QTextDocument document;
    RtfReader reader;
    // Lengths are in twips, and 15 twips make a pixel: \li720 gives 48, \ri360 gives 24, \fi-360
    // gives −24, \sb120 gives 8 and \sa240 gives 16. \sl360 with \slmult1 gives 360/240 = 150
    // percent proportional height. A negative \sl means an exact height, so −300 gives a fixed 20.
    QVERIFY(reader.read("{\\rtf1\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1 A\\par"
                        "\\pard\\qr B\\par\\pard\\qj C\\par\\pard\\sl-300 D\\par\\pard\\rtlpar E}",
                        &document));
    const QTextBlockFormat first = document.findBlockByNumber(0).blockFormat();
    QCOMPARE(first.alignment(), Qt::AlignHCenter);
    QCOMPARE(first.leftMargin(), 48.0);
    QCOMPARE(first.rightMargin(), 24.0);
    QCOMPARE(first.textIndent(), -24.0);
    QCOMPARE(first.topMargin(), 8.0);
    QCOMPARE(first.bottomMargin(), 16.0);
    QCOMPARE(first.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(first.lineHeight(), 150.0);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    // Each \pard resets the block format, so block 1 does not inherit the indent from block 0.
    QCOMPARE(document.findBlockByNumber(1).blockFormat().leftMargin(), 0.0);
    QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignJustify);
    QCOMPARE(document.findBlockByNumber(3).blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(document.findBlockByNumber(3).blockFormat().lineHeight(), 20.0);
    QCOMPARE(document.findBlockByNumber(4).blockFormat().layoutDirection(), Qt::RightToLeft);
}

void TestRtfReader::keepsParagraphFormatsScopedToGroups()
{
    QTextDocument document;
    RtfReader reader;
    // The \qc is set inside a group, so it is dropped when the group closes. "B" falls back to
    // left alignment.
    QVERIFY(reader.read("{\\rtf1{\\qc A\\par}B\\par}", &document));
    QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
}

void TestRtfReader::readsTabStops()
{
    QTextDocument document;
    RtfReader reader;
    // A \tqr or \tqc sets the type of the \tx that follows it. The positions convert at 15 twips a
    // pixel, so \tx1440 sits at 96.
    QVERIFY(reader.read("{\\rtf1\\pard\\tx1440\\tqr\\tx2880\\tqc\\tx4320 a\\tab b}", &document));
    const QList<QTextOption::Tab> tabs = document.firstBlock().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs.at(0).position, 96.0);
    QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
    QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
    QCOMPARE(tabs.at(2).type, QTextOption::CenterTab);
}

void TestRtfReader::buildsTablesFromRows()
{
    QTextDocument document;
    RtfReader reader;
    QVERIFY(reader.read("{\\rtf1 Before\\par"
                        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl a1\\cell b1\\cell\\row"
                        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl a2\\cell {\\b b2}\\cell\\row"
                        "\\pard After\\par}",
                        &document));
    QTextTable *table = nullptr;
    // Picks the first child frame that is a QTextTable; any frames after it are ignored.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    // Selects from the first to the last cursor position inside one cell, giving just that cell's
    // text.
    auto cellText = [&](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    QCOMPARE(cellText(0, 0), QStringLiteral("a1"));
    QCOMPARE(cellText(0, 1), QStringLiteral("b1"));
    QCOMPARE(cellText(1, 0), QStringLiteral("a2"));
    QCOMPARE(cellText(1, 1), QStringLiteral("b2"));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 2);
    // The column width comes from the gap between \cellx right edges. The first column is 1500
    // twips, and 1500 / 15 = 100 pixels.
    QCOMPARE(widths.at(0).rawValue(), 100.0);
    const QString text = document.toPlainText();
    QVERIFY(text.startsWith(QLatin1String("Before")));
    QVERIFY(text.contains(QLatin1String("After")));
    QVERIFY(text.indexOf(QLatin1String("b2")) < text.indexOf(QLatin1String("After")));
    // The final \par leaves an empty last block, so "After" is the block just before it.
    QCOMPARE(document.lastBlock().previous().text(), QStringLiteral("After"));
}

void TestRtfReader::growsTableForExtraCells()
{
    QTextDocument document;
    RtfReader reader;
    // Only one \cellx is declared, but three \cell words arrive, so the table grows to three
    // columns.
    QVERIFY(reader.read("{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell c\\cell\\row}", &document));
    QTextTable *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->rows(), 1);
    QCOMPARE(table->columns(), 3);
}

void TestRtfReader::turnsHyperlinkFieldsIntoAnchors_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("href");
    QTest::newRow("quoted url")
        << QByteArray("{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a?b=1\"}}{\\fldrslt{\\ul X}}}")
        << "http://example.com/a?b=1";
    // The \o switch and its tooltip argument are skipped, and the next quoted string is taken as
    // the target.
    QTest::newRow("with tooltip switch")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \\\\o \"tip\" \"https://example.org\"}{\\fldrslt X}}")
        << "https://example.org";
    // The \l switch points to a bookmark, which becomes a fragment href starting with '#'.
    QTest::newRow("bookmark") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \\\\l \"part2\"}{\\fldrslt X}}")
                              << "#part2";
    QTest::newRow("unquoted") << QByteArray("{\\field{\\*\\fldinst HYPERLINK mailto:a@b.c }{\\fldrslt X}}")
                              << "mailto:a@b.c";
    // Each path separator is four backslashes in the RTF source. RTF escaping reduces them to two
    // inside the instruction, and the field's own quoting reduces them again to one in the href.
    QTest::newRow("windows path") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"..\\\\\\\\a\\\\\\\\b.doc\"}{\\fldrslt X}}")
                                  << "..\\a\\b.doc";
    // \plain inside the result resets character formatting, but the anchor survives it.
    QTest::newRow("link survives plain") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://x.y\"}{\\fldrslt \\plain X}}")
                                         << "http://x.y";
    QTest::newRow("other field is no link") << QByteArray("{\\field{\\*\\fldinst PAGE}{\\fldrslt X}}") << QString();
}

void TestRtfReader::turnsHyperlinkFieldsIntoAnchors()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, href);
    QTextDocument document;
    RtfReader reader;
    QVERIFY(reader.read("{\\rtf1 See " + field + " now}", &document));
    // The instruction text must not show: only the field result "X" appears between the
    // surrounding words.
    QCOMPARE(document.toPlainText(), QStringLiteral("See X now"));
    const QTextCharFormat format = formatOfX(document);
    QCOMPARE(format.isAnchor(), !href.isEmpty());
    QCOMPARE(format.anchorHref(), href);
}

void TestRtfReader::embedsPngPicturesAsResources()
{
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich3\\picwgoal1500\\pichgoal750 "
                           + hexOf(pngBytes(QSize(4, 3))) + "}b}";
    QTextDocument document;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &document));
    // The picture sits in the text as U+FFFC, the object replacement character, between "a" and
    // "b".
    QCOMPARE(document.toPlainText(), QStringLiteral("a\uFFFCb"));
    const QList<QTextImageFormat> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().width(), 100.0);
    QCOMPARE(images.first().height(), 50.0);
    // The image is stored as a document resource under the name held in the image format.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(images.first().name())).value<QImage>();
    QCOMPARE(image.size(), QSize(4, 3));
}

void TestRtfReader::embedsBinaryPictureData()
{
    const QByteArray png = pngBytes(QSize(5, 5));
    // \bin is followed by its byte count and one space, and then exactly that many raw bytes.
    // These are not hex encoded.
    const QByteArray rtf = "{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}z}";
    QTextDocument document;
    RtfReader reader;
    QVERIFY(reader.read(rtf, &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("\uFFFCz"));
    const QList<QTextImageFormat> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().width(), 5.0); // no goal size: the picture's own pixels
}

// The expected goal size is worked out from the \pict words. With \picwgoal1440 and \pichgoal720,
// 1440 / 15 = 96 and 720 / 15 = 48.
void TestRtfReader::passesMetafilesToTheRenderer_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("goal");
    QTest::newRow("wmf with goal") << QByteArray("\\wmetafile8\\picw2540\\pich2540\\picwgoal1440\\pichgoal720 0102ff")
                                   << int(MetafileKind::Wmf) << QSize(96, 48);
    // The goals give 96 × 96, which \picscalex50 and \picscaley200 turn into 48 × 192.
    QTest::newRow("emf scaled") << QByteArray("\\emfblip\\picwgoal1440\\pichgoal1440\\picscalex50\\picscaley200 0102ff")
                                << int(MetafileKind::Emf) << QSize(48, 192);
    // With no goal, \picw and \pich are in hundredths of a millimetre. 2540 is one inch, which is
    // 96 pixels, and 5080 is 192.
    QTest::newRow("wmf himetric size") << QByteArray("\\wmetafile8\\picw2540\\pich5080 0102ff")
                                       << int(MetafileKind::Wmf) << QSize(96, 192);
}

void TestRtfReader::passesMetafilesToTheRenderer()
{
    QFETCH(QByteArray, picture);
    QFETCH(int, kind);
    QFETCH(QSize, goal);
    QByteArray seenData;
    int seenKind = -1;
    QSize seenGoal;
    RtfReader reader;
    // The renderer records what it was given and returns a green image of the goal size. The
    // reader is declared after the captured locals, so it is destroyed first.
    reader.setMetafileRenderer([&](const QByteArray &data, MetafileKind k, QSize g) {
        seenData = data;
        seenKind = int(k);
        seenGoal = g;
        QImage image(g, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    });
    QTextDocument document;
    QVERIFY(reader.read("{\\rtf1{\\pict" + picture + "}}", &document));
    // The hex text "0102ff" must reach the renderer as the three raw bytes.
    QCOMPARE(seenData, QByteArray("\x01\x02\xff"));
    QCOMPARE(seenKind, kind);
    QCOMPARE(seenGoal, goal);
    const QList<QTextImageFormat> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    // The image placed in the document takes the goal size, not the pixel size of the rendered
    // image.
    QCOMPARE(QSizeF(images.first().width(), images.first().height()), QSizeF(goal));
}

void TestRtfReader::skipsMetafilesWithoutRenderer()
{
    // With no renderer set, the metafile is dropped completely and leaves no replacement character
    // behind.
    QCOMPARE(plainText("{\\rtf1 a{\\pict\\wmetafile8 0102}b}"), QStringLiteral("ab"));
    RtfReader reader;
    // A renderer that returns a null image also drops the picture.
    reader.setMetafileRenderer([](const QByteArray &, MetafileKind, QSize) { return QImage(); });
    QTextDocument document;
    QVERIFY(reader.read("{\\rtf1 a{\\pict\\emfblip 0102}b}", &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("ab"));
}

void TestRtfReader::showsDrawingObjectPictureOnce()
{
    const QByteArray pict = "{\\pict\\pngblip " + hexOf(pngBytes(QSize(2, 2))) + "}";
    struct Case {
        QByteArray rtf;
        int images;
    };
    const Case cases[] = {
        // The drawing's own picture; its result for older readers is not shown again.
        {"{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + pict + "}}}{\\shprslt " + pict + "}}}", 1},
        // A fill picture is not content: the result is shown instead.
        {"{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn fillBlip}{\\sv " + pict + "}}}{\\shprslt " + pict + "}}}", 1},
        {"{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn fillBlip}{\\sv " + pict + "}}}}}", 0},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        RtfReader reader;
        QVERIFY(reader.read(c.rtf, &document));
        QCOMPARE(imagesOf(document).size(), c.images);
    }
}

void TestRtfReader::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("contains");
    // 200000 nested groups test nesting depth; the text on both sides of them must survive.
    QTest::newRow("deep nesting") << "{\\rtf1 a" + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "b}"
                                  << "ab";
    QTest::newRow("deep nesting unclosed") << "{\\rtf1 a" + QByteArray(100000, '{') << "a";
    QTest::newRow("huge parameter") << QByteArray("{\\rtf1\\li99999999999999999999\\fs-99999999999\\uc999999999 a\\u99999999999 b}")
                                    << "a";
    // A \bin length far larger than the remaining input must not stop the earlier text from being
    // returned.
    QTest::newRow("huge bin length") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999999999999 xyz}}") << "a";
    QTest::newRow("negative bin length") << QByteArray("{\\rtf1 a{\\pict\\bin-5 }b}") << "ab";
    QTest::newRow("truncated hex") << QByteArray("{\\rtf1 a\\'") << "a";
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("truncated picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a") << "a";
    QTest::newRow("broken png") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}") << "ab";
    QTest::newRow("broken dib") << QByteArray("{\\rtf1 a{\\pict\\dibitmap0 28000000ffffffffffffff}b}") << "ab";
    QTest::newRow("many cells") << "{\\rtf1\\trowd\\intbl " + QByteArray("x\\cell ").repeated(500) + "\\row}" << "x";
    QTest::newRow("row without cells") << QByteArray("{\\rtf1 a\\row\\cell b}") << "a";
    // Text before the header is not RTF, so this row passes an empty string and only checks that
    // the call returns.
    QTest::newRow("stray closing braces") << QByteArray("}}}{\\rtf1 a}") << QString();
    // An unknown \ansicpg still lets \'e9 come out as é.
    QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9}") << u"é"_qs;
    // A field nested inside another field's instruction is hidden together with that instruction,
    // so only the outer result "z" shows.
    QTest::newRow("field inside instruction") << QByteArray("{\\rtf1{\\field{\\*\\fldinst{\\field{\\*\\fldinst x}{\\fldrslt y}}}{\\fldrslt z}}}")
                                              << "z";
    QTest::newRow("pict inside pict") << QByteArray("{\\rtf1{\\pict{\\pict 00}}a}") << "a";
}

void TestRtfReader::survivesHostileInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, contains);
    const QString text = plainText(rtf);
    // An empty expected string means the row only checks that reading finishes; otherwise the
    // first 200 characters are printed on failure.
    if (!contains.isEmpty())
        QVERIFY2(text.contains(contains), qPrintable(text.left(200)));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
