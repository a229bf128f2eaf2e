// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <archive.h>
#include <archive_entry.h>

// Runs the built executable's --dump and --render modes as child processes and checks their exit
// status, both output streams and the files they write.
class TestDumpCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exampleAlbumDumpsRecordAndPages();
    void exitStatusAndMessages_data();
    void exitStatusAndMessages();
    void dumpWritesNothing();
    void dumpIsOneIndentedDocument_data();
    void dumpIsOneIndentedDocument();
    void packageDumpsLikeProjectAndLeavesNothingBehind();
    void renderWritesPageOrFailsCleanly();
    void renderDrawsContentsLists();
    void libraryWarningsStayOffTheErrorStream_data();
    void libraryWarningsStayOffTheErrorStream();

private:
    // status is -1 when run() gave up waiting for the child.
    struct Run {
        int status;
        QByteArray out;
        QByteArray err;
    };
    // tmpdir, when given, becomes the child's TMPDIR so a test can watch what the child leaves
    // there.
    Run run(const QStringList &args, const QString &tmpdir = QString());
    // Builds a flat zip of folder's plain files; returns false if the archive cannot be opened or
    // a file cannot be read.
    static bool zipFolder(const QString &folder, const QString &zipPath);
    // Home for the child's XDG config, data and cache folders. Every test function shares it, and
    // dumpWritesNothing relies on that.
    QTemporaryDir m_home;
};

void TestDumpCommand::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(MAVOVIEW_PATH)));
}

TestDumpCommand::Run TestDumpCommand::run(const QStringList &args, const QString &tmpdir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
    env.remove("QT_QPA_PLATFORM"); // the dump must manage without a display
    env.remove("DISPLAY");
    if (!tmpdir.isEmpty())
        env.insert("TMPDIR", tmpdir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MAVOVIEW_PATH), args);
    // Each run gets one minute; on timeout its output is dropped.
    if (!p.waitForFinished(60000))
        return {-1, {}, {}};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The dump is one JSON object with an "album" record and a "pages" array, checked here against the
// example album's known values.
void TestDumpCommand::exampleAlbumDumpsRecordAndPages()
{
    const QString album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
    const Run r = run({"--dump", album});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QByteArray());
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject rec = root["album"].toObject();
    QCOMPARE(rec["name"].toString(), QStringLiteral("A Summer by the Sea"));
    QCOMPARE(rec["version"].toInt(), 50);
    // The project folder is reported with a trailing slash.
    QVERIFY(rec["projectFolder"].toString().endsWith('/'));
    QCOMPARE(rec["bgColor"].toString(), QStringLiteral("#304050"));
    QCOMPARE(rec["lockedSize"].toArray(), (QJsonArray{0, 75}));
    const QJsonArray pages = root["pages"].toArray();
    QCOMPARE(pages.size(), 16); // cover, 14 pages, back cover
    QCOMPARE(pages.last()["name"].toString(), QStringLiteral("Back Cover"));
    QCOMPARE(pages.at(3)["name"].toString(), QStringLiteral("The Harbour"));
    QCOMPARE(pages.at(3)["chapter"].toBool(), false);
    QCOMPARE(pages.at(2)["name"].toString(), QStringLiteral("Page 2"));
    // Page paths written on Windows resolve into the album's folder.
    QCOMPARE(pages.at(4)["file"].toString(), QStringLiteral(MAVO_EXAMPLE_DIR "/Example0004.pag"));

    // Objects on the default 800x600 surface right of the 48-pixel binding strip.
    const QJsonArray objects = pages.at(1)["objects"].toArray();
    QCOMPARE(objects.size(), 3);
    const QJsonObject picture = objects.at(1).toObject();
    QCOMPARE(picture["kind"].toInt(), 1);
    QCOMPARE(picture["fileName"].toString(), QStringLiteral(MAVO_EXAMPLE_DIR "/morning.jpg"));
    QCOMPARE(picture["left"].toInt(), 48 + 45); // 60 thousandths of 752
    QCOMPARE(picture["top"].toInt(), 108);      // 180 thousandths of 600
    QVERIFY(pages.last()["objects"].toArray().isEmpty());
    // The back cover lists no objects, yet it names the same page file as the cover.
    QCOMPARE(pages.last()["file"], pages.first()["file"]);
}

