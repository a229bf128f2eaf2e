// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

#include "base/albumtextcodec.h"
#include "base/boundedfile.h"
#include "base/messageservice.h"
#include "page/objects/html/htmlobject.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/rtf/richtextloader.h"
#include "storage/albumdocument.h"
#include "storage/inifile.h"
#include "storage/pagelist.h"

// The special files are made in the test's folder; a regression here would block the
// test instead of failing it, which ctest's own time limit still reports.
class TestBoundedFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onlyRegularFilesWithinTheLimitAreRead_data();
    void onlyRegularFilesWithinTheLimitAreRead();
    void everyReaderRefusesSpecialFiles_data();
    void everyReaderRefusesSpecialFiles();
    void albumNamingSpecialFilesOpensWithItsError_data();
    void albumNamingSpecialFilesOpensWithItsError();
    void webPagePicturesAreReadOnlyFromRegularFiles_data();
    void webPagePicturesAreReadOnlyFromRegularFiles();

private:
    QString write(const QString &name, const QByteArray &data);
    /** A special file of the kind named: "fifo", "zero" (a link to /dev/zero), "folder", "huge" (sparse, @p limit + 1 bytes). */
    QString special(const QString &kind, qint64 limit);

    QTemporaryDir m_dir;
};

// Runs once before any test and makes the three fixed special files that special() hands out: a
// fifo, a symbolic link to /dev/zero and a folder. If any QVERIFY here fails, Qt Test runs none of
// the test functions.
void TestBoundedFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // mkfifo takes the path in the local 8-bit file name encoding, so QFile::encodeName converts
    // it, and 0 means the pipe was made. Readers that open this pipe for reading would block
    // waiting for a writer, so the readers must refuse it before opening it.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
    // This is a symbolic link and not a copy, so the "zero" rows check that readers judge the
    // device the link points to rather than the link itself.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath(QStringLiteral("zero.dat"))));
    // The folder has a page file's extension, so a reader can't tell it from a page by its name
    // alone.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.pag")));
}

// Returns the full path of the file it wrote, or an empty string if the file can't be opened for
// writing. Callers use the empty string as the failure sign.
QString TestBoundedFile::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(data);
    return file.fileName();
}

// Maps a kind to a path. "fifo", "zero" and "folder" reuse the files from initTestCase, and
// "device" names /dev/zero itself. Any other kind (the tests pass "huge") makes a sparse file one
// byte over the limit: limit 4096 gives huge-4096.txt of 4097 bytes.
QString TestBoundedFile::special(const QString &kind, qint64 limit)
{
    if (kind == u"fifo")
        return m_dir.filePath(QStringLiteral("pipe"));
    if (kind == u"zero")
        return m_dir.filePath(QStringLiteral("zero.dat"));
    if (kind == u"folder")
        return m_dir.filePath(QStringLiteral("folder.pag"));
    if (kind == u"device")
        return QStringLiteral("/dev/zero");
    const QString name = QStringLiteral("huge-%1.txt").arg(limit);
    QFile file(m_dir.filePath(name));
    // Opening with WriteOnly truncates any earlier file of the same name, so rows that share a
    // limit still get exactly limit + 1 bytes.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(limit + 1)) // sparse: takes no room
        return {};
    return file.fileName();
}

// Each row pairs a file kind with the status BoundedFile::read must report. Statuses are stored
// and compared as ints.
void TestBoundedFile::onlyRegularFilesWithinTheLimitAreRead_data()
{
    QTest::addColumn<QString>("kind"); // a special kind, or "small", "exact", "missing"
    QTest::addColumn<int>("status");
    QTest::newRow("small file") << "small" << int(BoundedFile::Status::Read);
    // With a limit of 4096, the 4096-byte file is read but the 4097-byte one is refused, so the
    // limit itself counts as within bounds.
    QTest::newRow("exactly at the limit") << "exact" << int(BoundedFile::Status::Read);
    QTest::newRow("one byte over, sparse") << "huge" << int(BoundedFile::Status::TooLarge);
    QTest::newRow("fifo") << "fifo" << int(BoundedFile::Status::NotRegular);
    QTest::newRow("link to a device") << "zero" << int(BoundedFile::Status::NotRegular);
    QTest::newRow("device") << "device" << int(BoundedFile::Status::NotRegular);
    QTest::newRow("folder") << "folder" << int(BoundedFile::Status::NotRegular);
    QTest::newRow("missing") << "missing" << int(BoundedFile::Status::Missing);
}

