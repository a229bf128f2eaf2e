// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "sharing/rtfwriter.h"
#include "sharing/textclipboard.h"

namespace {

// Builds two paragraphs. The first is centred and holds a bold, red, 14-point Arial word followed
// by plain and italic text. The second holds an accented letter, braces, a backslash and a euro
// sign, which exercise RTF escaping and non-ASCII output.
void fill(QTextDocument &document)
{
    document.setHtml(QStringLiteral("<p align=\"center\"><span style=\"font-family:'Arial'; font-size:14pt; "
                                    "font-weight:700; color:#ff0000\">Rome</span> in <i>spring</i></p>"
                                    "<p>Caf\u00e9 {1} \\ \u20ac</p>"));
}

} // namespace

/** What "Copy Text to Clipboard" puts on the clipboard. */
class TestTextClipboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void allTextInEveryFormatWithoutSelection();
    void selectionOnlyWhenThereIsOne();
    void rtfKeepsTheFormatting_data();
    void rtfKeepsTheFormatting();
    void copyReachesTheClipboard();
};

// A null cursor and a cursor with no selection must both yield the whole document as plain text,
// as HTML, and as RTF under both RTF MIME types. In the plain text the two paragraphs are joined
// by a single newline.
void TestTextClipboard::allTextInEveryFormatWithoutSelection()
{
    QTextDocument document;
    fill(document);
    QTextCursor noSelection(&document);
    const QTextCursor *cursors[] = {nullptr, &noSelection};
    for (const QTextCursor *cursor : cursors) {
        // mimeData hands ownership of the returned object to the caller; the unique_ptr deletes it
        // at the end of each iteration.
        const std::unique_ptr<QMimeData> data = TextClipboard::mimeData(document, cursor);
        QCOMPARE(data->text(), QStringLiteral("Rome in spring\nCaf\u00e9 {1} \\ \u20ac"));
        QVERIFY(data->hasHtml());
        QVERIFY(data->html().contains(QStringLiteral("spring")));
        QVERIFY(data->hasFormat(QStringLiteral("text/rtf")));
        QVERIFY(data->hasFormat(QStringLiteral("application/rtf")));
        QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    }
}

void TestTextClipboard::selectionOnlyWhenThereIsOne()
{
    QTextDocument document;
    fill(document);
    QTextCursor cursor(&document);
    // Positions 8 to 14 cover "spring", because "Rome in " is eight characters long. None of the
    // three formats may then contain the first word.
    cursor.setPosition(8);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    const std::unique_ptr<QMimeData> data = TextClipboard::mimeData(document, &cursor);
    QCOMPARE(data->text(), QStringLiteral("spring"));
    QVERIFY(!data->html().contains(QStringLiteral("Rome")));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.contains("spring"));
    QVERIFY(!rtf.contains("Rome"));
}

void TestTextClipboard::rtfKeepsTheFormatting_data()
{
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("font table") << QByteArray("{\\f0\\fnil Arial;}");
    QTest::newRow("colour table") << QByteArray("{\\colortbl ;\\red255\\green0\\blue0;}");
    QTest::newRow("bold red 14 point") << QByteArray("{\\f0\\fs28\\b\\cf1 Rome}");
    QTest::newRow("italic") << QByteArray("\\i\\cf0 spring}");
    QTest::newRow("centred paragraph") << QByteArray("\\pard\\qc ");
    QTest::newRow("braces and backslash escaped") << QByteArray("\\{1\\} \\\\ ");
    QTest::newRow("accented letter as Unicode") << QByteArray("Caf\\u233?");
    QTest::newRow("euro sign as Unicode") << QByteArray("\\u8364?");
    QTest::newRow("second paragraph") << QByteArray("\\par\n\\pard\\ql ");
}

void TestTextClipboard::rtfKeepsTheFormatting()
{
    QFETCH(QByteArray, expected);
    QTextDocument document;
    fill(document);
    const QByteArray rtf = RtfWriter::write(QTextDocumentFragment(&document));
    // On failure the whole RTF is printed. The brace count includes the escaped braces in the
    // text, so it balances here because the text has exactly one of each.
    QVERIFY2(rtf.contains(expected), rtf.constData());
    QCOMPARE(rtf.count('{'), rtf.count('}'));
}

void TestTextClipboard::copyReachesTheClipboard()
{
    QTextDocument document;
    fill(document);
    // This test writes to the real application clipboard, which is why this file uses QTEST_MAIN
    // to get a GUI application instead of the GUI-less main used by the other tests.
    TextClipboard::copy(document);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("Rome in spring\nCaf\u00e9 {1} \\ \u20ac"));
    QVERIFY(data->hasFormat(QStringLiteral("text/rtf")));
}

QTEST_MAIN(TestTextClipboard)
#include "tst_textclipboard.moc"
