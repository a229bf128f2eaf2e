// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "../support/examplealbumcopy.h"
#include "output/shapesvg.h"
#include "page/objects/shapestyle.h"

// Runs the built viewer's --export-web command as a child process and checks what it writes to the
// export folder. Each exported page must work offline, and its links must resolve to files inside
// the folder. Setting a permission key in a copy of the album to False must stop the export or
// limit what it writes. An existing folder must be refused or partly cleared according to its
// contents. A separate data-driven test calls shapeSvg directly for single shapes. Each run gets
// XDG config, data and cache folders under m_home and has no display variables, so the command has
// to work without a display.
class TestWebExportCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyPageOfflineWithWorkingLinks();
    void permissions_data();
    void permissions();
    void folderRules_data();
    void folderRules();
    void shapesAsSvg_data();
    void shapesAsSvg();

private:
    // Outcome of one run; status stays -1 when run gives up waiting, so a hung export fails every
    // QCOMPARE on status.
    struct Run {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &args);
    // Shared by every run of this test object, so configuration written by one run is still there
    // for later runs.
    QTemporaryDir m_home;
    QTemporaryDir m_export; ///< the example album's web edition, made once
};

namespace {

// Gives an empty array when the file cannot be opened, so a missing page shows up as empty HTML
// and fails the isEmpty checks.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opens and every byte is written; Truncate replaces any earlier contents,
// and the folder tests use this to put a plain file where the export folder should be.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

/** Every src and href of a page, as written. */
QStringList references(const QString &html)
{
    // Also takes poster so video stills are checked. Only double-quoted values are captured, and
    // they are returned raw, without decoding entities.
    static const QRegularExpression Attribute(QStringLiteral("\\b(src|href|poster)=\"([^\"]*)\""));
    QStringList found;
    auto it = Attribute.globalMatch(html);
    while (it.hasNext())
        found.append(it.next().captured(2));
    return found;
}

// Replaces the first line that starts with key= by key=value and rewrites the album; false when no
// such line exists, so a test cannot pass on an unchanged album. Latin-1 maps each byte to one
// character, so match offsets are byte offsets; the pattern stops before \r, so
// "AlbumPageExport=True\r\n" becomes "AlbumPageExport=False\r\n".
bool setAlbumKey(const QString &album, const QByteArray &key, const QByteArray &value)
{
    QByteArray text = readBytes(album);
    const QRegularExpression line(QStringLiteral("^%1=[^\\r\\n]*").arg(QString::fromLatin1(key)),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return false;
    text.replace(m.capturedStart(), m.capturedLength(), key + '=' + value);
    return writeBytes(album, text);
}

} // namespace

// Both paths come from build macros; failing here stops the other tests from failing with
// confusing messages.
void TestWebExportCommand::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    QVERIFY(QFile::exists(QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp")));
}

// Waits up to 240000 ms (four minutes). On timeout it returns a default Run: status -1 and no
// output.
TestWebExportCommand::Run TestWebExportCommand::run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    // Without these the child has no platform or display taken from the test's environment.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    if (!p.waitForFinished(240000))
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Exports the example album into m_export once, then checks each of pages 0 to 15 and some
// particular objects.
void TestWebExportCommand::everyPageOfflineWithWorkingLinks()
{
    const QString folder = m_export.filePath("web");
    const Run r = run({"--export-web", MAVO_EXAMPLE_DIR "/Example.alp", folder});
    QCOMPARE(r.status, 0);
    const QDir dir(folder);
    // Cover, 14 pages and the back cover.
    for (int page = 0; page <= 15; ++page) {
        // Page 0 is index.html; others are zero-padded to three digits, e.g. 7 becomes
        // page-007.html.
        const QString name = page == 0 ? QStringLiteral("index.html") : QStringLiteral("page-%1.html").arg(page, 3, 10, QLatin1Char('0'));
        const QString html = QString::fromUtf8(readBytes(dir.filePath(name)));
        QVERIFY2(!html.isEmpty(), qPrintable(name));
        for (const QString &ref : references(html)) {
            // Pages may link out (opened only by a click); nothing is loaded from elsewhere.
            if (ref.startsWith(u"http://") || ref.startsWith(u"https://") || ref.startsWith(u"mailto:")) {
                // An outside address must occur somewhere in the page as an href, so one that
                // appears only in a src or poster fails.
                QVERIFY2(html.contains(QStringLiteral("href=\"") + ref), qPrintable(name + u' ' + ref));
                continue;
            }
            // Local references must have no scheme and no leading slash and must name an existing
            // file relative to the folder; a query or fragment would fail isFile.
            QVERIFY2(!ref.contains(u':') && !ref.startsWith(u'/'), qPrintable(name + u' ' + ref));
            QVERIFY2(QFileInfo(dir.filePath(ref)).isFile(), qPrintable(name + QStringLiteral(" names a missing ") + ref));
        }
        // The contents on every page, and the page's neighbours.
        QVERIFY(html.contains(QStringLiteral("id=\"contents\"")));
        // Exactly 16 "<li class=" per page, matching the 16 pages looped over; any other list item
        // with a class changes the count.
        QCOMPARE(html.count(QStringLiteral("<li class=")), 16);
    }
    const QString eveningsPage = QString::fromUtf8(readBytes(dir.filePath("page-008.html")));
    // The page link of "Evenings" goes to page 3, as in the album.
    QVERIFY(eveningsPage.contains(QStringLiteral("href=\"page-003.html\"")));
    // Shapes are drawn as SVG.
    QVERIFY(QString::fromUtf8(readBytes(dir.filePath("page-014.html"))).contains(QStringLiteral("<svg width=")));
    // Label text is text, not a picture.
    QVERIFY(eveningsPage.contains(QStringLiteral("class=\"text\"")));
    // The example album allows text copying, so no nocopy class appears; permissions sets the key
    // to False to get it.
    QVERIFY(!eveningsPage.contains(QStringLiteral("nocopy")));
    // A clip-art metafile is a vector picture.
    const QString shapesPage = QString::fromUtf8(readBytes(dir.filePath("page-014.html")));
    // Takes the first SVG picture on page 14 and checks that it holds paths and no embedded raster
    // image.
    const auto svgMatch = QRegularExpression(QStringLiteral("<img src=\"(img/page-014-\\d+\\.svg)\"")).match(shapesPage);
    QVERIFY2(svgMatch.hasMatch(), "no clip art as SVG on page 14");
    const QByteArray svg = readBytes(dir.filePath(svgMatch.captured(1)));
    QVERIFY(svg.startsWith("<?xml") && svg.contains("<svg") && svg.contains("<path"));
    QVERIFY2(!svg.contains("<image"), "the vector picture holds pixels");
    // The picture inside the rich text of page 9 is a file beside the page, at its size in the text.
    const QString sunsetPage = QString::fromUtf8(readBytes(dir.filePath("page-009.html")));
    // DotMatchesEverythingOption lets the rich-text div and its picture lie on different lines; 96
    // by 72 is the size in the text.
    const auto inText = QRegularExpression(QStringLiteral("<div class=\"rich[^\"]*\"[^>]*>.*<img src=\"(img/page-009-\\d+-1\\.png)\" width=\"96\" height=\"72\""),
                                           QRegularExpression::DotMatchesEverythingOption).match(sunsetPage);
    QVERIFY2(inText.hasMatch(), "no picture in the rich text of page 9");
    const QSize inTextSize = QImageReader(dir.filePath(inText.captured(1))).size();
    // The file may be at most twice the size in the text: 96 × 2 = 192, 72 × 2 = 144.
    QVERIFY2(!inTextSize.isEmpty() && inTextSize.width() <= 192 && inTextSize.height() <= 144, qPrintable(inText.captured(1)));
    QVERIFY(!sunsetPage.contains(QStringLiteral("rtfimage")));
    // The sound button plays the sound itself; no player covers it.
    const QString mediaPage = QString::fromUtf8(readBytes(dir.filePath("page-013.html")));
    // The \1 back-reference ties the button's data-media to the id of the audio element it plays.
    QVERIFY(QRegularExpression(QStringLiteral("<button class=\"plays\" type=\"button\" data-media=\"([\\w-]+)\"[^>]*>.*<audio id=\"\\1\" preload=\"none\" src=\"media/"))
                .match(mediaPage).hasMatch());
    // Pictures at twice their size on the page.
    const QRegularExpression picture(QStringLiteral("<img src=\"(img/page-008-\\d+\\.png)\"[^>]* width=\"(\\d+)\" height=\"(\\d+)\""));
    const auto m = picture.match(eveningsPage);
    QVERIFY(m.hasMatch());
    // Page width="100" height="50" requires a 200 × 100 file.
    QCOMPARE(QImageReader(dir.filePath(m.captured(1))).size(), QSize(m.captured(2).toInt() * 2, m.captured(3).toInt() * 2));
    // Everything written stays below the folder and is on the list of the export.
    const QStringList listed = QString::fromUtf8(readBytes(dir.filePath(".mavo-web-export"))).split(u'\n', Qt::SkipEmptyParts);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = dir.relativeFilePath(it.next());
        // The manifest does not list itself, so it is skipped.
        if (relative != u".mavo-web-export")
            QVERIFY2(listed.contains(relative), qPrintable(relative));
    }
}

// Each row sets one album key to False and gives the exit status and what marks the limited
// output.
void TestWebExportCommand::permissions_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expect");

