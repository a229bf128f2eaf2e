// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "gifencoder.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/html/webpagebackend.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/ui/clipartwidget.h"
#include "page/ui/htmlobjectwidget.h"
#include "page/ui/pageobjectwidget.h"

#include "../support/pageimage.h"
#include <QPainter>

#ifdef MAVO_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

// The declaration lets WebPageBackend be used as a QTest data column.
Q_DECLARE_METATYPE(WebPageBackend)

namespace {

// Counts pixels with a gray level below 100. More than 20 of them counts as drawn text rather than
// a blank page.
int darkPixelCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    return count;
}

} // namespace

// Stands in for the desktop: records what would have been opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // open() adds URLs in call order, and init() clears the list before each test.
    QList<QUrl> opened;
public slots:
    // The slot is registered by the name "open" in initTestCase, so it must stay a slot with this
    // name.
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
    void backendIsChosenAtRunTime_data();
    void backendIsChosenAtRunTime();
    void pageKeepsItsColoursInADarkTheme_data();
    void pageKeepsItsColoursInADarkTheme();
    void failedEngineLeavesTheTextBrowser();
    void richTextStaysInsideItsBlockOnASmallPage();
    void animatedClipArtRunsItsFramesOnATimer();
    void stillClipArtHasNoTimer();

private:
    // Returns the file's full path, or an empty string when the file cannot be opened. The result
    // of the write itself is not checked.
    QString write(const QString &name, const QByteArray &data);
    std::unique_ptr<HtmlObject> webPage(const QString &file, bool border);

    QTemporaryDir m_dir;
    UrlCatcher m_catcher;
    // Serves as the parent of the widgets the tests build; it is never shown.
    QWidget m_surface;
};

void TestObjectWidgets::initTestCase()
{
    // The tests of the text browser ask for it; those of the engine ask for that.
    setWebPageBackendOverride(WebPageBackend::TextBrowser);
    QVERIFY(m_dir.isValid());
    // Routes the four schemes to the catcher so that no outside program is started, and so each
    // test can count what a click handed on.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
}

void TestObjectWidgets::cleanupTestCase()
{
    clearWebPageBackendOverride();
    // Removes the handlers again so that the catcher is not used after the tests have finished.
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

// Builds a 300×200 HTML record whose first option is the border flag. It runs update with a
// default context before handing the object back.
std::unique_ptr<HtmlObject> TestObjectWidgets::webPage(const QString &file, bool border)
{
    ObjectRecord r;
    r.kind = ObjectKind::Html;
    r.rect = QRect(0, 0, 300, 200);
    r.fileName = file;
    r.options[0] = border;
    auto page = std::make_unique<HtmlObject>(r);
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
    // The widget takes the object's stored rectangle as its geometry.
    QCOMPARE(widget.geometry(), QRect(0, 0, 300, 200));
}

void TestObjectWidgets::missingFileShowsAnEmptyBrowser()
{
    // A file that does not exist still gives a text browser, just an empty one.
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
        // The border is the QFrame around the browser. Its shape is NoFrame exactly when the
        // border flag is off.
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
    // other.htm and run.sh are written by the test itself, but nowhere.htm never is.
    QTest::newRow("another local page") << "other.htm" << true;
    QTest::newRow("a local program is refused") << "run.sh" << false;
    QTest::newRow("a missing local page is refused") << "nowhere.htm" << false;
    QTest::newRow("an unknown scheme is refused") << "javascript:alert(1)" << false;
}

void TestObjectWidgets::linksOpenOnTheDesktopNotInTheAlbum()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    // The link targets are written next to links.htm so that relative links resolve to them.
    write(QStringLiteral("other.htm"), "<p>other</p>");
    write(QStringLiteral("run.sh"), "#!/bin/sh\n");
    const QString file = write(QStringLiteral("links.htm"), "<p>links</p>");
    auto page = webPage(file, true);
    HtmlObjectWidget widget(*page, &m_surface);
    auto *browser = qobject_cast<QTextBrowser *>(widget.browser());
    QVERIFY(browser);
    QSignalSpy followed(&widget, &HtmlObjectWidget::linkFollowed);
    // Emitting anchorClicked directly stands for a click, without showing the widget.
    Q_EMIT browser->anchorClicked(QUrl(href));
    // linkFollowed fires once for each click either way. Its second argument tells whether the
    // link was handed on.
    QCOMPARE(followed.count(), 1);
    QCOMPARE(followed.first().at(1).toBool(), opened);
    QCOMPARE(m_catcher.opened.size(), opened ? 1 : 0);
    // A mail address keeps its recipient and subject; a file of the reader's is never attached.
    for (const QUrl &url : std::as_const(m_catcher.opened))
        QVERIFY2(!url.toString().contains(QLatin1String("attach")), qPrintable(url.toString()));
    // The album's browser stays on its own page.
    QCOMPARE(browser->document()->baseUrl(), QUrl::fromLocalFile(file));
}

