// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition of the example album as a real browser shows it.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "../support/devtoolsbrowser.h"
#include "../support/examplealbumcopy.h"

class TestWebExportBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyPageLoadsCleanly();
    void linksLeadToTheirPages_data();
    void linksLeadToTheirPages();
    void keysTurnPages_data();
    void keysTurnPages();
    void textSelection_data();
    void textSelection();
    void looksLikeTheRenderedPage_data();
    void looksLikeTheRenderedPage();

private:
    int exportAlbum(const QString &album, const QString &folder);
    bool render(int page, const QSize &size, const QString &output);
    QString pageUrl(const QString &folder, int page) const;
    QString currentFile();
    bool dragAcross(const QJsonObject &rect);

    // Holds the config, data and cache homes, both web exports, the album copy, the renders and
    // the browser profile; removing it removes them all.
    QTemporaryDir m_dir;
    QString m_web;      ///< the example album's web edition
    QString m_noCopyWeb; ///< the same without text copying
    // Pages are numbered 0 to 15. initTestCase checks that page-015 exists and page-016 does not,
    // so the loops and data rows cover the whole export.
    int m_lastPage = 15;
    // Started at the end of initTestCase and stopped in cleanupTestCase; every test drives this
    // one browser in turn.
    DevToolsBrowser m_browser;
};

namespace {

/** How far two pictures of one page lie apart: the mean and the share of clearly different pixels. */
struct Difference {
    double mean = 0;     ///< mean over pixels of the largest channel difference, 0 … 255
    double changed = 0;  ///< share of pixels whose largest channel difference is above 64, 0 … 1
};

// Both images are converted to RGB32, so alpha and storage format cannot count as differences.
// Each pixel scores its largest channel difference: (10,200,30) against (40,190,30) scores 30,
// which adds to the mean but does not count as changed (not above 64).
Difference difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Different sizes or a null image give the worst result, {255, 1}, so such a pair can never
    // pass as the same page. The null check is needed because two null images have equal sizes.
    if (x.size() != y.size() || x.isNull())
        return {255, 1};
    qint64 sum = 0;
    qint64 changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            sum += d;
            changed += d > 64;
        }
    }
    const double pixels = double(x.width()) * x.height();
    return {sum / pixels, changed / pixels};
}

QString fileOf(int page)
{
    // Page 0 is index.html; every other page gets three zero-padded digits, so 7 becomes
    // page-007.html and 15 becomes page-015.html.
    return page == 0 ? QStringLiteral("index.html") : QStringLiteral("page-%1.html").arg(page, 3, 10, QLatin1Char('0'));
}

/** A line for each thing that went wrong while a page loaded. */
QStringList problems(const QList<QJsonObject> &events)
{
    // Collects exceptions, console errors, asserts and warnings, log errors and warnings, failed
    // requests, and any request that is neither file: nor data:. Other events, such as
    // console.log, are ignored.
    QStringList found;
    for (const QJsonObject &event : events) {
        const QString method = event.value(QStringLiteral("method")).toString();
        const QJsonObject params = event.value(QStringLiteral("params")).toObject();
        if (method == u"Runtime.exceptionThrown") {
            found << QStringLiteral("exception: ")
                    + params.value(QStringLiteral("exceptionDetails")).toObject().value(QStringLiteral("text")).toString();
        } else if (method == u"Runtime.consoleAPICalled") {
            const QString type = params.value(QStringLiteral("type")).toString();
            if (type == u"error" || type == u"assert" || type == u"warning")
                found << QStringLiteral("console %1: %2").arg(type, QString::fromUtf8(QJsonDocument(params.value(QStringLiteral("args")).toArray()).toJson(QJsonDocument::Compact)));
        } else if (method == u"Log.entryAdded") {
            const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
            const QString level = entry.value(QStringLiteral("level")).toString();
            if (level == u"error" || level == u"warning")
                found << QStringLiteral("log %1: %2 %3").arg(level, entry.value(QStringLiteral("text")).toString(),
                                                            entry.value(QStringLiteral("url")).toString());
        } else if (method == u"Network.loadingFailed") {
            found << QStringLiteral("failed request: ") + params.value(QStringLiteral("errorText")).toString();
        } else if (method == u"Network.requestWillBeSent") {
            // Everything the page needs is in the folder: nothing is fetched from elsewhere.
            const QString url = params.value(QStringLiteral("request")).toObject().value(QStringLiteral("url")).toString();
            if (!url.startsWith(u"file://") && !url.startsWith(u"data:"))
                found << QStringLiteral("outside request: ") + url;
        }
    }
    return found;
}

} // namespace

