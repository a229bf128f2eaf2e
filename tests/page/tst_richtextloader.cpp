// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/longwords.h"
#include "page/objects/rtf/richtextloader.h"
#include "page/objects/rtf/weblinks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Collects one "shown text=target" entry for each anchor fragment, walking blocks and their
// fragments in document order, so a link split over several fragments gives several entries.
QStringList hrefsOf(const QTextDocument &document)
{
    QStringList hrefs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                hrefs << it.fragment().text() + u'=' + format.anchorHref();
        }
    }
    return hrefs;
}

} // namespace

class TestRichTextLoader : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the file bytes, whether the loader must report RTF, and the plain text the
    // document must hold afterwards.
    void loadsRtfOrPlainText_data();
    void loadsRtfOrPlainText();
    void failsOnMissingFile();
    void linksWebAddresses_data();
    void linksWebAddresses();
    void keepsExistingLinkTargets();
    void breaksOverLongWords_data();
    void breaksOverLongWords();
    void longAddressKeepsItsWholeTarget();
};

void TestRichTextLoader::loadsRtfOrPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isRtf");
    QTest::addColumn<QString>("text");
    // The RTF row checks that \par becomes a paragraph break, which toPlainText shows as a
    // newline.
    QTest::newRow("rtf") << QByteArray("{\\rtf1 Hello\\par World}") << true << "Hello\nWorld";
    // Valid UTF-8 is decoded as such, and CRLF collapses to one newline.
    QTest::newRow("utf-8 text") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\nzwei") << false << u"Grüße\nzwei"_qs;
    // These bytes are not valid UTF-8, so the expected text depends on the loader falling back to
    // Windows-1252 (0x93 and 0x94 are curly quotes there).
    QTest::newRow("windows-1252 text") << QByteArray("caf\xE9 \x93x\x94") << false << u"café “x”"_qs;
    // A leading brace alone must not make the loader treat the bytes as RTF.
    QTest::newRow("rtf-like braces in plain text") << QByteArray("{not rtf}") << false << "{not rtf}";
    // An empty file still loads successfully, as plain text with an empty document.
    QTest::newRow("empty file") << QByteArray() << false << QString();
}

void TestRichTextLoader::loadsRtfOrPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isRtf);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every row is saved under a .rtf name, so RTF detection must come from the bytes and not from
    // the extension.
    const QString path = dir.filePath(QStringLiteral("text.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QTextDocument document;
    RichTextLoader loader;
    QVERIFY(loader.loadFile(path, &document));
    QCOMPARE(loader.wasRtf(), isRtf);
    QCOMPARE(document.toPlainText(), text);
}

void TestRichTextLoader::failsOnMissingFile()
{
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText(QStringLiteral("old"));
    RichTextLoader loader;
    // A missing file must make loadFile return false and set an error string; the static errorText
    // is the fixed caption shown in place of the text.
    QVERIFY(!loader.loadFile(dir.filePath(QStringLiteral("missing.rtf")), &document));
    QVERIFY(!loader.errorString().isEmpty());
    QCOMPARE(RichTextLoader::errorText(), QStringLiteral("Error loading text"));
}

void TestRichTextLoader::linksWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    // The shown text and the target are both the full address, query string included.
    QTest::newRow("http") << "see http://example.com/a?b=1 now"
                          << QStringList{QStringLiteral("http://example.com/a?b=1=http://example.com/a?b=1")};
    QTest::newRow("www gets a scheme") << "at www.example.org."
                                       << QStringList{QStringLiteral("www.example.org=http://www.example.org")};
    QTest::newRow("sentence punctuation left out") << "(mailto:a@b.cd), then"
                                                   << QStringList{QStringLiteral("mailto:a@b.cd=mailto:a@b.cd")};
    QTest::newRow("two on two lines") << "https://a.bc\nftp://d.ef/g"
                                      << QStringList{QStringLiteral("https://a.bc=https://a.bc"),
                                                     QStringLiteral("ftp://d.ef/g=ftp://d.ef/g")};
    // Colons in times and ratios must not be taken as a scheme.
    QTest::newRow("no address") << "time 10:30, ratio 1:2" << QStringList();
}

void TestRichTextLoader::linksWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QTextDocument document;
    document.setPlainText(text);
    // linkifyWebAddresses returns the number of links it made, which must match the number of
    // expected entries.
    QCOMPARE(linkifyWebAddresses(&document), int(links.size()));
    QCOMPARE(hrefsOf(document), links);
    // Linking may only change character formats, never the text.
    QCOMPARE(document.toPlainText(), text);
}