void TestObjectWidgets::backendIsChosenAtRunTime_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<bool>("engineWanted");
    QTest::newRow("unset: the engine when it can start") << QByteArray() << true;
    QTest::newRow("engine") << QByteArray("engine") << true;
    QTest::newRow("text") << QByteArray("text") << false;
    // Surrounding spaces and letter case are ignored in the variable's value.
    QTest::newRow("TEXT, any case") << QByteArray(" TEXT ") << false;
}

void TestObjectWidgets::backendIsChosenAtRunTime()
{
    QFETCH(QByteArray, variable);
    QFETCH(bool, engineWanted);
    // The override is cleared so that chooseWebPageBackend reads the variable. The variable is
    // restored right after the call so other tests see its old value.
    clearWebPageBackendOverride();
    const QByteArray saved = qgetenv("MAVO_WEB_BROWSER");
    if (variable.isNull())
        qunsetenv("MAVO_WEB_BROWSER");
    else
        qputenv("MAVO_WEB_BROWSER", variable);
    const WebPageBackend chosen = chooseWebPageBackend();
    if (saved.isNull())
        qunsetenv("MAVO_WEB_BROWSER");
    else
        qputenv("MAVO_WEB_BROWSER", saved);
    // Puts back the override that initTestCase set.
    setWebPageBackendOverride(WebPageBackend::TextBrowser);
    // An empty reason means the engine can start. The engine is chosen only when it is wanted and
    // it can start.
    const bool engineCanStart = webEngineUnavailableReason().isEmpty();
    QCOMPARE(chosen, engineWanted && engineCanStart ? WebPageBackend::WebEngine : WebPageBackend::TextBrowser);
    // A build without the engine must always report a reason.
    if (!isWebEngineBuilt())
        QVERIFY(!engineCanStart);

    const QString file = write(QStringLiteral("choice.htm"), "<p>choice</p>");
    auto page = webPage(file, true);
    // The widget uses the backend it is given, and it holds a QTextBrowser only for the text
    // backend.
    HtmlObjectWidget widget(*page, chosen, &m_surface);
    QCOMPARE(widget.backend(), chosen);
    QCOMPARE(qobject_cast<QTextBrowser *>(widget.browser()) != nullptr, chosen == WebPageBackend::TextBrowser);
}

namespace {

// Shows the window and returns a null image if it is never exposed. For a web engine view it also
// waits for loading and for a painted frame; any other browser is grabbed at once.
QImage grabWhenShown(HtmlObjectWidget &widget)
{
    widget.show();
    widget.window()->show();
    if (!QTest::qWaitForWindowExposed(widget.window()))
        return QImage();
#ifdef MAVO_HAVE_WEBENGINE
    if (auto *view = qobject_cast<QWebEngineView *>(widget.browser())) {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        // The 30-second wait leaves time for the engine to start. A false loadFinished argument
        // counts as a failure.
        if (!loaded.wait(30000) || !loaded.first().at(0).toBool()) {
            qWarning("the web engine did not load the page");
            return QImage();
        }
        // The first frame after loading reaches the view a moment later.
        QImage image;
        const bool painted = QTest::qWaitFor([&] {
            image = view->grab().toImage();
            return darkPixelCount(image) > 20;
        }, 10000);
        if (!painted)
            qWarning("the web engine did not paint the page");
        return painted ? image : QImage();
    }
#endif
    return widget.browser()->grab().toImage();
}

} // namespace

void TestObjectWidgets::pageKeepsItsColoursInADarkTheme_data()
{
    QTest::addColumn<WebPageBackend>("backend");
    QTest::newRow("text browser") << WebPageBackend::TextBrowser;
    QTest::newRow("web engine") << WebPageBackend::WebEngine;
}

void TestObjectWidgets::pageKeepsItsColoursInADarkTheme()
{
    QFETCH(WebPageBackend, backend);
    // The engine row skips, with the reason shown, when the engine cannot start here.
    if (backend == WebPageBackend::WebEngine && !webEngineUnavailableReason().isEmpty())
        QSKIP(qPrintable(webEngineUnavailableReason()));
    const QString file = write(QStringLiteral("colours.htm"),
                               "<html><body><h1>Harbour</h1><p>A day by the sea, all day long.</p></body></html>");
    auto page = webPage(file, false);
    // The palette is restored only after the widget has been destroyed, so later tests do not run
    // with dark colours.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    // White text on a dark base means a page that followed this palette would come out dark.
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    QImage image;
    {
        HtmlObjectWidget widget(*page, backend, &m_surface);
        QCOMPARE(widget.backend(), backend);
        image = grabWhenShown(widget);
    }
    QApplication::setPalette(saved);
    QVERIFY(!image.isNull());
    // Dark text on white, as the page was made to be seen.
    QCOMPARE(QColor(image.pixel(image.width() - 5, image.height() - 5)).lightness(), 255);
    QVERIFY(darkPixelCount(image) > 20);
}