// Runs --export-web with XDG homes under m_dir. It gives -1 when the export takes more than 240
// seconds, otherwise the exit code. On failure it prints standard error as a warning, so the
// failing QCOMPARE in initTestCase shows the cause.
int TestWebExportBrowser::exportAlbum(const QString &album, const QString &folder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), {QStringLiteral("--export-web"), album, folder});
    if (!p.waitForFinished(240000))
        return -1;
    if (p.exitCode() != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return p.exitCode();
}

// Renders a page of the example album to a PNG at exactly size. Returns true only when the run
// finishes within 120 seconds with exit code 0.
bool TestWebExportBrowser::render(int page, const QSize &size, const QString &output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH),
            {QStringLiteral("--render"), QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"), QStringLiteral("--page"),
             QString::number(page), QStringLiteral("--size"),
             QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--output"), output});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

QString TestWebExportBrowser::pageUrl(const QString &folder, int page) const
{
    // Builds a file: URL, which is the scheme problems() accepts as local.
    return QUrl::fromLocalFile(QDir(folder).filePath(fileOf(page))).toString();
}

QString TestWebExportBrowser::currentFile()
{
    // Only the file name of the browser's current address is kept, so ".../web/page-003.html"
    // gives "page-003.html" and matches fileOf(3).
    return QUrl(m_browser.evaluate(QStringLiteral("location.href")).toString()).fileName();
}

void TestWebExportBrowser::initTestCase()
{
    // Skipping here skips every test of the case, since all of them need the browser.
    if (DevToolsBrowser::executable().isEmpty())
        QSKIP("no headless browser (chromium) installed");
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    m_web = m_dir.filePath("web");
    QCOMPARE(exportAlbum(QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"), m_web), 0);
    // The same album with text copying turned off.
    const QString copy = m_dir.filePath("album");
    QVERIFY(QDir().mkpath(copy));
    const QString album = copyExampleAlbum(copy);
    QVERIFY(!album.isEmpty());
    QFile file(album);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Verified first, so the replace really turns copying off; otherwise the "not allowed" rows
    // would test an ordinary export.
    QVERIFY(text.contains("AlbumTextCopying=True"));
    text.replace("AlbumTextCopying=True", "AlbumTextCopying=False");
    // The write must store every byte, or the second export would read a truncated album.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
    file.close();
    m_noCopyWeb = m_dir.filePath("web-nocopy");
    QCOMPARE(exportAlbum(album, m_noCopyWeb), 0);

    QVERIFY(QFileInfo(QDir(m_web).filePath(fileOf(m_lastPage))).isFile());
    QVERIFY(!QFileInfo::exists(QDir(m_web).filePath(fileOf(m_lastPage + 1))));
    // The profile lies in m_dir, so no settings of an existing browser are used or changed.
    QVERIFY2(m_browser.start(m_dir.filePath("profile")), qPrintable(m_browser.errorString()));
}

void TestWebExportBrowser::cleanupTestCase()
{
    m_browser.stop();
}

void TestWebExportBrowser::everyPageLoadsCleanly()
{
    // Covers every page, from index.html through page-015.html.
    for (int page = 0; page <= m_lastPage; ++page) {
        QVERIFY2(m_browser.navigate(pageUrl(m_web, page)), qPrintable(m_browser.errorString()));
        // Every picture arrived and could be decoded.
        const QJsonArray broken = m_browser
                                      .evaluate(QStringLiteral("Array.from(document.images)"
                                                               ".filter(i => !i.complete || i.naturalWidth === 0)"
                                                               ".map(i => i.getAttribute('src'))"))
                                      .toArray();
        // takeEvents gives the events gathered since the last call, so each page's problems are
        // reported under that page's name.
        const QStringList found = problems(m_browser.takeEvents());
        QVERIFY2(found.isEmpty(), qPrintable(fileOf(page) + u' ' + found.join(u'\n')));
        QVERIFY2(broken.isEmpty(), qPrintable(fileOf(page) + QStringLiteral(" broken pictures: ")
                                              + QString::fromUtf8(QJsonDocument(broken).toJson(QJsonDocument::Compact))));
        // The page's name is its title, as in the contents.
        const QString title = m_browser.evaluate(QStringLiteral("document.title")).toString();
        // The contents entry marked current must be the tail of the document title, so the title
        // carries the page's name.
        const QString current = m_browser.evaluate(QStringLiteral("document.querySelector('#contents .current').textContent")).toString();
        QVERIFY2(!current.isEmpty() && title.endsWith(current), qPrintable(title + QStringLiteral(" / ") + current));
    }
}

void TestWebExportBrowser::linksLeadToTheirPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("link"); // an expression giving the element to click
    QTest::addColumn<int>("target");

    // Each expression is JavaScript that the test evaluates in the page to find the element it
    // then clicks.
    const QString next = QStringLiteral("document.querySelector('#bar a[rel=next]')");
    const QString previous = QStringLiteral("document.querySelector('#bar a[rel=prev]')");
    const auto byText = [](const char *text) {
        return QStringLiteral("Array.from(document.querySelectorAll('#page a')).find(a => a.textContent.includes('%1'))")
            .arg(QLatin1String(text));
    };
    // The page's own links in the order the page stacks them, files offered for download left out.
    const auto objectLink = [](int n) {
        return QStringLiteral("document.querySelectorAll('#page > a:not(.download)')[%1]").arg(n);
    };
    // The comma expression first opens the contents and then returns its nth link, so the link is
    // measured while it is visible. entry(9) leads to page 9 and entry(15) to page 15, so the list
    // holds every page in order from the cover.
    const auto entry = [](int n) {
        return QStringLiteral("(document.getElementById('show-contents').click(),"
                              " document.querySelectorAll('#contents li a')[%1])").arg(n);
    };

    QTest::newRow("next from the cover") << 0 << next << 1;
    QTest::newRow("next from a page") << 7 << next << 8;
    QTest::newRow("next to the back cover") << 14 << next << 15;
    QTest::newRow("previous to the cover") << 1 << previous << 0;
    QTest::newRow("previous from the back cover") << 15 << previous << 14;
    QTest::newRow("label to page 3") << 8 << byText("Go to page 3") << 3;
    QTest::newRow("label back to the cover") << 12 << byText("Back to the cover") << 0;
    QTest::newRow("button Previous") << 13 << objectLink(0) << 12;
    QTest::newRow("button Cover") << 13 << objectLink(1) << 0;
    QTest::newRow("button Next") << 13 << objectLink(2) << 14;
    QTest::newRow("contents: a chapter's page") << 2 << entry(9) << 9;
    QTest::newRow("contents: the cover") << 11 << entry(0) << 0;
    QTest::newRow("contents: the back cover") << 4 << entry(15) << 15;
}

void TestWebExportBrowser::linksLeadToTheirPages()
{
    QFETCH(int, page);
    QFETCH(QString, link);
    QFETCH(int, target);
    QVERIFY2(m_browser.navigate(pageUrl(m_web, page)), qPrintable(m_browser.errorString()));
    // Where the link is on the screen, and whether a click there reaches it.
    const QJsonObject box = m_browser
                                .evaluate(QStringLiteral("(() => { const e = %1; if (!e) return null;"
                                                         " const r = e.getBoundingClientRect();"
                                                         " const x = r.left + r.width / 2, y = r.top + r.height / 2;"
                                                         " const hit = document.elementFromPoint(x, y);"
                                                         " return { x, y, reached: !!hit && (hit === e || e.contains(hit)) }; })()")
                                              .arg(link))
                                .toObject();
    QVERIFY2(!box.isEmpty(), "no such link on the page");
    QVERIFY2(box.value(QStringLiteral("reached")).toBool(), "something else lies over the link");
    // Drops earlier events, so the wait below sees only a load caused by this click.
    m_browser.takeEvents();
    // A move, a press and a release at the centre make up one full left click.
    for (const char *type : {"mouseMoved", "mousePressed", "mouseReleased"}) {
        m_browser.call(QStringLiteral("Input.dispatchMouseEvent"),
                       {{"type", type}, {"x", box.value(QStringLiteral("x"))}, {"y", box.value(QStringLiteral("y"))},
                        {"button", "left"}, {"clickCount", 1}});
    }
    QVERIFY2(m_browser.waitForEvent(QStringLiteral("Page.loadEventFired"), 10000), "the click opened no page");
    QCOMPARE(currentFile(), fileOf(target));
}

void TestWebExportBrowser::keysTurnPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code"); // Windows virtual key code, as the browser takes it
    QTest::addColumn<int>("target");

    QTest::newRow("right arrow") << 4 << "ArrowRight" << 0x27 << 5;
    QTest::newRow("left arrow") << 4 << "ArrowLeft" << 0x25 << 3;
    QTest::newRow("page down") << 0 << "PageDown" << 0x22 << 1;
    QTest::newRow("page up") << 15 << "PageUp" << 0x21 << 14;
    QTest::newRow("space") << 9 << " " << 0x20 << 10;
    QTest::newRow("backspace") << 9 << "Backspace" << 0x08 << 8;
    QTest::newRow("home") << 6 << "Home" << 0x24 << 0;
    QTest::newRow("end") << 6 << "End" << 0x23 << 15;
}

void TestWebExportBrowser::keysTurnPages()
{
    QFETCH(int, page);
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(int, target);
    QVERIFY2(m_browser.navigate(pageUrl(m_web, page)), qPrintable(m_browser.errorString()));
    // Clears old events, so only a load caused by the key counts.
    m_browser.takeEvents();
    for (const char *type : {"rawKeyDown", "keyUp"}) {
        QJsonObject event{{"type", type}, {"key", key}, {"windowsVirtualKeyCode", code}};
        // Only the space row also sends a code ("Space"); the other keys rely on key and
        // windowsVirtualKeyCode.
        if (key == u" ")
            event.insert(QStringLiteral("code"), QStringLiteral("Space"));
        m_browser.call(QStringLiteral("Input.dispatchKeyEvent"), event);
    }
    QVERIFY2(m_browser.waitForEvent(QStringLiteral("Page.loadEventFired"), 10000), "the key turned no page");
    QCOMPARE(currentFile(), fileOf(target));
}

bool TestWebExportBrowser::dragAcross(const QJsonObject &rect)
{
    // Drags along the vertical middle of the line box, from 1 unit inside its left edge to 1 unit
    // inside its right edge. With left 100 and right 300 the moves run from 101 to 299 in eight
    // steps of 24.75.
    const double y = rect.value(QStringLiteral("top")).toDouble() + rect.value(QStringLiteral("height")).toDouble() / 2;
    const double from = rect.value(QStringLiteral("left")).toDouble() + 1;
    const double to = rect.value(QStringLiteral("right")).toDouble() - 1;
    bool ok = true;
    const auto mouse = [&](const char *type, double x, int clicks) {
        // ok stays true only while no reply contains "error". After the first failure && skips the
        // remaining calls, so the drag stops there.
        ok = ok && !m_browser.call(QStringLiteral("Input.dispatchMouseEvent"),
                                   {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"buttons", 1},
                                    {"clickCount", clicks}})
                        .contains(QStringLiteral("error"));
    };
    mouse("mouseMoved", from, 0);
    mouse("mousePressed", from, 1);
    for (int step = 1; step <= 8; ++step)
        mouse("mouseMoved", from + (to - from) * step / 8, 0);
    mouse("mouseReleased", to, 1);
    return ok;
}