void TestBoundedFile::onlyRegularFilesWithinTheLimitAreRead()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    constexpr qint64 Limit = 4096;
    QString path;
    QByteArray contents;
    // contents stays empty for the missing and special rows, so data() must also be empty whenever
    // the read is refused.
    if (kind == u"small") {
        contents = "[General]\r\nAlbumVersion=50\r\n";
        path = write(QStringLiteral("small.alp"), contents);
    } else if (kind == u"exact") {
        contents = QByteArray(Limit, 'x');
        path = write(QStringLiteral("exact.txt"), contents);
    } else if (kind == u"missing") {
        path = m_dir.filePath(QStringLiteral("gone.alp"));
    } else {
        path = special(kind, Limit);
    }
    QVERIFY(!path.isEmpty());
    const BoundedFile file = BoundedFile::read(path, Limit);
    QCOMPARE(int(file.status()), status);
    QCOMPARE(file.data(), contents);
    // A successful read must carry no error text, and every refusal must carry some.
    QCOMPARE(file.isRead(), file.errorString().isEmpty());
}

void TestBoundedFile::everyReaderRefusesSpecialFiles_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("kind");
    // Every reader is crossed with every special kind, giving 5 × 5 = 25 rows.
    for (const char *reader : {"ini", "lines", "page index", "rich text", "web page"}) {
        for (const char *kind : {"fifo", "zero", "device", "folder", "huge"})
            QTest::addRow("%s: %s", reader, kind) << QString::fromLatin1(reader) << QString::fromLatin1(kind);
    }
}

void TestBoundedFile::everyReaderRefusesSpecialFiles()
{
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    // Each reader is tested against its own limit, so the "huge" file is exactly one byte past the
    // bound that reader enforces.
    const qint64 limit = reader == u"rich text" ? RichTextLoader::MaxFileSize
        : reader == u"web page"                 ? HtmlObject::MaxPageBytes
                                                : BoundedFile::AlbumTextLimit;
    const QString path = special(kind, limit);
    QVERIFY(!path.isEmpty());
    QString error;
    bool read = true;
    if (reader == u"ini") {
        IniFile ini;
        read = ini.load(path);
        error = ini.errorString();
    } else if (reader == u"lines") {
        QStringList lines;
        read = AlbumText::readLines(path, &lines, &error);
    } else if (reader == u"page index") {
        PageList pages;
        read = pages.load(path, &error);
    } else if (reader == u"rich text") {
        RichTextLoader loader;
        QTextDocument document;
        read = loader.loadFile(path, &document);
        error = loader.errorString();
        if (kind == u"huge")
            QCOMPARE(error, QStringLiteral("The file is too large."));
    } else {
        // The web page reader is reached through an Html page object whose file name is the
        // special file.
        ObjectRecord record;
        record.kind = ObjectKind::Html;
        record.rect = QRect(0, 0, 100, 100);
        record.fileName = path;
        HtmlObject page(record);
        // update() must still succeed when the page file is refused. The refusal shows only as an
        // empty or invalid url and a non-empty errorString.
        QVERIFY(page.update(PageObjectContext{}));
        read = page.url().isValid() && !page.url().isEmpty();
        error = page.errorString();
        if (kind == u"huge")
            QVERIFY(error.startsWith(QLatin1String("Page too large: ")));
    }
    QVERIFY(!read);
    QVERIFY(!error.isEmpty());
}

// key is the album entry that names the special file. An empty key makes the album file itself the
// special file.
void TestBoundedFile::albumNamingSpecialFilesOpensWithItsError_data()
{
    QTest::addColumn<QString>("key");  // the album key that names the special file
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");   // AlbumDocument::OpenResult
    // A special file as the page index must fail the open with IndexFailed. A special file as the
    // music list must still let the album open.
    for (const char *kind : {"fifo", "zero", "folder", "huge"}) {
        QTest::addRow("page index: %s", kind) << "AlbumIndexFile" << QString::fromLatin1(kind)
                                              << int(AlbumDocument::OpenResult::IndexFailed);
        QTest::addRow("music list: %s", kind) << "AlbumMusicFile" << QString::fromLatin1(kind)
                                              << int(AlbumDocument::OpenResult::Opened);
    }
    QTest::newRow("album file: fifo") << "" << "fifo" << int(AlbumDocument::OpenResult::NotAnAlbum);
    QTest::newRow("album file: device") << "" << "zero" << int(AlbumDocument::OpenResult::NotAnAlbum);
}

