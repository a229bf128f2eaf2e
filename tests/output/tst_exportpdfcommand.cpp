// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../support/examplealbumcopy.h"

namespace {

// Runs a program and returns only what it wrote on standard output. A program that has not
// finished after 60 seconds yields an empty array, and the exit status is ignored, so a failing
// tool shows up only as missing output.
QByteArray tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

// Takes the count from pdfinfo's "Pages:" line: mid(6) skips the six characters of "Pages:" and
// toInt reads the rest, so "Pages:          15" gives 15. Gives -1 when no such line appears, for
// example for a missing file or a timed-out pdfinfo.
int pageCount(const QString &pdf)
{
    for (const QByteArray &line : tool(QStringLiteral("pdfinfo"), {pdf}).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The output file "-" makes pdftotext write to standard output. With first left at 0 every page is
// extracted; otherwise pages first to last, so text(pdf, 2, 2) reads the second PDF page alone.
QString text(const QString &pdf, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    // Lines joined, so that wrapped sentences are found whole.
    return QString::fromUtf8(tool(QStringLiteral("pdftotext"), args)).simplified();
}

// Averages the 9 by 9 block (81 pixels) from centre - 4 to centre + 4 on both axes, so one stray
// antialiased pixel barely moves the result. The centre should lie at least 4 pixels inside the
// image.
QColor average(const QImage &image, const QPoint &centre)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - 4; y <= centre.y() + 4; ++y) {
        for (int x = centre.x() - 4; x <= centre.x() + 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    // Integer division truncates each channel's mean, which the tolerance of 40 below easily
    // absorbs.
    return QColor(r / n, g / n, b / n);
}

} // namespace

class TestExportPdfCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsEveryPageWithTextAndPictures();
    void exportsARange();
    void refusedWhenTheAlbumForbidsPrinting();
    void unwritableOutputFails();
    void missingPagePrintsEmpty();
    void usageErrors_data();
    void usageErrors();

private:
    // status is the viewer's exit code, or -1 when it did not finish in time; err holds all of
    // standard error, and standard output is dropped.
    struct Run {
        int status;
        QByteArray err;
    };
    Run run(const QStringList &args);
    // Parent of the config, data and cache homes handed to every run, so the viewer never touches
    // the real user's settings.
    QTemporaryDir m_home;
};

// Fails outright when the viewer binary is missing. Skips every test in the case when any one of
// the three poppler tools is missing, because each export check reads the PDF back through them.
void TestExportPdfCommand::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
    for (const char *program : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            QSKIP("poppler-utils is not installed");
    }
}

// Starts the viewer with args in an environment whose XDG homes lie under m_home and with no
// display variables. After 120 seconds without an exit it gives status -1 and an empty err.
TestExportPdfCommand::Run TestExportPdfCommand::run(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    env.remove("QT_QPA_PLATFORM"); // the export must manage without a display
    // With DISPLAY removed as well, no X server can be reached, so any attempt to open a window
    // fails instead of passing silently.
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    if (!p.waitForFinished(120000))
        return {-1, {}};
    return {p.exitCode(), p.readAllStandardError()};
}