    // Only refusing page export makes the command fail; the other two keys still export.
    QTest::newRow("no page export") << QByteArray("AlbumPageExport") << 1 << "";
    QTest::newRow("no text copying") << QByteArray("AlbumTextCopying") << 0 << "nocopy";
    QTest::newRow("no object export") << QByteArray("AlbumObjectExport") << 0 << "1x";
}

void TestWebExportCommand::permissions()
{
    QFETCH(QByteArray, key);
    QFETCH(int, status);
    QFETCH(QString, expect);
    QTemporaryDir dir;
    const QString album = copyExampleAlbum(dir.path());
    QVERIFY(!album.isEmpty());
    QVERIFY(setAlbumKey(album, key, "False"));
    const QString folder = dir.filePath("web");
    const Run r = run({"--export-web", album, folder});
    QCOMPARE(r.status, status);
    if (status != 0) {
        QVERIFY2(r.err.contains("This album does not allow its pages to be exported."), r.err.constData());
        // A refused export must not even create the folder.
        QVERIFY(!QFileInfo::exists(folder));
        return;
    }
    const QString html = QString::fromUtf8(readBytes(QDir(folder).filePath("page-008.html")));
    if (expect == u"nocopy") {
        QVERIFY(html.contains(QStringLiteral("class=\"text nocopy\"")));
        const QString richPage = QString::fromUtf8(readBytes(QDir(folder).filePath("page-009.html")));
        QVERIFY(richPage.contains(QRegularExpression(QStringLiteral("class=\"rich[^\"]* nocopy[ \"]"))));
    } else {
        const QRegularExpression picture(QStringLiteral("<img src=\"(img/page-008-\\d+\\.png)\"[^>]* width=\"(\\d+)\" height=\"(\\d+)\""));
        const auto m = picture.match(html);
        QVERIFY(m.hasMatch());
        // Without object export, pictures are written at their page size (1x), not doubled.
        QCOMPARE(QImageReader(QDir(folder).filePath(m.captured(1))).size(), QSize(m.captured(2).toInt(), m.captured(3).toInt()));
        // Nor is a clip art written as a vector picture, which could be taken out at any size.
        const QString shapesPage = QString::fromUtf8(readBytes(QDir(folder).filePath("page-014.html")));
        QVERIFY(!shapesPage.contains(QStringLiteral(".svg\"")));
    }
}