// albumFile holds the bytes written as t.alp, or "-" to write nothing so that the path names no
// file. extra is appended after the album path.
void TestDumpCommand::exitStatusAndMessages_data()
{
    QTest::addColumn<QByteArray>("albumFile"); // written as t.alp; "-" for none
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrStart");
    QTest::newRow("missing album") << QByteArray("-") << QStringList{} << 1
                                   << "warning: The specified Mavo Album album file could not be located!";
    // For undecodable bytes only the "warning: " prefix is fixed; the rest of the message is not
    // checked.
    QTest::newRow("garbage album") << QByteArray("\x01\x02garbage") << QStringList{} << 1 << "warning: ";
    QTest::newRow("no page index") << QByteArray("[General]\r\nAlbumVersion=50\r\n") << QStringList{} << 1
                                   << "warning: An error was encountered opening the Page index file, ";
    QTest::newRow("newer album answered yes") << QByteArray("[General]\r\nAlbumVersion=60\r\n") << QStringList{} << 1
                                              << "warning: This album was created with a newer version";
    // The album is missing here too, yet the bad --page-size value decides the outcome: status 2
    // and a message starting with the program name.
    QTest::newRow("usage error") << QByteArray("-") << QStringList{"--page-size", "big"} << 2 << "mavoview: ";
}

void TestDumpCommand::exitStatusAndMessages()
{
    QFETCH(QByteArray, albumFile);
    QFETCH(QStringList, extra);
    QFETCH(int, status);
    QFETCH(QString, stderrStart);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.alp");
    if (albumFile != "-") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(albumFile);
    }
    const Run r = run(QStringList{"--dump", path} + extra);
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).startsWith(stderrStart), r.err.constData());
    // Messages must reach standard error without carriage returns, although album files use CR LF.
    QVERIFY(!QString::fromUtf8(r.err).contains(u'\r'));
    // A failed run must write nothing to standard output; successful runs are not checked here.
    if (status != 0)
        QCOMPARE(r.out, QByteArray());
}

// The exit status is ignored; each XDG folder must be absent or empty. m_home is shared and test
// functions run in declaration order, so this also covers every run made by the tests before this
// one.
void TestDumpCommand::dumpWritesNothing()
{
    run({"--dump", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp")});
    for (const char *sub : {"config", "data", "cache"})
        QVERIFY2(!QDir(m_home.filePath(sub)).exists() || QDir(m_home.filePath(sub)).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot), sub);
}

// Each row names a page file to leave out of the copy; an empty name copies everything.
void TestDumpCommand::dumpIsOneIndentedDocument_data()
{
    QTest::addColumn<QString>("removedPage"); // a page file taken out of a copy of the example album
    QTest::newRow("example album") << QString();
    QTest::newRow("a page file missing") << QStringLiteral("Example0003.pag");
    QTest::newRow("last page file missing") << QStringLiteral("Example0014.pag");
}

void TestDumpCommand::dumpIsOneIndentedDocument()
{
    // The dump is written a page at a time; it must still be one valid
    // document laid out exactly as Qt lays out the whole document.
    QFETCH(QString, removedPage);
    QTemporaryDir work;
    const QDir example(QStringLiteral(MAVO_EXAMPLE_DIR));
    // QDir::Hidden copies hidden files too, so the copy holds everything in the example folder
    // except the removed page.
    for (const QString &name : example.entryList(QDir::Files | QDir::Hidden)) {
        if (name != removedPage)
            QVERIFY(QFile::copy(example.filePath(name), work.filePath(name)));
    }
    const Run r = run({"--dump", work.filePath("Example.alp")});
    QCOMPARE(r.status, 0);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray pages = parsed["pages"].toArray();
    QCOMPARE(pages.size(), 16);
    // A missing page file still leaves its entry in the list: there are 16 entries, the last at
    // index 15.
    QCOMPARE(pages.last()["index"].toInt(), 15);
    if (!removedPage.isEmpty()) {
        // Characters 7 to 10 of the file name hold the page number: "Example0003.pag" gives
        // "0003", so index 3.
        const int index = removedPage.mid(7, 4).toInt();
        QVERIFY(pages.at(index)["settings"].isNull());
        QCOMPARE(pages.at(index)["objects"].toArray(), QJsonArray());
    }
    // A byte-for-byte comparison with Qt's own indented serialization of the parsed document. The
    // page-at-a-time writer must therefore match Qt's spacing and separators exactly, also when a
    // page is empty.
    QCOMPARE(r.out, parsed.toJson(QJsonDocument::Indented));
}

bool TestDumpCommand::zipFolder(const QString &folder, const QString &zipPath)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, QFile::encodeName(zipPath).constData()) != ARCHIVE_OK)
        return false;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString &name : names) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = f.readAll();
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, name.toUtf8().constData());
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return true;
}