void TestExportPdfCommand::exportsEveryPageWithTextAndPictures()
{
    QTemporaryDir out;
    const QString album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
    const QString pdf = out.filePath("album.pdf");
    const Run ok = run({"--export-pdf", album, pdf});
    // An empty standard error means the export printed no warnings at all, not just that it
    // succeeded.
    QCOMPARE(ok.err, QByteArray());
    QCOMPARE(ok.status, 0);
    QCOMPARE(pageCount(pdf), 15);
    // The labels' words are text in the file, not pictures of text.
    const QString words = text(pdf);
    QVERIFY2(words.contains(QStringLiteral("A Summer by the Sea")), qPrintable(words.left(200)));
    QVERIFY(words.contains(QStringLiteral("Arrival")));
    QVERIFY(words.contains(QStringLiteral("We arrived at dawn, when the sea was still")));
    QVERIFY(words.contains(QStringLiteral("Page 1 of 14")));
    // pdfinfo's listing must carry the album's name in this form, so the document metadata is
    // checked, not only the page contents.
    QVERIFY(tool(QStringLiteral("pdfinfo"), {pdf}).contains("Mavo Album - A Summer by the Sea"));

    // Page 1's picture looks as on the screen: the PDF page is the page area
    // (frame and edges around the surface), drawn here at the area's size.
    const QString png = out.filePath("page1.png");
    // The --render output at 800x600 stands for what the screen shows of page 1.
    QCOMPARE(run({"--render", album, "--page", "1", "--size", "800x600", "--output", png}).status, 0);
    const QImage screen(png);
    QCOMPARE(screen.size(), QSize(800, 600));
    // Only the PDF's second page is rasterised (-f 2 -l 2), at 150 dpi; -singlefile drops the
    // page-number suffix, so the file is printed.png. Comparing it with album page 1 relies on PDF
    // page k holding album page k - 1.
    tool(QStringLiteral("pdftoppm"), {"-f", "2", "-l", "2", "-png", "-r", "150", "-singlefile", pdf,
                                     out.filePath("printed")});
    const QImage printed(out.filePath("printed.png"));
    QVERIFY(!printed.isNull());
    // The page area is 802 + e wide and 602 + e high; solve for e from the aspect ratio.
    const double aspect = double(printed.width()) / printed.height();
    // From aspect = (802 + e) / (602 + e) follows e = (802 - 602 aspect) / (aspect - 1). For e =
    // 20 the page is 822 by 622, aspect 1.3215, and the formula gives (802 - 795.5) / 0.3215 ≈ 20.
    const double edge = (802.0 - 602.0 * aspect) / (aspect - 1.0);
    // Printed pixels per page-area unit: a printed height of 1244 with e = 20 gives 1244 / 622 =
    // 2.
    const double factor = printed.height() / (602.0 + edge);
    for (const QPoint &onScreen : {QPoint(205, 276), QPoint(160, 200), QPoint(250, 350)}) {
        // The +1 moves a surface point past the one-unit frame into page-area coordinates (802 =
        // 800 + 2), and factor scales it. With factor 2, (205, 276) lands on (412, 554).
        const QPoint onPaper(int((onScreen.x() + 1) * factor), int((onScreen.y() + 1) * factor));
        const QColor a = average(screen, onScreen), b = average(printed, onPaper);
        // Each channel may differ by up to 39, which leaves room for JPEG and scaling noise but
        // not for a missing or misplaced picture.
        QVERIFY2(std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
                     && std::abs(a.blue() - b.blue()) < 40,
                 qPrintable(a.name() + QStringLiteral(" on the screen, ") + b.name() + QStringLiteral(" printed")));
    }
    // Not the page's background: the picture is there.
    QVERIFY(average(printed, QPoint(int(206 * factor), int(277 * factor))) != average(printed, QPoint(int(700 * factor), int(560 * factor))));
}