void TestObjectWidgets::failedEngineLeavesTheTextBrowser()
{
    if (!webEngineUnavailableReason().isEmpty())
        QSKIP(qPrintable(webEngineUnavailableReason()));
#ifdef MAVO_HAVE_WEBENGINE
    const QString file = write(QStringLiteral("fallback.htm"), "<h1>Harbour</h1>");
    auto page = webPage(file, false);
    HtmlObjectWidget widget(*page, WebPageBackend::WebEngine, &m_surface);
    auto *view = qobject_cast<QWebEngineView *>(widget.browser());
    QVERIFY(view);
    // A crash status from the render process must make the widget switch to the text browser,
    // which shows the same file.
    Q_EMIT view->page()->renderProcessTerminated(QWebEnginePage::CrashedTerminationStatus, 1);
    // QTRY is used because the switch may happen after the signal returns.
    QTRY_COMPARE(widget.backend(), WebPageBackend::TextBrowser);
    auto *browser = qobject_cast<QTextBrowser *>(widget.browser());
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QLatin1String("Harbour")));
#endif
}

void TestObjectWidgets::richTextStaysInsideItsBlockOnASmallPage()
{
    // Text keeps its stored size on a page shown below its design size, so it
    // needs more room than its block has: the control cuts it at its edges.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 ";
    // In RTF, \fs28 means 14 points. Thirty repetitions give far more text than a 200×60 block can
    // hold.
    for (int i = 0; i < 30; ++i)
        rtf += "The stars came out one by one over the bay. ";
    rtf += "}";
    ObjectRecord r;
    r.kind = ObjectKind::RichText;
    r.rect = QRect(50, 40, 200, 60);
    r.fileName = write(QStringLiteral("long.rtf"), rtf);
    r.style.fontColor = VclColor::Background;
    PageObjectList list;
    PageObjectContext context;
    context.metrics.totalWidth = 400;
    context.metrics.height = 300;
    PageObject *block = createPageObject(list, r, context);
    QVERIFY(block);
    QWidget surface;
    surface.resize(400, 300);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    surface.setPalette(white);
    surface.setAutoFillBackground(true);
    QWidget *control = createPageObjectWidget(*block, &surface);
    control->show();
    // Two renderings are checked: the live widget grabbed from its surface, and pageImage drawn
    // from the object list.
    const QImage window = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = pageImage(list, QSize(400, 300), Qt::white);
    for (const QImage &image : {window, rendered}) {
        const QRect inside = r.rect;
        int darkInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A gray level below 160 counts as text. Every dark pixel must lie inside the
                // block, and more than 100 must lie within it.
                const bool dark = qGray(image.pixel(x, y)) < 160;
                if (inside.contains(x, y))
                    darkInside += dark ? 1 : 0;
                else if (dark)
                    QFAIL(qPrintable(QStringLiteral("text at %1,%2 outside the block").arg(x).arg(y)));
            }
        }
        QVERIFY(darkInside > 100);
    }
}

void TestObjectWidgets::animatedClipArtRunsItsFramesOnATimer()
{
    QList<GifFrame> frames;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        // Each frame is 4×4 with the second field set to 1, and the two colours make the frames
        // easy to tell apart.
        frames.append(GifFrame{image, 1});
    }
    ObjectRecord r;
    r.kind = ObjectKind::ClipArt;
    r.rect = QRect(0, 0, 8, 8);
    r.fileName = write(QStringLiteral("two.gif"), encodeAnimatedGif(frames));
    ClipArtObject clipArt(r);
    PageObjectContext context;
    // update must read the two-frame file and mark the clip art as animated before the widget is
    // built.
    QVERIFY(clipArt.update(context));
    QVERIFY(clipArt.isAnimated());
    ClipArtWidget widget(clipArt, &m_surface);
    QVERIFY(widget.isAnimating());
    // frameIndex must reach 1 and then wrap back to 0, which shows the timer keeps stepping
    // through the frames and starts over.
    QTRY_COMPARE(clipArt.frameIndex(), 1);
    QTRY_COMPARE(clipArt.frameIndex(), 0);
}

void TestObjectWidgets::stillClipArtHasNoTimer()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("still.png"))));
    ObjectRecord r;
    r.kind = ObjectKind::ClipArt;
    r.rect = QRect(0, 0, 8, 8);
    r.fileName = m_dir.filePath(QStringLiteral("still.png"));
    ClipArtObject clipArt(r);
    QVERIFY(clipArt.update(PageObjectContext{}));
    ClipArtWidget widget(clipArt, &m_surface);
    // A one-frame PNG starts no timer.
    QVERIFY(!widget.isAnimating());
}

int main(int argc, char *argv[])
{
    // As the viewer does: the web engine shares the window's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestObjectWidgets test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_objectwidgets.moc"
