// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextDocument>

#include <optional>

#include "imaging/metafile/metafile.h"
#include "output/webrichtext.h"
#include "page/objects/rtf/rtfreader.h"

// Each private slot is a Qt Test case that QTEST_MAIN runs in turn; links_data supplies the rows
// that links runs once each.
class TestWebRichText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks that every picture in the RTF reaches the writer callback with its own pixels and
    // shown size, and that the name the callback returns becomes the img src at the picture's
    // place in the text.
    void picturesBecomeFiles();
    // A writer that returns an empty name means the picture was not written, so no img may appear,
    // while the text on both sides of it stays.
    void pictureLeftOutWhenNotWritten();
    // Each row gives a HYPERLINK target, whether an anchor must survive, and whether it must open
    // in a new tab. Web and mailto targets keep the anchor and open a new tab, a place in the text
    // keeps the anchor in the same tab, and script, file, Windows path and data targets lose the
    // anchor.
    void links_data();
    void links();
    void textStaysText();
    // Reads a real Word RTF from the corpus and is skipped when that file is absent.
    void metafilePicturesFromWord();
};

namespace {

/** A small PNG as the hexadecimal digits of an RTF \pict group. */
QByteArray pngHex(const QSize &size, const QColor &colour)
{
    // An opaque RGB32 image filled with one colour lets the test compare a pixel against the exact
    // colour after the PNG round trip.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The PNG bytes are hex encoded because the RTF \pict group carries the picture as hexadecimal
    // digits.
    return png.toHex();
}

// Reads the RTF into the document and returns the reader's success flag. Metafile pictures are
// drawn through the renderer installed here.
bool readRtf(const QByteArray &rtf, QTextDocument *document)
{
    RtfReader reader;
    // The renderer ignores the MetafileKind and draws the bytes at the requested goal size. If
    // Metafile::load gives no value, it returns a null QImage.
    reader.setMetafileRenderer([](const QByteArray &data, MetafileKind, QSize goal) {
        const std::optional<Metafile> metafile = Metafile::load(data);
        return metafile ? metafile->toImage(goal) : QImage();
    });
    return reader.read(rtf, document);
}

// One call to the picture writer: the pixels it was handed and the size they are shown at in the
// text.
struct Written {
    QImage picture;
    QSizeF shown;
};

} // namespace

void TestWebRichText::picturesBecomeFiles()
{
    // 1440 x 1080 twips: 96 x 72 pixels in the text, from a picture of 64 x 48.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Before "
                           "{\\pict\\pngblip\\picw64\\pich48\\picwgoal1440\\pichgoal1080 "
        + pngHex(QSize(64, 48), Qt::red) + "} between {\\pict\\pngblip\\picw10\\pich10 " + pngHex(QSize(10, 10), Qt::blue)
        + "} after\\par}";
    QTextDocument document;
    QVERIFY(readRtf(rtf, &document));
    // A nonzero document margin, so the test can check below that the margin is not turned into an
    // HTML frame.
    document.setDocumentMargin(2);
    // A snapshot taken before export, so the last check can show that exporting leaves the
    // document untouched.
    const QString before = document.toHtml();
    QList<Written> written;
    // The name is numbered after the append, so the first picture becomes img/p-1.png and the
    // second img/p-2.png.
    const QString html = webRichTextHtml(document, [&](const QImage &picture, const QSizeF &shown) {
        written.append({picture, shown});
        return QStringLiteral("img/p-%1.png").arg(written.size());
    });
    QCOMPARE(written.size(), 2);
    QCOMPARE(written.at(0).picture.size(), QSize(64, 48));
    QCOMPARE(written.at(0).picture.pixelColor(3, 3), QColor(Qt::red));
    QCOMPARE(written.at(0).shown, QSizeF(96, 72));
    // The second picture has no \picwgoal or \pichgoal, so it is shown at its own 10 x 10.
    QCOMPARE(written.at(1).shown, QSizeF(10, 10));
    // The width and height come from the shown size, 96 x 72, not from the 64 x 48 pixels handed
    // to the writer.
    QVERIFY2(html.contains(QStringLiteral("<img src=\"img/p-1.png\" width=\"96\" height=\"72\"")), qPrintable(html));
    QVERIFY2(html.contains(QStringLiteral("<img src=\"img/p-2.png\"")), qPrintable(html));
    // In their places in the text, and the text's own names are gone.
    QVERIFY(html.indexOf(QStringLiteral("Before")) < html.indexOf(QStringLiteral("p-1.png")));
    QVERIFY(html.indexOf(QStringLiteral("p-1.png")) < html.indexOf(QStringLiteral("between")));
    QVERIFY(html.indexOf(QStringLiteral("p-2.png")) < html.indexOf(QStringLiteral("after")));
    QVERIFY(!html.contains(QStringLiteral("rtfimage")));
    QVERIFY(html.startsWith(QStringLiteral("<div")) && html.endsWith(QStringLiteral("</div>")));
    // The margin around the text is the page's to place, not a frame in the HTML.
    QVERIFY2(!html.contains(QStringLiteral("<table")), qPrintable(html));
    // The page's own text is not changed.
    QCOMPARE(document.toHtml(), before);
}

