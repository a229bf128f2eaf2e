// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "page/objects/html/htmlobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"

namespace {

ObjectRecord webPage(const QString &file, bool live, bool border)
{
    ObjectRecord r;
    r.kind = _HTML;
    r.rect = QRect(10, 10, 200, 100);
    r.fileName = file;
    r.autostart = live;
    r.options[0] = border;
    return r;
}

const TMavoHTML *create(PageObjectList &list, const ObjectRecord &record)
{
    PageObjectContext context;
    context.metrics.totalWidth = 400;
    context.metrics.height = 300;
    return static_cast<const TMavoHTML *>(CreatePageObject(list, record, context));
}

QImage render(const PageObject &object)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    object.paint(painter, object.geometry());
    return image;
}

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
    const TMavoHTML *page = create(list, webPage(file, false, true));
    QVERIFY(page);
    QCOMPARE(page->url(), QUrl::fromLocalFile(file));
    QVERIFY(page->html().contains(QLatin1String("Harbour")));
    const QImage image = render(*page);
    // The sunken border: dark at the top left, white at the bottom right; the page inside.
    QCOMPARE(image.pixel(10, 50), qRgb(160, 160, 160));
    QCOMPARE(image.pixel(11, 50), qRgb(105, 105, 105));
    QCOMPARE(image.pixel(209, 50), qRgb(255, 255, 255));
    QVERIFY(darkPixels(image, QRect(12, 12, 196, 40)) > 20);
    QCOMPARE(image.pixel(200, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(9, 9), qRgb(0, 0, 0));
}

void TestHtmlObject::stillKeepsPageColoursInADarkTheme()
{
    const QString file = write(QStringLiteral("plain-colours.htm"),
                               "<html><body><h1>Harbour</h1><p>A day by the sea.</p></body></html>");
    PageObjectList list;
    const TMavoHTML *page = create(list, webPage(file, false, false));
    QVERIFY(page);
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
    const TMavoHTML *page = create(list, webPage(file, false, false));
    QVERIFY(page);
    const QImage image = render(*page);
    QCOMPARE(image.pixel(10, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(209, 109), qRgb(255, 255, 255));
}

void TestHtmlObject::missingFileLeavesAnEmptyWhiteBox()
{
    PageObjectList list;
    const TMavoHTML *page = create(list, webPage(m_dir.filePath(QStringLiteral("gone.htm")), false, true));
    QVERIFY2(page, "the object is created all the same");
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
    const TMavoHTML *page = create(list, webPage(file, false, true));
    QVERIFY(page);
    QVERIFY(page->html().contains(QStringLiteral("caf\u00e9")));
}

void TestHtmlObject::liveObjectShowsItsAddress()
{
    PageObjectList list;
    const TMavoHTML *page = create(list, webPage(QStringLiteral("www.example.org/news"), true, true));
    QVERIFY(page);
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
    QTest::newRow("empty") << "" << QUrl();
}

void TestHtmlObject::addressesAreTakenAsWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(QUrl, expected);
    QCOMPARE(WebPageAddress(text), expected);
}

void TestHtmlObject::objectIsListedByFileOrAddress()
{
    PageObjectList list;
    QVERIFY(create(list, webPage(m_dir.filePath(QStringLiteral("page.htm")), false, true)));
    QVERIFY(create(list, webPage(QStringLiteral("http://example.org/"), true, true)));
    QCOMPARE(list.entries(),
             QStringList({QStringLiteral("HTML: http://example.org/{2}"), QStringLiteral("HTML: page.htm{1}")}));
}

void TestHtmlObject::corpusPagesLoadWithoutHarm()
{
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/html"));
    const QStringList files = corpus.entryList({QStringLiteral("*.html")}, QDir::Files);
    if (files.isEmpty())
        QSKIP("no web pages in the corpus");
    for (const QString &name : files) {
        PageObjectList list;
        const TMavoHTML *page = create(list, webPage(corpus.filePath(name), false, true));
        QVERIFY2(page, qPrintable(name));
        QVERIFY2(!page->url().isEmpty(), qPrintable(name));
        render(*page);
    }
}

QTEST_MAIN(TestHtmlObject)
#include "tst_htmlobject.moc"