// Describes the target before the export: absent, empty, holding unlisted files, a plain file, or
// an earlier export with its manifest.
void TestWebExportCommand::folderRules_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("status");

    QTest::newRow("new folder") << "none" << 0;
    QTest::newRow("empty folder") << "empty" << 0;
    QTest::newRow("someone else's files") << "foreign" << 1;
    QTest::newRow("a file, not a folder") << "file" << 1;
    QTest::newRow("an earlier web edition") << "earlier" << 0;
}

void TestWebExportCommand::folderRules()
{
    QFETCH(QString, before);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString folder = dir.filePath("web");
    const QDir web(folder);
    // Every case except none and file needs the folder to exist first.
    if (before != u"none" && before != u"file")
        QVERIFY(QDir().mkpath(folder));
    if (before == u"foreign")
        QVERIFY(writeBytes(web.filePath("thesis.txt"), "mine"));
    if (before == u"file")
        QVERIFY(writeBytes(folder, "mine"));
    if (before == u"earlier") {
        // An earlier export: its listed files go, the reader's own stay.
        QVERIFY(QDir().mkpath(web.filePath("img")));
        QVERIFY(writeBytes(web.filePath("page-099.html"), "old"));
        QVERIFY(writeBytes(web.filePath("img/old.png"), "old"));
        QVERIFY(writeBytes(web.filePath("notes.txt"), "mine"));
        // The manifest names ../outside.txt, outside the folder; the test expects that file to
        // survive, so listed paths are not followed out of the folder.
        QVERIFY(writeBytes(web.filePath(".mavo-web-export"), "page-099.html\nimg/old.png\n../outside.txt\n"));
        QVERIFY(writeBytes(dir.filePath("outside.txt"), "mine"));
    }
    const Run r = run({"--export-web", MAVO_EXAMPLE_DIR "/Example.alp", folder});
    QCOMPARE(r.status, status);
    if (status != 0) {
        QVERIFY2(r.err.startsWith("error: "), r.err.constData());
        if (before == u"foreign") {
            // The foreign folder must be left holding only thesis.txt, with nothing added.
            QCOMPARE(web.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"thesis.txt"});
        } else {
            QCOMPARE(readBytes(folder), QByteArray("mine"));
        }
        return;
    }
    QVERIFY(QFileInfo(web.filePath("index.html")).isFile());
    // Listed old files are removed, while notes.txt, which the manifest does not list, and the
    // file outside stay.
    if (before == u"earlier") {
        QVERIFY(!QFileInfo::exists(web.filePath("page-099.html")));
        QVERIFY(!QFileInfo::exists(web.filePath("img/old.png")));
        QCOMPARE(readBytes(web.filePath("notes.txt")), QByteArray("mine"));
        QCOMPARE(readBytes(dir.filePath("outside.txt")), QByteArray("mine"));
    }
}