void TestWebExportBrowser::textSelection_data()
{
    QTest::addColumn<bool>("copying");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expect"); // what a drag along the first line selects; empty: nothing

    // Rows pair an export (with or without text copying) with a page, the text block's selector
    // and the words a drag should select.
    QTest::newRow("label") << true << 8 << "#page > .text" << "Evenings";
    QTest::newRow("rich text") << true << 9 << "#page > .rich" << "Sunset at the Point";
    QTest::newRow("label, copying not allowed") << false << 8 << "#page > .text" << "";
    QTest::newRow("rich text, copying not allowed") << false << 9 << "#page > .rich" << "";
}

void TestWebExportBrowser::textSelection()
{
    QFETCH(bool, copying);
    QFETCH(int, page);
    QFETCH(QString, selector);
    QFETCH(QString, expect);
    QVERIFY2(m_browser.navigate(pageUrl(copying ? m_web : m_noCopyWeb, page)), qPrintable(m_browser.errorString()));
    // The first line of the block's text, where a reader would drag across it.
    const QJsonObject line = m_browser
                                 .evaluate(QStringLiteral("(() => { const e = document.querySelector('%1'); if (!e) return null;"
                                                          " const w = document.createTreeWalker(e, NodeFilter.SHOW_TEXT,"
                                                          "   { acceptNode: n => n.data.trim() ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP });"
                                                          " const t = w.nextNode(); if (!t) return null;"
                                                          " const r = document.createRange(); r.selectNodeContents(t);"
                                                          " const b = r.getClientRects()[0];"
                                                          " return { left: b.left, right: b.right, top: b.top, height: b.height, text: t.data }; })()")
                                               .arg(selector))
                                 .toObject();
    QVERIFY2(!line.isEmpty(), "no text on the page");
    QVERIFY(dragAcross(line));
    const QString selected = m_browser.evaluate(QStringLiteral("window.getSelection().toString()")).toString();
    // Without copying, the drag may select at most whitespace.
    if (expect.isEmpty()) {
        QVERIFY2(selected.trimmed().isEmpty(), qPrintable(selected));
    } else {
        QVERIFY2(selected.contains(expect), qPrintable(selected + QStringLiteral(" / ") + line.value(QStringLiteral("text")).toString()));
    }
}