void TestBoundedFile::albumNamingSpecialFilesOpensWithItsError()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(int, result);
    const QString target = special(kind, BoundedFile::AlbumTextLimit);
    QVERIFY(!target.isEmpty());
    // Regular page, page index and music index files are written beside the album, so only the
    // entry named by key points at a special file.
    write(QStringLiteral("T0000.pag"), "[PageInfo]\r\nItems=0\r\n");
    write(QStringLiteral("Tpidx.dat"), "Cover        {T0000.pag}\r\n");
    write(QStringLiteral("Tmidx.dat"), "");
    QString album = target;
    if (!key.isEmpty()) {
        // The entry holds only the bare file name. AlbumBGMusicMode=1 is set so the Opened case
        // can check that musicMode ends at 0 when the music list is refused.
        album = write(QStringLiteral("T.alp"), QStringLiteral("[General]\r\nAlbumVersion=50\r\nAlbumBGMusicMode=1\r\n%1=%2\r\n")
                                                   .arg(key, QFileInfo(target).fileName())
                                                   .toUtf8());
    }
    RecordingMessageService messages;
    AlbumDocument document;
    QCOMPARE(int(document.openAlbum(album, false, AlbumOpenDefaults{}, messages)), result);
    switch (AlbumDocument::OpenResult(result)) {
    case AlbumDocument::OpenResult::IndexFailed:
        // Exactly one message is expected, and it must name the special file's full path.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("An error was encountered opening the Page index file, ")
                                                    + target));
        break;
    case AlbumDocument::OpenResult::Opened:
        // A refused music list must leave no music and switch the background music mode off.
        QVERIFY(document.record().music.isEmpty());
        QCOMPARE(document.record().musicMode, 0);
        break;
    default:
        // The remaining rows open the special file directly as the album, and the single message
        // names its path.
        QCOMPARE(messages.texts(), QStringList{target + QStringLiteral(" is not a valid Mavo Album album file!")});
        break;
    }
}

void TestBoundedFile::webPagePicturesAreReadOnlyFromRegularFiles_data()
{
    // One row uses a real picture and the others use each special kind as the picture.
    QTest::addColumn<QString>("kind"); // "picture": a real picture; otherwise a special file
    QTest::newRow("picture") << "picture";
    for (const char *kind : {"fifo", "zero", "device", "folder", "huge"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestBoundedFile::webPagePicturesAreReadOnlyFromRegularFiles()
{
    QFETCH(QString, kind);
    QString picture;
    if (kind == u"picture") {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        picture = m_dir.filePath(QStringLiteral("red.png"));
        QVERIFY(red.save(picture));
    } else {
        // The huge picture is one byte past the limit for a single page resource, not the limit
        // for the page itself.
        picture = special(kind, HtmlObject::MaxResourceBytes);
    }
    QVERIFY(!picture.isEmpty());
    // src holds only the file name, so the picture is looked up beside the page.
    const QString page = write(QStringLiteral("pictures.htm"),
                               QStringLiteral("<html><body><img src=\"%1\" width=40 height=40></body></html>")
                                   .arg(QFileInfo(picture).fileName())
                                   .toUtf8());
    ObjectRecord record;
    record.kind = ObjectKind::Html;
    record.rect = QRect(0, 0, 100, 100);
    record.fileName = page;
    HtmlObject html(record);
    QVERIFY(html.update(PageObjectContext{}));
    // A refused picture must not turn into an error for the whole page.
    QVERIFY(html.errorString().isEmpty());
    // The page is painted onto a black 100×100 canvas, and the pure red pixels are then counted.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        html.paint(painter, image.rect());
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    // The 40×40 red picture can give up to 1600 red pixels, and more than 400 must appear. Any
    // special file must give none, because nothing may be drawn from it.
    if (kind == u"picture")
        QVERIFY2(red > 400, qPrintable(QString::number(red)));
    else
        QCOMPARE(red, 0);
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBoundedFile)
#include "tst_boundedfile.moc"
