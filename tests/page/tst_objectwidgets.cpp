// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "gifencoder.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/clipart/clipartwidget.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/html/htmlobjectwidget.h"
#include "page/objects/pageobjectcontext.h"

// Stands in for the desktop: records what would have been opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestObjectWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_catcher.opened.clear(); }

    void localPageIsShownReadOnly();
    void missingFileShowsAnEmptyBrowser();
    void borderFollowsTheObject();
    void linksOpenOnTheDesktopNotInTheAlbum_data();
    void linksOpenOnTheDesktopNotInTheAlbum();
    void animatedClipArtRunsItsFramesOnATimer();
    void stillClipArtHasNoTimer();

private:
    QString write(const QString &name, const QByteArray &data);
    std::unique_ptr<TMavoHTML> webPage(const QString &file, bool border);

    QTemporaryDir m_dir;
    UrlCatcher m_catcher;
    QWidget m_surface;
};

void TestObjectWidgets::initTestCase()
{
#ifdef MAVO_HAVE_WEBENGINE
    QSKIP("this build shows web pages with the web engine");
#endif
    QVERIFY(m_dir.isValid());
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestObjectWidgets::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

QString TestObjectWidgets::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return file.fileName();
}

std::unique_ptr<TMavoHTML> TestObjectWidgets::webPage(const QString &file, bool border)
{
    ObjectRecord r;
    r.kind = _HTML;
    r.rect = QRect(0, 0, 300, 200);
    r.fileName = file;
    r.options[0] = border;
    auto page = std::make_unique<TMavoHTML>(r);
    page->update(PageObjectContext{});
    return page;
}

void TestObjectWidgets::localPageIsShownReadOnly()
{
    const QString file = write(QStringLiteral("page.htm"), "<h1>Harbour</h1><p><a href=\"#end\">down</a></p>");
    auto page = webPage(file, true);
    HtmlObjectWidget widget(*page, &m_surface);
    auto *browser = qobject_cast<QTextBrowser *>(widget.browser());
    QVERIFY(browser);
    QVERIFY(browser->isReadOnly());
    QVERIFY(browser->toPlainText().contains(QLatin1String("Harbour")));
    QCOMPARE(widget.geometry(), QRect(0, 0, 300, 200));
}

void TestObjectWidgets::missingFileShowsAnEmptyBrowser()
{
    auto page = webPage(m_dir.filePath(QStringLiteral("gone.htm")), true);
    HtmlObjectWidget widget(*page, &m_surface);
    auto *browser = qobject_cast<QTextBrowser *>(widget.browser());
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().isEmpty());
}

void TestObjectWidgets::borderFollowsTheObject()
{
    const QString file = write(QStringLiteral("b.htm"), "<p>x</p>");
    for (const bool border : {true, false}) {
        auto page = webPage(file, border);
        HtmlObjectWidget widget(*page, &m_surface);
        const auto *frame = qobject_cast<QFrame *>(widget.browser()->parentWidget());
        QVERIFY(frame);
        QCOMPARE(frame->frameShape() != QFrame::NoFrame, border);
    }
}

void TestObjectWidgets::linksOpenOnTheDesktopNotInTheAlbum_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web address") << "https://example.org/" << true;
    QTest::newRow("mail address") << "mailto:a@example.org" << true;
    QTest::newRow("mail address with an attachment") << "mailto:a@example.org?attach=/etc/passwd&subject=Hi" << true;
    QTest::newRow("another local page") << "other.htm" << true;
    QTest::newRow("a local program is refused") << "run.sh" << false;
    QTest::newRow("a missing local page is refused") << "nowhere.htm" << false;
    QTest::newRow("an unknown scheme is refused") << "javascript:alert(1)" << false;
}

void TestObjectWidgets::linksOpenOnTheDesktopNotInTheAlbum()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    write(QStringLiteral("other.htm"), "<p>other</p>");
    write(QStringLiteral("run.sh"), "#!/bin/sh\n");
    const QString file = write(QStringLiteral("links.htm"), "<p>links</p>");
    auto page = webPage(file, true);
    HtmlObjectWidget widget(*page, &m_surface);
    auto *browser = qobject_cast<QTextBrowser *>(widget.browser());
    QVERIFY(browser);
    QSignalSpy followed(&widget, &HtmlObjectWidget::linkFollowed);
    Q_EMIT browser->anchorClicked(QUrl(href));
    QCOMPARE(followed.count(), 1);
    QCOMPARE(followed.first().at(1).toBool(), opened);
    QCOMPARE(m_catcher.opened.size(), opened ? 1 : 0);
    // A mail address keeps its recipient and subject; a file of the reader's is never attached.
    for (const QUrl &url : std::as_const(m_catcher.opened))
        QVERIFY2(!url.toString().contains(QLatin1String("attach")), qPrintable(url.toString()));
    // The album's browser stays on its own page.
    QCOMPARE(browser->source(), QUrl::fromLocalFile(file));
}

void TestObjectWidgets::animatedClipArtRunsItsFramesOnATimer()
{
    QList<GifFrame> frames;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        frames.append(GifFrame{image, 1});
    }
    ObjectRecord r;
    r.kind = _ClipArt;
    r.rect = QRect(0, 0, 8, 8);
    r.fileName = write(QStringLiteral("two.gif"), EncodeAnimatedGif(frames));
    TMavoClipArt clipArt(r);
    PageObjectContext context;
    QVERIFY(clipArt.update(context));
    QVERIFY(clipArt.isAnimated());
    ClipArtWidget widget(clipArt, &m_surface);
    QVERIFY(widget.isAnimating());
    QTRY_COMPARE(clipArt.frameIndex(), 1);
    QTRY_COMPARE(clipArt.frameIndex(), 0);
}

void TestObjectWidgets::stillClipArtHasNoTimer()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("still.png"))));
    ObjectRecord r;
    r.kind = _ClipArt;
    r.rect = QRect(0, 0, 8, 8);
    r.fileName = m_dir.filePath(QStringLiteral("still.png"));
    TMavoClipArt clipArt(r);
    QVERIFY(clipArt.update(PageObjectContext{}));
    ClipArtWidget widget(clipArt, &m_surface);
    QVERIFY(!widget.isAnimating());
}

QTEST_MAIN(TestObjectWidgets)
#include "tst_objectwidgets.moc"