void TestWebExportBrowser::looksLikeTheRenderedPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("other"); // a different page, which must not pass for this one

    // The other page is (page + 7) mod 16: 0 gives 7, 9 gives 0, and 15 gives 6. It never equals
    // page, because 7 is not a multiple of 16.
    for (int page = 0; page <= m_lastPage; ++page)
        QTest::addRow("%s", qPrintable(fileOf(page))) << page << (page + 7) % (m_lastPage + 1);
}

void TestWebExportBrowser::looksLikeTheRenderedPage()
{
    QFETCH(int, page);
    QFETCH(int, other);
    // A window tall enough for the page at its design size below the bar.
    QVERIFY2(m_browser.navigate(pageUrl(m_web, page)), qPrintable(m_browser.errorString()));
    // The page's design size is read from the body's data-width and data-height attributes.
    const QSize size(m_browser.evaluate(QStringLiteral("+document.body.dataset.width")).toInt(),
                     m_browser.evaluate(QStringLiteral("+document.body.dataset.height")).toInt());
    QVERIFY(!size.isEmpty());
    // The viewport is exactly the design width and 200 units taller than the design height, at
    // scale factor 1. This lets the holder show at full size, as the two QCOMPAREs below check.
    m_browser.call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                   {{"width", size.width()}, {"height", size.height() + 200}, {"deviceScaleFactor", 1}, {"mobile", false}});
    m_browser.evaluate(QStringLiteral("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))"));
    const QJsonObject holder = m_browser
                                   .evaluate(QStringLiteral("(() => { const r = document.getElementById('holder').getBoundingClientRect();"
                                                            " return { x: r.left, y: r.top, width: r.width, height: r.height }; })()"))
                                   .toObject();
    QCOMPARE(holder.value(QStringLiteral("width")).toDouble(), double(size.width()));
    QCOMPARE(holder.value(QStringLiteral("height")).toDouble(), double(size.height()));
    // The clip covers just the holder at scale 1, so screenshot pixels map one to one onto the
    // rendered PNG; the reply carries it as base64 PNG.
    const QJsonObject shot = m_browser.call(
        QStringLiteral("Page.captureScreenshot"),
        {{"format", "png"},
         {"clip", QJsonObject{{"x", holder.value(QStringLiteral("x"))}, {"y", holder.value(QStringLiteral("y"))},
                              {"width", size.width()}, {"height", size.height()}, {"scale", 1}}}});
    const QImage browser = QImage::fromData(QByteArray::fromBase64(shot.value(QStringLiteral("data")).toString().toLatin1()), "PNG");
    QCOMPARE(browser.size(), size);

    const QString rendered = m_dir.filePath(QStringLiteral("render-%1.png").arg(page));
    // The page's own render is always redone at this row's size, overwriting any earlier file.
    QVERIFY(render(page, size, rendered));
    const Difference same = difference(browser, QImage(rendered));
    const QString otherRendered = m_dir.filePath(QStringLiteral("render-%1.png").arg(other));
    // A render of the other page left by an earlier row is reused and may be at that row's size. A
    // size mismatch makes difference() return 255 and 1, which still passes the check that pages
    // differ.
    QVERIFY(QFileInfo::exists(otherRendered) || render(other, size, otherRendered));
    const Difference different = difference(browser, QImage(otherRendered));
    qInfo("%s: mean difference %.2f of 255, %.2f%% of pixels clearly different (against another page: %.2f, %.2f%%)",
          qPrintable(fileOf(page)), same.mean, same.changed * 100, different.mean, different.changed * 100);
    // When MAVO_KEEP_SCREENSHOTS names a folder, each browser capture is saved there for
    // inspection.
    if (qEnvironmentVariableIsSet("MAVO_KEEP_SCREENSHOTS"))
        browser.save(QDir(qEnvironmentVariable("MAVO_KEEP_SCREENSHOTS")).filePath(QStringLiteral("browser-%1.png").arg(page)));
    // The browser lays text out with its own line heights and table rules
    // and draws it with its own antialiasing; the surface is a JPEG and the
    // pictures are scaled down from twice their size. On the example album
    // that leaves a mean of up to about 6 and up to about 3% of pixels
    // clearly different (the page with a table in rich text); another page
    // scores a mean of 50 or more with over 20% different. A missing
    // surface, a wrong scale or a misplaced large object lands in between.
    QVERIFY2(same.mean < 8 && same.changed < 0.04, "the browser's page differs from the rendered page");
    // The other page must fail the same thresholds, or the test could not tell a wrong page from a
    // right one.
    QVERIFY2(different.mean >= 8 && different.changed >= 0.04, "the comparison does not tell pages apart");
}

QTEST_GUILESS_MAIN(TestWebExportBrowser)
#include "tst_webexportbrowser.moc"