void TestWebRichText::pictureLeftOutWhenNotWritten()
{
    const QByteArray rtf = "{\\rtf1\\ansi One {\\pict\\pngblip\\picw8\\pich8 " + pngHex(QSize(8, 8), Qt::green) + "}two\\par}";
    QTextDocument document;
    QVERIFY(readRtf(rtf, &document));
    // The writer refuses every picture by returning an empty name.
    const QString html = webRichTextHtml(document, [](const QImage &, const QSizeF &) { return QString(); });
    QVERIFY2(!html.contains(QStringLiteral("<img")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("One")) && html.contains(QStringLiteral("two")));
}

void TestWebRichText::links_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("newTab");

    QTest::newRow("web address") << QByteArray("http://www.example.org/tides") << true << true;
    QTest::newRow("secure web address") << QByteArray("https://example.org/") << true << true;
    QTest::newRow("e-mail") << QByteArray("mailto:someone@example.org") << true << true;
    QTest::newRow("place in the text") << QByteArray("#notes") << true << false;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false << false;
    QTest::newRow("script, mixed case and blanks") << QByteArray(" JavaScript:alert(1)") << false << false;
    QTest::newRow("local file") << QByteArray("file:///etc/passwd") << false << false;
    QTest::newRow("program") << QByteArray("C:\\\\Windows\\\\notepad.exe") << false << false;
    QTest::newRow("data") << QByteArray("data:text/html,<b>x</b>") << false << false;
}

void TestWebRichText::links()
{
    QFETCH(QByteArray, target);
    QFETCH(bool, kept);
    QFETCH(bool, newTab);
    // Builds an RTF HYPERLINK field with the row's target quoted in the field instruction and "the
    // link" as the visible result.
    const QByteArray rtf = "{\\rtf1\\ansi See {\\field{\\*\\fldinst HYPERLINK \"" + target
        + "\"}{\\fldrslt the link}} here.\\par}";
    QTextDocument document;
    QVERIFY(readRtf(rtf, &document));
    // This document has no pictures, so an empty writer is passed.
    const QString html = webRichTextHtml(document, {});
    // The link's text is always kept, even in the rows where the anchor is dropped.
    QVERIFY2(html.contains(QStringLiteral("the link")), qPrintable(html));
    QCOMPARE(html.contains(QStringLiteral("<a ")), kept);
    QCOMPARE(html.contains(QStringLiteral("target=\"_blank\" rel=\"noopener noreferrer\"")), newTab);
    // A refused target must not leak anywhere, not even as text. The case-insensitive search also
    // covers the " JavaScript:" row.
    QVERIFY2(!html.contains(QStringLiteral("javascript"), Qt::CaseInsensitive), qPrintable(html));
    QVERIFY2(!html.contains(QStringLiteral("file:")), qPrintable(html));
}

void TestWebRichText::textStaysText()
{
    QTextDocument document;
    // The markup here is plain RTF text, so it has to come out escaped and never as live HTML
    // tags.
    QVERIFY(readRtf("{\\rtf1\\ansi <script>alert(\"x\")</script> & <a href=\"javascript:x\">\\par}", &document));
    const QString html = webRichTextHtml(document, {});
    QVERIFY2(!html.contains(QStringLiteral("<script")) && !html.contains(QStringLiteral("<a ")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;")));
}

void TestWebRichText::metafilePicturesFromWord()
{
    // MAVO_CORPUS_DIR is a string macro, joined at compile time to the relative path.
    QFile file(QStringLiteral(MAVO_CORPUS_DIR "/rtf/word97_old_wmf_tables.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("corpus file not present");
    QTextDocument document;
    QVERIFY(readRtf(file.readAll(), &document));
    int pictures = 0;
    const QString html = webRichTextHtml(document, [&](const QImage &picture, const QSizeF &shown) {
        // Pictures that are null or have an empty shown size are refused, so pictures counts only
        // the ones actually written.
        if (picture.isNull() || shown.isEmpty())
            return QString();
        return QStringLiteral("p%1.png").arg(++pictures);
    });
    QVERIFY(pictures > 0);
    // Each written picture yields exactly one img, and each refused one yields none.
    QCOMPARE(html.count(QStringLiteral("<img ")), pictures);
}

QTEST_MAIN(TestWebRichText)
#include "tst_webrichtext.moc"