// Rows give the expected SVG element and fill and stroke fragments; an empty element means
// shapeSvg must return an empty string.
void TestWebExportCommand::shapesAsSvg_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("pen");          // ShapePen::Style
    QTest::addColumn<bool>("brushClear");
    QTest::addColumn<int>("gradient");
    QTest::addColumn<QString>("element");  // empty: no SVG, drawn as a picture
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("stroke");

    QTest::newRow("rectangle") << int(ShapeType::Rectangle) << int(ShapePen::Style::Solid) << false << 0 << "<rect "
                               << "fill=\"#ffff00\"" << "stroke=\"#ff0000\" stroke-width=\"3\"";
    QTest::newRow("circle, no fill") << int(ShapeType::Circle) << int(ShapePen::Style::Solid) << true << 0
                                     << "<ellipse " << "fill=\"none\"" << "stroke=\"#ff0000\"";
    QTest::newRow("triangle, no outline") << int(ShapeType::TriangleUp) << int(ShapePen::Style::Clear) << false << 0
                                          << "<polygon " << "fill=\"#ffff00\"" << "stroke=\"none\"";
    QTest::newRow("frame, dotted") << int(ShapeType::Frame) << int(ShapePen::Style::Dot) << false << 0
                                   << "<path fill-rule=\"evenodd\"" << "fill=\"#ffff00\""
                                   << "stroke-width=\"1\" stroke-dasharray=\"1 1\"";
    QTest::newRow("horizontal line") << int(ShapeType::HorzLine) << int(ShapePen::Style::Solid) << false << 0
                                     << "<rect " << "fill=\"#ff0000\"" << "";
    // A vertical gradient expects no SVG, so such a shape is drawn as a picture.
    QTest::newRow("gradient") << int(ShapeType::Rectangle) << int(ShapePen::Style::Solid) << false
                              << int(ShapeGradientStyle::Vert) << "" << "" << "";
}

void TestWebExportCommand::shapesAsSvg()
{
    QFETCH(int, shape);
    QFETCH(int, pen);
    QFETCH(bool, brushClear);
    QFETCH(int, gradient);
    QFETCH(QString, element);
    QFETCH(QString, fill);
    QFETCH(QString, stroke);
    // Every row uses a red pen of width 3 and a yellow brush, so fills and strokes are #ffff00 and
    // #ff0000 unless cleared.
    ShapeStyle style;
    style.shape = ShapeType(shape);
    style.pen = ShapePen{VclColor::Red, 3, ShapePen::Style(pen)};
    style.brushColor = VclColor::Yellow;
    style.brushClear = brushClear;
    style.gradientStyle = ShapeGradientStyle(gradient);
    const QSize size(120, 80);
    const QString svg = shapeSvg(style, size);
    if (element.isEmpty()) {
        QVERIFY(svg.isEmpty());
        return;
    }
    QVERIFY2(svg.startsWith(QStringLiteral("<svg width=\"120\" height=\"80\" viewBox=\"0 0 120 80\">")), qPrintable(svg));
    QVERIFY2(svg.contains(element) && svg.contains(fill) && svg.contains(stroke), qPrintable(svg));
    // Browsers draw no rectangle or ellipse without area.
    QVERIFY2(!svg.contains(QStringLiteral("width=\"0\"")) && !svg.contains(QStringLiteral("height=\"0\"")), qPrintable(svg));
    // The figure stays inside the object's box.
    static const QRegularExpression Number(QStringLiteral("(?:x|y|cx|cy|width|height|rx|ry)=\"(-?[\\d.]+)\""));
    // Skips the root tag up to the first '>', then checks every position and size attribute after
    // it. The bound 0..120 is the wider side of the box, so a y of up to 120 also passes.
    auto it = Number.globalMatch(svg.mid(svg.indexOf(u'>')));
    while (it.hasNext()) {
        const double value = it.next().captured(1).toDouble();
        QVERIFY2(value >= 0 && value <= 120, qPrintable(svg));
    }
}

// The test process itself starts without a GUI application; the export runs in the child.
QTEST_GUILESS_MAIN(TestWebExportCommand)
#include "tst_webexportcommand.moc"