// The packed album is unpacked under TMPDIR. Its project folder must lie under tmp, and tmp must
// be empty again when the dump ends. The album name, page count and page 1's object count must
// match the unpacked example.
void TestDumpCommand::packageDumpsLikeProjectAndLeavesNothingBehind()
{
    QTemporaryDir work;
    const QString package = work.filePath("Example.alb");
    QVERIFY(zipFolder(QStringLiteral(MAVO_EXAMPLE_DIR), package));
    QVERIFY(QDir(work.path()).mkdir("tmp"));
    const QString tmp = work.filePath("tmp");

    const Run fromPackage = run({"--dump", package}, tmp);
    QCOMPARE(fromPackage.status, 0);
    QCOMPARE(fromPackage.err, QByteArray());
    const QJsonObject packed = QJsonDocument::fromJson(fromPackage.out).object();
    // The reference dump of the plain project runs without TMPDIR.
    const QJsonObject project = QJsonDocument::fromJson(run({"--dump", QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp")}).out).object();
    QCOMPARE(packed["album"]["name"], project["album"]["name"]);
    QVERIFY(packed["album"]["projectFolder"].toString().startsWith(tmp));
    const QJsonArray packedPages = packed["pages"].toArray();
    const QJsonArray projectPages = project["pages"].toArray();
    QCOMPARE(packedPages.size(), projectPages.size());
    QCOMPARE(packedPages.at(1)["objects"].toArray().size(), projectPages.at(1)["objects"].toArray().size());
    // QDir::Hidden makes a leftover hidden file count as well.
    QVERIFY(QDir(tmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Renders page 3 at 640x480 and samples two pixels: one in the binding strip at x 10, and one near
// the top edge at x 60.
void TestDumpCommand::renderWritesPageOrFailsCleanly()
{
    QTemporaryDir out;
    const QString album = QStringLiteral(MAVO_EXAMPLE_DIR "/Example.alp");
    const QString png = out.filePath("p.png");
    const Run ok = run({"--render", album, "--page", "3", "--size", "640x480", "--output", png});
    QCOMPARE(ok.status, 0);
    QCOMPARE(ok.err, QByteArray());
    const QImage image(png);
    QCOMPARE(image.size(), QSize(640, 480));
    // The binding strip on the left, the page's box gradient (white outside) beside it.
    QVERIFY(qRed(image.pixel(10, 240)) > qBlue(image.pixel(10, 240)));
    const QColor top = image.pixelColor(60, 2);
    QVERIFY2(top.red() > 245 && top.green() > 245 && top.blue() > 245, qPrintable(top.name()));

    // This run has no --size option. Page 99 lies past the last page, so the run fails with status
    // 1 and an "error: " message.
    const Run beyond = run({"--render", album, "--page", "99", "--output", png});
    QCOMPARE(beyond.status, 1);
    QVERIFY(beyond.err.startsWith("error: "));
}

// Builds a four-page album by hand. The index names page files under C:\Old, which must resolve to
// the files written into the album folder, and page 1 holds only a contents list of 300 by 150
// pixels.
void TestDumpCommand::renderDrawsContentsLists()
{
    QTemporaryDir dir;
    auto write = [&dir](const QString &name, const QByteArray &data) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    QVERIFY(write("T.alp", "[General]\r\nAlbumVersion=50\r\nNoEdgeGraphics=1\r\n"));
    QVERIFY(write("Tpidx.dat", "Cover   {C:\\Old\\T0000.pag}\r\nRome   {C:\\Old\\T0001.pag}\r\n"
                               ">Forum   {C:\\Old\\T0002.pag}\r\nVenice   {C:\\Old\\T0003.pag}\r\n"));
    // The other three pages are written with no items.
    for (const char *page : {"T0000.pag", "T0002.pag", "T0003.pag"})
        QVERIFY(write(QLatin1String(page), "[PageInfo]\r\nItems=0\r\n"));
    // A list of every page with page numbers, light yellow ($00C0FFFF) without a border.
    QVERIFY(write("T0001.pag", "[Item_1]\r\nItemType=Contents\r\nAngle=1\r\nShadowDepth=20\r\n"
                               "ShadowColor=$00C0FFFF\r\nFontName=DejaVu Sans\r\nFontSize=10\r\nFontColor=clBlack\r\n"
                               "Left=100!\r\nTop=100!\r\nWidth=300!\r\nHeight=150!\r\nAutostart=True\r\n"
                               "Transparent=False\r\n[PageInfo]\r\nItems=1\r\n"));
    const QString png = dir.filePath("p.png");
    const Run r = run({"--render", dir.filePath("T.alp"), "--page", "1", "--size", "800x600", "--output", png});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QByteArray());
    // Converting to RGB32 lets pixel() compare directly with qRgb values.
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    // Grows to the union of every pixel with exactly the list's background colour. It must come
    // out at 300 by 150, the item's Width and Height.
    QRect list;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0xFF, 0xFF, 0xC0))
                list |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(list.size(), QSize(300, 150));
    // True when any pixel inside box is dark, with a gray level below 100.
    auto inked = [&image](const QRect &box) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    };
    // Row r of the list is 20 pixels tall, counted from the list's top. Rows 0 to 3 are the four
    // index entries in order.
    auto row = [&list](int r) { return QRect(list.left(), list.top() + 20 * r, list.width(), 20); };
    for (int r = 0; r < 4; ++r) {
        const QRect cell = row(r);
        // The left half of each row holds the page's title.
        QVERIFY2(inked(cell.adjusted(0, 0, -cell.width() / 2, 0)), "the title");
        // Every row but the cover's has the dotted leader and its page number.
        QCOMPARE(inked(QRect(cell.left() + cell.width() / 2, cell.top(), cell.width() / 4, 20)), r > 0);
        // The last 25 columns of each row hold the page number.
        QCOMPARE(inked(QRect(cell.right() - 24, cell.top(), 25, 20)), r > 0);
    }
    // Everything from the fifth row down to the list's bottom edge stays blank.
    QVERIFY(!inked(QRect(list.left(), row(4).top(), list.width(), list.bottom() - row(4).top() + 1)));
}

void TestDumpCommand::libraryWarningsStayOffTheErrorStream_data()
{
    QTest::addColumn<QStringList>("args"); // the album and the output are added
    QTest::newRow("dump") << QStringList{"--dump"};
    // "--output" comes last so the test can append the PNG path; the album is inserted at index 1.
    QTest::newRow("render") << QStringList{"--render", "--page", "0", "--size", "320x240", "--output"};
}

// Dumps or renders a page that shows odd.tif. The image library's warnings about that file must
// not reach standard error, and the run must still succeed.
void TestDumpCommand::libraryWarningsStayOffTheErrorStream()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const char *name, const QByteArray &data) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    // A TIFF with a tag the library does not know: libtiff warns about it on every read.
    QByteArray tiff("II*\0", 4);
    // Writes the low byte first, the order the "II" header declares.
    auto u16 = [&](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    // Writes the low 16 bits first, each half low byte first.
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    // Each entry is a tag, a type and a value. The value 8 + 2 + 10 * 12 + 4 = 134 is the offset
    // of the 16 bytes appended at the end: an 8-byte header, a 2-byte entry count, ten 12-byte
    // entries and a 4-byte next offset.
    const QList<std::array<quint32, 3>> entries{{256, 3, 4}, {257, 3, 4}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                                                {273, 4, 8 + 2 + 10 * 12 + 4}, {277, 3, 1}, {278, 3, 4}, {279, 4, 16},
                                                {65000, 3, 7}};
    // The entry directory starts at offset 8, right after this header.
    u32(8);
    u16(quint16(entries.size()));
    for (const auto &[tag, type, value] : entries) {
        u16(quint16(tag));
        u16(quint16(type));
        // Every entry has a count of one.
        u32(1);
        // A type 3 value takes two bytes and is padded with two zero bytes to fill the four-byte
        // field; other types use all four bytes.
        if (type == 3) {
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    }
    // A next-directory offset of 0 ends the directory chain.
    u32(0);
    tiff.append(QByteArray(16, char(128)));
    write("odd.tif", tiff);
    write("T.alp", "[General]\r\nAlbumVersion=50\r\nAlbumName=T\r\n");
    write("Tpidx.dat", "Cover        {T0000.pag}\r\n");
    write("T0000.pag", "[PageInfo]\r\nItems=1\r\n[Item_1]\r\nItemType=Image\r\nLeft=0\r\nTop=0\r\nWidth=500\r\n"
                       "Height=500\r\nFileName=odd.tif\r\n");
    QStringList command = args;
    // The album goes right after the mode option, giving "--render", album, "--page" and so on.
    command.insert(1, dir.filePath("T.alp"));
    if (command.last() == u"--output")
        command << dir.filePath("page.png");
    const Run r = run(command);
    QCOMPARE(r.status, 0);
    // The run must succeed and leave standard error empty.
    QCOMPARE(r.err, QByteArray());
}

QTEST_GUILESS_MAIN(TestDumpCommand)
#include "tst_dumpcommand.moc"
