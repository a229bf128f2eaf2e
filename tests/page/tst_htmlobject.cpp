// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>

#include "page/objects/html/htmlobject.h"
#include "page/objects/html/htmlpagedocument.h"
#include "page/objects/html/htmlsanitiser.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"

#include "../support/pageimage.h"

namespace {

// Creates HTML page objects through createPageObject, either from files written into a temporary
// folder or from web addresses, renders them on a 400 by 300 black surface, and checks the drawn
// pixels, the loaded markup and the object list. Other tests hand hostile markup to
// HtmlSanitiser::sanitise and HtmlPageDocument directly. They measure the result with deepest and
// largestNumber, which read tags and attributes with regular expressions rather than a parser.
// Every record made here sits at (10, 10), 200 by 100, with autostart meaning a live address and
// the first option meaning a border.
ObjectRecord webPage(const QString &file, bool live, bool border)
{
    ObjectRecord r;
    r.kind = ObjectKind::Html;
    r.rect = QRect(10, 10, 200, 100);
    r.fileName = file;
    r.autostart = live;
    r.options[0] = border;
    return r;
}

const HtmlObject *create(PageObjectList &list, const ObjectRecord &record)
{
    // Only the page size is set in the context. static_cast assumes an Html record yields an
    // HtmlObject, and a null result stays null.
    PageObjectContext context;
    context.metrics.totalWidth = 400;
    context.metrics.height = 300;
    return static_cast<const HtmlObject *>(createPageObject(list, record, context));
}

QImage render(const PageObject &object)
{
    // A black background makes everything the object paints stand out; a pixel such as (9, 9),
    // just outside the object, stays black.
    return pageImage(object, QSize(400, 300), Qt::black);
}

// Counts pixels whose grey level is below 100 inside the area, both edges included.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestHtmlObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void localPageIsReadAndDrawnAsAStill();
    void pageWithoutBorderFillsItsBox();
    void stillKeepsPageColoursInADarkTheme();
    void missingFileLeavesAnEmptyWhiteBox();
    void pageCharsetIsHonoured();
    void liveObjectShowsItsAddress();
    void addressesAreTakenAsWebAddresses_data();
    void addressesAreTakenAsWebAddresses();
    void objectIsListedByFileOrAddress();
    void corpusPagesLoadWithoutHarm();
    void sanitisingBoundsSpansAndNesting_data();
    void sanitisingBoundsSpansAndNesting();
    void tableBombIsLaidOutWithinLimits();

private:
    QString write(const QString &name, const QByteArray &data);
    QTemporaryDir m_dir;
};

void TestHtmlObject::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestHtmlObject::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir.filePath(name));
    // Returns the written file's full path, or an empty string when the file cannot be opened.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return file.fileName();
}

void TestHtmlObject::localPageIsReadAndDrawnAsAStill()
{
    const QString file = write(QStringLiteral("page.htm"),
                               "<html><body><h1>Harbour</h1><p>A day by the sea.</p></body></html>");
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(file, false, true));
    QVERIFY(page);
    QCOMPARE(page->url(), QUrl::fromLocalFile(file));
    QVERIFY(page->html().contains(QLatin1String("Harbour")));
    const QImage image = render(*page);
    // The sunken border: dark at the top left, white at the bottom right; the page inside.
    QCOMPARE(image.pixel(10, 50), qRgb(160, 160, 160));
    QCOMPARE(image.pixel(11, 50), qRgb(105, 105, 105));
    QCOMPARE(image.pixel(209, 50), qRgb(255, 255, 255));
    // The border takes the outer 2 pixels, at x 10 and 11 on the left; inside it, the heading
    // leaves more than 20 dark pixels.
    QVERIFY(darkPixels(image, QRect(12, 12, 196, 40)) > 20);
    QCOMPARE(image.pixel(200, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(9, 9), qRgb(0, 0, 0));
}

void TestHtmlObject::stillKeepsPageColoursInADarkTheme()
{
    const QString file = write(QStringLiteral("plain-colours.htm"),
                               "<html><body><h1>Harbour</h1><p>A day by the sea.</p></body></html>");
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(file, false, false));
    QVERIFY(page);
    // The dark palette is set only around the render and restored at once, so later tests see the
    // saved one.
    const QPalette saved = QGuiApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
    const QImage image = render(*page);
    QGuiApplication::setPalette(saved);
    // A page without colours of its own is dark text on white, as any browser shows it.
    QCOMPARE(image.pixel(200, 100), qRgb(255, 255, 255));
    QVERIFY(darkPixels(image, QRect(12, 12, 196, 40)) > 20);
}

void TestHtmlObject::pageWithoutBorderFillsItsBox()
{
    const QString file = write(QStringLiteral("plain.htm"), "<p>x</p>");
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(file, false, false));
    QVERIFY(page);
    const QImage image = render(*page);
    // Without a border, the white page reaches the box's own edge at x 10 and its corner at (209,
    // 109).
    QCOMPARE(image.pixel(10, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(209, 109), qRgb(255, 255, 255));
}