void TestRichTextLoader::keepsExistingLinkTargets()
{
    QTextDocument document;
    RichTextLoader loader;
    // The HYPERLINK field keeps its own target even though its shown text looks like a web
    // address, while the bare address after it is linked by the loader.
    loader.loadData("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://target.example\"}{\\fldrslt www.shown.example}}"
                    " and www.plain.example}",
                    &document);
    QCOMPARE(hrefsOf(document),
             (QStringList{QStringLiteral("www.shown.example=http://target.example"),
                          QStringLiteral("www.plain.example=http://www.plain.example")}));
}

void TestRichTextLoader::breaksOverLongWords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("broken");
    // 20000 letters is far beyond MaxUnbrokenRun, so break characters must be inserted.
    const QByteArray word(20000, 'w');
    QTest::newRow("plain text word of 20000 letters") << word << QString::fromLatin1(word) << true;
    QTest::newRow("rtf word of 20000 letters") << "{\\rtf1 " + word + "}" << QString::fromLatin1(word) << true;
    QTest::newRow("long word inside prose")
        << "Before " + word + " after.\nNext line" << "Before " + QString::fromLatin1(word) + " after.\nNext line"
        << true;
    // About 19800 characters in total, but every word is short, so nothing is broken.
    const QByteArray prose = QByteArray("Ordinary words of an album page. ").repeated(600);
    QTest::newRow("ordinary prose") << prose << QString::fromLatin1(prose) << false;
    // Two runs of exactly MaxUnbrokenRun characters stay unbroken: the limit is inclusive.
    const QByteArray limit(MaxUnbrokenRun, 'x');
    QTest::newRow("word of exactly the limit") << limit + " " + limit << QString::fromLatin1(limit + " " + limit)
                                               << false;
    // The row expects no breaks here, because a line may already break between any two ideographs.
    const QString ideographs = QString(3000, QChar(0x6F22));
    QTest::newRow("ideographs break anywhere") << ideographs.toUtf8() << ideographs << false;
    QString astral;
    for (int i = 0; i < 1500; ++i)
        astral += QString::fromUcs4(U"\U0001D400");
    // 1500 astral characters take 3000 UTF-16 units and still get breaks, but a surrogate pair
    // must never be split.
    QTest::newRow("characters outside the basic plane stay whole") << astral.toUtf8() << astral << true;
}

// Layout time grows with the length of a run without a break opportunity for
// every line it fills; after loading no such run is longer than the limit,
// and nothing of the text is lost.
void TestRichTextLoader::breaksOverLongWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, broken);
    QTextDocument document;
    RichTextLoader loader;
    loader.loadData(bytes, &document);
    const QString loaded = document.toPlainText();
    // A break character appears only in rows marked broken, and removing every break character
    // must give back the exact text, so loading only inserts characters.
    QCOMPARE(loaded.contains(QChar(WordBreakCharacter)), broken);
    QCOMPARE(QString(loaded).remove(QChar(WordBreakCharacter)), text);
    // Each block is checked against the limit with an allowance of one unit; the failure message
    // prints the run found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        QVERIFY2(longestUnbrokenRun(block.text()) <= MaxUnbrokenRun + 1,
                 qPrintable(QString::number(longestUnbrokenRun(block.text()))));
    // The scan starts at 1 because it looks at the previous unit: a break right after a high
    // surrogate would split a pair.
    for (qsizetype i = 1; i < loaded.size(); ++i) {
        if (loaded.at(i) == QChar(WordBreakCharacter))
            QVERIFY(!loaded.at(i - 1).isHighSurrogate());
    }
}

void TestRichTextLoader::longAddressKeepsItsWholeTarget()
{
    // The address is 19 + 1000 = 1019 characters long, which the next check shows is long enough
    // to get break characters.
    const QString address = QStringLiteral("http://example.com/") + QString(1000, u'a');
    QTextDocument document;
    RichTextLoader loader;
    loader.loadData(("see " + address + " here").toUtf8(), &document);
    QVERIFY(document.toPlainText().contains(QChar(WordBreakCharacter)));
    const QStringList hrefs = hrefsOf(document);
    QVERIFY(!hrefs.isEmpty());
    // The breaks divide the link into several fragments, and each fragment must still carry the
    // whole address without break characters as its target.
    for (const QString &href : hrefs)
        QVERIFY(href.endsWith(u'=' + address));
}

QTEST_MAIN(TestRichTextLoader)
#include "tst_richtextloader.moc"