void TestExportPdfCommand::exportsARange()
{
    QTemporaryDir out;
    const QString pdf = out.filePath("range.pdf");
    // --pages 2-4 is inclusive, so three PDF pages result; --size is accepted together with a
    // range.
    const Run ok = run({"--export-pdf", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"), pdf, "--pages", "2-4",
                        "--size", "640x480"});
    QCOMPARE(ok.status, 0);
    QCOMPARE(pageCount(pdf), 3);
    const QString words = text(pdf);
    QVERIFY(words.contains(QStringLiteral("Page 2 of 14")));
    QVERIFY(words.contains(QStringLiteral("Page 4 of 14")));
    QVERIFY(!words.contains(QStringLiteral("Page 5 of 14")));
    // Page 1's text stays out (page 2's contents list names its chapter, "Arrival").
    QVERIFY(!words.contains(QStringLiteral("We arrived at dawn")));

    // The same output path is reused. A range running past the album fails with status 1 and names
    // the first page that does not exist.
    const Run beyond = run({"--export-pdf", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"), pdf, "--pages", "3-99"});
    QCOMPARE(beyond.status, 1);
    QCOMPARE(beyond.err, QByteArray("error: The album has no page 99.\n"));
    QCOMPARE(pageCount(pdf), 3); // the earlier file stays
}

// Works on a copy, whose AlbumPagePrint setting is turned off, and checks that the refusal leaves
// an existing output file as it was.
void TestExportPdfCommand::refusedWhenTheAlbumForbidsPrinting()
{
    QTemporaryDir folder;
    const QString album = copyExampleAlbum(folder.path());
    QVERIFY(!album.isEmpty());
    QFile file(album);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    file.close();
    // Checked first, so a changed example album fails here with a clear cause instead of producing
    // an export that succeeds further down.
    QVERIFY(data.contains("AlbumPagePrint=True"));
    data.replace("AlbumPagePrint=True", "AlbumPagePrint=False");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    const QString pdf = folder.filePath("out.pdf");
    // A file with known content already sits at the output path; a refused export must not
    // truncate or replace it.
    QFile earlier(pdf);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    const Run refused = run({"--export-pdf", album, pdf});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err, QByteArray("error: This album does not allow its pages to be printed.\n"));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

// The output path lies in a folder that does not exist. The export must fail with status 1 and
// name the path. It must also create nothing in out: no folder and no partial file.
void TestExportPdfCommand::unwritableOutputFails()
{
    QTemporaryDir out;
    const QString pdf = out.filePath("missing-folder/out.pdf");
    const Run failed = run({"--export-pdf", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp"), pdf});
    QCOMPARE(failed.status, 1);
    QVERIFY2(failed.err.startsWith("error: The PDF file could not be written to " + pdf.toUtf8()), failed.err);
    QVERIFY(QDir(out.path()).isEmpty());

    // A missing album likewise gives status 1 and a message, and must not leave an out.pdf behind.
    const Run noAlbum = run({"--export-pdf", out.filePath("none.alp"), out.filePath("out.pdf")});
    QCOMPARE(noAlbum.status, 1);
    QVERIFY(!noAlbum.err.isEmpty());
    QVERIFY(!QFile::exists(out.filePath("out.pdf")));
}

// With Example0005.pag deleted, exporting pages 4-6 still succeeds with a warning. Page 5 keeps
// its place as an empty page, so PDF page 2 has no text and PDF page 3 is album page 6.
void TestExportPdfCommand::missingPagePrintsEmpty()
{
    QTemporaryDir folder;
    const QString album = copyExampleAlbum(folder.path());
    QVERIFY(QFile::remove(QDir(folder.path()).filePath(QStringLiteral("Example0005.pag"))));
    const QString pdf = folder.filePath("out.pdf");
    const Run done = run({"--export-pdf", album, pdf, "--pages", "4-6"});
    QCOMPARE(done.status, 0);
    QVERIFY2(done.err.startsWith("warning: Page 5 could not be read and prints empty"), done.err);
    QCOMPARE(pageCount(pdf), 3);
    // text() simplifies the output, so a page without any text compares equal to an empty string.
    QCOMPARE(text(pdf, 2, 2), QString());
    QVERIFY(text(pdf, 3, 3).contains(QStringLiteral("Page 6 of 14")));
}

// Every row must be refused with status 2 and a usage text. "a.alp" does not exist, and a missing
// album gives status 1 (see unwritableOutputFails), so status 2 shows the arguments are checked
// before the album is read.
void TestExportPdfCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no output") << QStringList{"--export-pdf", "a.alp"};
    QTest::newRow("reversed range") << QStringList{"--export-pdf", "a.alp", "o.pdf", "--pages", "4-2"};
    QTest::newRow("bad range") << QStringList{"--export-pdf", "a.alp", "o.pdf", "--pages", "x"};
    // "-1-2" names a negative first page and must not be read as the range 1-2.
    QTest::newRow("negative page") << QStringList{"--export-pdf", "a.alp", "o.pdf", "--pages", "-1-2"};
    // --page-size is not one of this command's options, although it looks like one.
    QTest::newRow("dump's option") << QStringList{"--export-pdf", "a.alp", "o.pdf", "--page-size", "10x10"};
    QTest::newRow("two outputs") << QStringList{"--export-pdf", "a.alp", "o.pdf", "p.pdf"};
}

void TestExportPdfCommand::usageErrors()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains("usage:"));
}

QTEST_GUILESS_MAIN(TestExportPdfCommand)
#include "tst_exportpdfcommand.moc"
