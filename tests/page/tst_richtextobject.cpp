// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/text/richtextobject.h"

#include "../support/objectimage.h"
#include "../support/pagecontext.h"

namespace {

// Holds one HYPERLINK field whose shown text differs from its target, and a bare www address in a
// second paragraph; both the anchor and the builder tests use it.
const QByteArray LinkedRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 "
                              "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/harbour\"}"
                              "{\\fldrslt click here}} for the harbour.\\par "
                              "Or see www.example.org today.\\par}";

// Places the block at 300x120 pixels, stores the colour argument in style.fontColor (which these
// tests treat as the background), and stores the border flag in options[1].
ObjectRecord richTextRecord(const QString &file, quint32 background, bool border = false)
{
    ObjectRecord r;
    r.kind = ObjectKind::RichText;
    r.rect = QRect(20, 30, 300, 120);
    r.fileName = file;
    r.style.fontColor = VclColor(background);
    r.options[1] = border;
    return r;
}

// The middle of the character at @p position, in object coordinates.
QPoint characterPoint(const RichTextObject &object, int position)
{
    // Finds the block and the layout line holding the position, then takes the middle of the
    // character from the cursor x before and after it (for example 10 and 16 give 13) and the
    // middle of the line's height.
    const QTextDocument &doc = *object.document();
    const QTextBlock block = doc.findBlock(position);
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const QPointF origin = layout->position();
    const qreal x = (line.cursorToX(inBlock) + line.cursorToX(inBlock + 1)) / 2;
    // Adds the 2-pixel inset these tests expect a border to put before the text, because anchorAt
    // takes object coordinates.
    const int border = object.hasBorder() ? 2 : 0;
    return QPoint(int(origin.x() + x) + border, int(origin.y() + line.y() + line.height() / 2) + border);
}

} // namespace

class TestRichTextObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void backgroundIsTheColourOrThePage_data();
    void backgroundIsTheColourOrThePage();
    void unreadableFileShowsTheErrorText_data();
    void unreadableFileShowsTheErrorText();
    void plainTextFileIsShownAsItIs();
    void anchorAtFindsHyperlinkFieldsAndWebAddresses_data();
    void anchorAtFindsHyperlinkFieldsAndWebAddresses();
    void textBeyondTheBlockIsCutOff();
    void builderListsTheShortenedText();
    void exampleStoryLoadsWithItsPictureTableAndLink();

private:
    QString write(const QString &name, const QByteArray &data);
    std::unique_ptr<RichTextObject> build(const ObjectRecord &record);

    // Recreated by init before every test function, so each test writes into an empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRichTextObject::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestRichTextObject::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // A failed open or a short write both return an empty path, which then reaches the record as
    // an empty file name.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

std::unique_ptr<RichTextObject> TestRichTextObject::build(const ObjectRecord &record)
{
    auto object = std::make_unique<RichTextObject>(record);
    // Callers check loaded() right after this, so the file is expected to load during update with
    // the page context.
    object->update(pageContext());
    return object;
}

void TestRichTextObject::backgroundIsTheColourOrThePage_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QRgb>("corner");
    QTest::addColumn<QRgb>("topLeft");
    // The Background colour leaves pixels fully transparent (0) and gives an invalid background();
    // with a border, the top-left pixel is grey while the inside keeps the fill.
    QTest::newRow("clBackground is transparent") << VclColor::Background << false << QRgb(0) << QRgb(0);
    QTest::newRow("yellow fills") << VclColor::Yellow << false << qRgb(255, 255, 0) << qRgb(255, 255, 0);
    QTest::newRow("white with border") << VclColor::White << true << qRgb(255, 255, 255) << qRgb(128, 128, 128);
    QTest::newRow("transparent with border") << VclColor::Background << true << QRgb(0) << qRgb(128, 128, 128);
}

void TestRichTextObject::backgroundIsTheColourOrThePage()
{
    QFETCH(quint32, colour);
    QFETCH(bool, border);
    QFETCH(QRgb, corner);
    QFETCH(QRgb, topLeft);
    const auto object = build(richTextRecord(write(QStringLiteral("a.txt"), "Hello"), colour, border));
    QVERIFY(object->loaded());
    const QImage image = objectImage(*object);
    // This point is 10 pixels in from the bottom-right corner, away from the short text drawn at
    // the top left.
    const QPoint inside(image.width() - 10, image.height() - 10);
    QCOMPARE(image.pixel(inside), corner);
    QCOMPARE(image.pixel(0, 0), topLeft);
    // background() is valid exactly when a real colour was given.
    QCOMPARE(object->background().isValid(), colour != VclColor::Background);
}

void TestRichTextObject::unreadableFileShowsTheErrorText_data()
{
    QTest::addColumn<QString>("file");
    // Three ways to fail: a file that does not exist, no file name at all, and a directory.
    QTest::newRow("missing") << QStringLiteral("missing.rtf");
    QTest::newRow("no file name") << QString();
    QTest::newRow("a folder") << QStringLiteral(".");
}