void TestHtmlObject::missingFileLeavesAnEmptyWhiteBox()
{
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(m_dir.filePath(QStringLiteral("gone.htm")), false, true));
    QVERIFY2(page, "the object is created all the same");
    // A missing file leaves an empty url, a non-empty error text and nothing but white inside the
    // border.
    QVERIFY(page->url().isEmpty());
    QVERIFY(!page->errorString().isEmpty());
    const QImage image = render(*page);
    QCOMPARE(darkPixels(image, QRect(12, 12, 196, 96)), 0);
    QCOMPARE(image.pixel(100, 60), qRgb(255, 255, 255));
}

void TestHtmlObject::pageCharsetIsHonoured()
{
    const QString file = write(QStringLiteral("latin1.htm"),
                               "<html><head><meta charset=\"iso-8859-1\"></head><body>caf\xE9</body></html>");
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(file, false, true));
    QVERIFY(page);
    // The single non-ASCII byte must be read by the declared charset and match the QStringLiteral
    // compared here.
    QVERIFY(page->html().contains(QStringLiteral("caf\u00e9")));
}

void TestHtmlObject::liveObjectShowsItsAddress()
{
    PageObjectList list;
    const HtmlObject *page = create(list, webPage(QStringLiteral("www.example.org/news"), true, true));
    QVERIFY(page);
    // An address without a scheme gets http added; a live object loads no markup yet still draws
    // something dark in its top 30 rows.
    QCOMPARE(page->url(), QUrl(QStringLiteral("http://www.example.org/news")));
    QVERIFY(page->html().isEmpty());
    QVERIFY(darkPixels(render(*page), QRect(12, 12, 196, 30)) > 0);
}

void TestHtmlObject::addressesAreTakenAsWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("full address") << "https://example.org/a?b=1" << QUrl(QStringLiteral("https://example.org/a?b=1"));
    QTest::newRow("bare host") << "www.example.org" << QUrl(QStringLiteral("http://www.example.org"));
    QTest::newRow("blanks around") << "  http://x.org  " << QUrl(QStringLiteral("http://x.org"));
    // Empty text gives an empty QUrl.
    QTest::newRow("empty") << "" << QUrl();
}

void TestHtmlObject::addressesAreTakenAsWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(QUrl, expected);
    QCOMPARE(webPageAddress(text), expected);
}

void TestHtmlObject::objectIsListedByFileOrAddress()
{
    PageObjectList list;
    QVERIFY(create(list, webPage(m_dir.filePath(QStringLiteral("page.htm")), false, true)));
    QVERIFY(create(list, webPage(QStringLiteral("http://example.org/"), true, true)));
    // A file object is listed by its file name without its folder, a live one by its whole
    // address. The braces hold 1 and 2 in creation order, and the address entry comes first.
    QCOMPARE(list.entries(),
             QStringList({QStringLiteral("HTML: http://example.org/{2}"), QStringLiteral("HTML: page.htm{1}")}));
}

void TestHtmlObject::corpusPagesLoadWithoutHarm()
{
    // MAVO_CORPUS_DIR is a macro; when its html folder holds no .html files the test is skipped
    // rather than failed.
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/html"));
    const QStringList files = corpus.entryList({QStringLiteral("*.html")}, QDir::Files);
    if (files.isEmpty())
        QSKIP("no web pages in the corpus");
    for (const QString &name : files) {
        PageObjectList list;
        const HtmlObject *page = create(list, webPage(corpus.filePath(name), false, true));
        QVERIFY2(page, qPrintable(name));
        QVERIFY2(!page->url().isEmpty(), qPrintable(name));
        // The image is discarded: each page only has to load and draw.
        render(*page);
    }
}