void TestRichTextObject::unreadableFileShowsTheErrorText()
{
    QFETCH(QString, file);
    // The empty row must stay empty, because filePath of an empty name would point at the
    // directory itself.
    const QString path = file.isEmpty() ? QString() : m_dir->filePath(file);
    const auto object = build(richTextRecord(path, VclColor::White));
    QVERIFY(!object->loaded());
    QVERIFY(!object->errorString().isEmpty());
    // On failure, the list caption becomes the same fixed error text that
    // RichTextLoader::errorText returns.
    QCOMPARE(object->listCaption(), QStringLiteral("Error loading text"));
    // The error text is drawn like any other text.
    const QImage image = objectImage(*object);
    // Looks for any pixel with a grey level below 100 in the top-left 100x30 area, as a sign that
    // the error text was drawn.
    bool dark = false;
    for (int y = 0; y < 30 && !dark; ++y)
        for (int x = 0; x < 100 && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
    QVERIFY(dark);
}

void TestRichTextObject::plainTextFileIsShownAsItIs()
{
    const auto object = build(richTextRecord(write(QStringLiteral("notes.txt"), "{not rtf}\r\nsecond line"),
                                             VclColor::White));
    QVERIFY(object->loaded());
    // CRLF becomes a newline and the braces stay, so the caption is the file's text unchanged.
    QCOMPARE(object->listCaption(), QStringLiteral("{not rtf}\nsecond line"));
}

void TestRichTextObject::anchorAtFindsHyperlinkFieldsAndWebAddresses_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("anchor");
    // "click" and "here" both sit inside the field; the border row shows that the inset is allowed
    // for when hit-testing.
    QTest::newRow("hyperlink field") << false << QStringLiteral("click") << QStringLiteral("http://example.com/harbour");
    QTest::newRow("hyperlink field inside a border") << true << QStringLiteral("here")
                                                     << QStringLiteral("http://example.com/harbour");
    QTest::newRow("web address in the text") << false << QStringLiteral("example.org")
                                             << QStringLiteral("http://www.example.org");
    // "harbour." is ordinary text after the field, so no anchor is expected.
    QTest::newRow("plain text") << false << QStringLiteral("harbour.") << QString();
}

void TestRichTextObject::anchorAtFindsHyperlinkFieldsAndWebAddresses()
{
    QFETCH(bool, border);
    QFETCH(QString, word);
    QFETCH(QString, anchor);
    const auto object = build(richTextRecord(write(QStringLiteral("links.rtf"), LinkedRtf), VclColor::White, border));
    QVERIFY(object->loaded());
    const int position = object->document()->toPlainText().indexOf(word);
    QVERIFY(position >= 0);
    // Using the word's second character keeps the point clear of the boundary with the previous
    // fragment.
    const QString found = object->anchorAt(characterPoint(*object, position + 1));
    // The bare address is only checked to contain its host, not compared exactly.
    if (anchor.startsWith(QStringLiteral("http://www")))
        QVERIFY2(found.contains(QStringLiteral("www.example.org")), qPrintable(found));
    else
        QCOMPARE(found, anchor);
    // A point near the bottom-right corner lies below both short paragraphs and must find no
    // anchor.
    QVERIFY(object->anchorAt(QPoint(object->geometry().width() - 3, object->geometry().height() - 3)).isEmpty());
}

void TestRichTextObject::textBeyondTheBlockIsCutOff()
{
    // 40 lines are much taller than the 120-pixel block, so text would overflow if it were not
    // clipped.
    QByteArray lines;
    for (int i = 0; i < 40; ++i)
        lines += "line line line line\n";
    ObjectRecord record = richTextRecord(write(QStringLiteral("long.txt"), lines), VclColor::Background);
    const auto object = build(record);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Paints into a 400x400 image, but only the block's 300x120 rectangle may be drawn on.
    object->paint(painter, QRect(0, 0, 300, 120));
    painter.end();
    // Samples every 7th row and every 3rd column below the block; each must still be fully
    // transparent.
    for (int y = 120; y < 400; y += 7)
        for (int x = 0; x < 400; x += 3)
            QCOMPARE(image.pixel(x, y), 0u);
}

void TestRichTextObject::builderListsTheShortenedText()
{
    PageObjectList list;
    const QString file = write(QStringLiteral("story.rtf"), LinkedRtf);
    QVERIFY(createPageObject(list, richTextRecord(file, VclColor::White), pageContext()));
    // The entry starts with the type label, followed by the document's first words cut short with
    // "...".
    QCOMPARE(list.entries(), QStringList(QStringLiteral("RICH TEXT BLOCK: click here for the...{1}")));
    // The builder must have stored the object as a RichTextObject, not as some other page object.
    QVERIFY(dynamic_cast<RichTextObject *>(&list.at(0)));
}

void TestRichTextObject::exampleStoryLoadsWithItsPictureTableAndLink()
{
    // MAVO_EXAMPLE_DIR comes from the build; without the example file, the test is skipped rather
    // than failed.
    const QString file = QStringLiteral(MAVO_EXAMPLE_DIR "/sunset.rtf");
    if (!QFileInfo::exists(file))
        QSKIP("example album not built");
    const auto object = build(richTextRecord(file, VclColor::White, true));
    QVERIFY2(object->loaded(), qPrintable(object->errorString()));
    const QString html = object->document()->toHtml();
    // The HTML export shows whether a table and a picture made it into the document.
    QVERIFY(html.contains(QStringLiteral("<table")));
    QVERIFY(html.contains(QStringLiteral("<img")));
    const QString text = object->document()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Wednesday")));
    // Offset 2 lands inside the linked address, whose target must be the full URL with scheme.
    QCOMPARE(object->anchorAt(characterPoint(*object, text.indexOf(QStringLiteral("example.org/tides")) + 2)),
             QStringLiteral("http://www.example.org/tides"));
}

QTEST_MAIN(TestRichTextObject)
#include "tst_richtextobject.moc"