namespace {

// Deepest nesting of the element @p name, counting its start and end tags.
int deepest(QString html, const QString &name)
{
    // Comments are removed first, so a tag inside one, like the ordinary page's commented table,
    // is not counted.
    static const QRegularExpression Comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    html.remove(Comment);
    int depth = 0, deepest = 0;
    // The \b keeps a name from matching a longer tag name, so "table" does not match "<tables".
    // Each opening tag adds 1 and each closing tag takes 1 away, so <div><div></div> peaks at 2.
    const QRegularExpression tag(QStringLiteral("<(/?)%1\\b").arg(name), QRegularExpression::CaseInsensitiveOption);
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        depth += it.next().captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

int largestNumber(const QString &html, const QString &attribute)
{
    int largest = 0;
    // Matches the attribute with or without quotes and keeps the largest value; colspan="65535"
    // and rowspan=65535 both give 65535, and no match gives 0.
    const QRegularExpression pattern(attribute + QStringLiteral("\\s*=\\s*[\"']?(\\d+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        largest = std::max(largest, it.next().captured(1).toInt());
    return largest;
}

QString tableBomb()
{
    // Builds one row of 100 cells, each spanning 65535 columns and rows, with colspan quoted and
    // rowspan bare, so both attribute forms are checked.
    QString html = QStringLiteral("<html><body><table border=1><tr>");
    for (int i = 0; i < 100; ++i)
        html += QStringLiteral("<td colspan=\"65535\" rowspan=65535>cell %1</td>").arg(i);
    return html + QStringLiteral("</tr></table></body></html>");
}

} // namespace

void TestHtmlObject::sanitisingBoundsSpansAndNesting_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("cells spanning 65535 columns and rows") << tableBomb() << "table" << 1 << false;
    // 5000 nested divisions must come out no deeper than HtmlSanitiser::MaxDepth.
    QTest::newRow("divisions nested 5000 deep")
        << QStringLiteral("<div>").repeated(5000) + "deep text" + QStringLiteral("</div>").repeated(5000) << "div"
        << HtmlSanitiser::MaxDepth << false;
    QTest::newRow("tables nested 40 deep")
        << QStringLiteral("<table><tr><td>").repeated(40) + "inner" + QStringLiteral("</td></tr></table>").repeated(40)
        << "table" << HtmlSanitiser::MaxTableDepth << false;
    // A normal page must come out unchanged. It holds a "<" in the title, a ">" in a quoted
    // attribute, a table inside a comment and unclosed cells.
    QTest::newRow("ordinary page")
        << QStringLiteral("<html><head><title>a < b</title><style>p { color: red }</style></head><body>"
                          "<!-- <table> in a comment --><p>Text &amp; <b>bold</b><br>"
                          "<table width=\"100%\" cellpadding=4><tr><td colspan=2 title='x > y'>wide</td></tr>"
                          "<tr><td>a<td>b</table><img src=\"p.png\" width=200 height=100></body></html>")
        << "table" << 1 << true;
}

// Qt's rich-text engine lays out every grid cell and every nesting level, so
// the page it is given has spans, columns and depth bounded; the text stays.
void TestHtmlObject::sanitisingBoundsSpansAndNesting()
{
    QFETCH(QString, html);
    QFETCH(QString, element);
    QFETCH(int, maxDepth);
    QFETCH(bool, unchanged);
    const QString safe = HtmlSanitiser::sanitise(html);
    // Rows marked unchanged must come back exactly; the others are measured against the limits.
    if (unchanged) {
        QCOMPARE(safe, html);
        return;
    }
    QVERIFY(deepest(safe, element) <= maxDepth);
    // Divisions are bounded on every row, not only on the row whose element is div.
    QVERIFY(deepest(safe, QStringLiteral("div")) <= HtmlSanitiser::MaxDepth);
    QVERIFY(largestNumber(safe, QStringLiteral("colspan")) <= HtmlSanitiser::MaxSpan);
    QVERIFY(largestNumber(safe, QStringLiteral("rowspan")) <= HtmlSanitiser::MaxSpan);
    QTextDocument sanitised;
    sanitised.setHtml(safe);
    // What was changed keeps its text.
    static const QRegularExpression Hidden(QStringLiteral("<(style|title)>.*?</\\1>|<!--.*?-->"));
    static const QRegularExpression Tags(QStringLiteral("<[^>]*>"));
    // Words are taken from the original markup, with style, title and comments removed and every
    // tag turned into a blank; each remaining word must still appear in the sanitised document's
    // plain text.
    QString text = html;
    text.remove(Hidden);
    text.replace(Tags, QStringLiteral(" "));
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words holding '&', '<' or '{' are not compared, since their plain-text form can differ
        // from how they appear in the markup.
        if (word.contains(QLatin1Char('&')) || word.contains(QLatin1Char('<')) || word.contains(QLatin1Char('{')))
            continue;
        QVERIFY2(sanitised.toPlainText().contains(word.trimmed()), qPrintable(word));
    }
}

void TestHtmlObject::tableBombIsLaidOutWithinLimits()
{
    const QString file = write(QStringLiteral("bomb.html"), tableBomb().toUtf8());
    HtmlPageDocument document;
    // The document gets the raw, unsanitised bomb, so the limits checked below hold for what
    // setPage builds itself.
    document.setPage(tableBomb(), QUrl::fromLocalFile(file));
    QTextTable *table = nullptr;
    // Takes the first child frame of the root that is a QTextTable.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    }
    QVERIFY(table);
    // Spans stop growing a row at MaxColumns; each of the 100 cells still has its own column.
    QVERIFY(table->columns() <= HtmlSanitiser::MaxColumns + 100);
    // The row count stays within MaxSpan despite rowspan 65535.
    QVERIFY(table->rows() <= HtmlSanitiser::MaxSpan);
    // The last of the 100 cells keeps its text.
    QVERIFY(document.toPlainText().contains(QLatin1String("cell 99")));
    // The object draws it as a still.
    PageObjectList list;
    // The same file shown through an HtmlObject must still render to a non-null image.
    const HtmlObject *page = create(list, webPage(file, false, true));
    QVERIFY(page);
    QVERIFY(!render(*page).isNull());
}

QTEST_MAIN(TestHtmlObject)
#include "tst_htmlobject.moc"
