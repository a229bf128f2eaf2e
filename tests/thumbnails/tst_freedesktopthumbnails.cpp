// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "storage/unpackfolders.h"
#include "thumbnails/freedesktopthumbnails.h"

// Each slot checks one part of FreedesktopThumbnails against a thumbnail root inside a temporary
// folder, so the tests neither read nor fill the user's own thumbnail folders.
class TestFreedesktopThumbnails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void uriEscaping_data();
    void uriEscaping();
    void namesAreMd5OfTheUri();
    void sizesAndFolders_data();
    void sizesAndFolders();
    void writtenThumbnailCarriesMetadata();
    void staleOrForeignThumbnailIsIgnored();
    void damagedThumbnailIsIgnoredAndRewritten();
    void failMarkers();
    void privateUnpackFoldersAreNeverCached();
};

void TestFreedesktopThumbnails::uriEscaping_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("uri");
    QTest::newRow("plain") << QStringLiteral("/home/jens/photos/a.jpg") << QByteArray("file:///home/jens/photos/a.jpg");
    QTest::newRow("blank") << QStringLiteral("/home/jens/my photo.jpg") << QByteArray("file:///home/jens/my%20photo.jpg");
    QTest::newRow("percent and hash") << QStringLiteral("/p/100%#1.jpg") << QByteArray("file:///p/100%25%231.jpg");
    QTest::newRow("non-ASCII as UTF-8 bytes") << QStringLiteral("/p/\u00e9t\u00e9.jpg")
                                              << QByteArray("file:///p/%C3%A9t%C3%A9.jpg");
    QTest::newRow("path is cleaned") << QStringLiteral("/p/./q/../a.jpg") << QByteArray("file:///p/a.jpg");
}

void TestFreedesktopThumbnails::uriEscaping()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, uri);
    QCOMPARE(FreedesktopThumbnails::fileUri(path), uri);
}

void TestFreedesktopThumbnails::namesAreMd5OfTheUri()
{
    // The worked example of the freedesktop thumbnail standard.
    QCOMPARE(FreedesktopThumbnails::thumbnailName("file:///home/jens/photos/me.png"),
             QStringLiteral("c6ee772d9e49320e97ec29a7eb5b1697.png"));
}

// The rows expect a box that fits within 128 by 128 to use size 128 in "normal", and a box with
// any side above 128 to use 256 in "large", even when it is larger than 256.
void TestFreedesktopThumbnails::sizesAndFolders_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("folder");
    QTest::newRow("100x90 cell") << QSize(100, 90) << 128 << QStringLiteral("normal");
    QTest::newRow("128 square") << QSize(128, 128) << 128 << QStringLiteral("normal");
    QTest::newRow("wider than 128") << QSize(129, 60) << 256 << QStringLiteral("large");
    QTest::newRow("bigger than large") << QSize(350, 300) << 256 << QStringLiteral("large");
}

void TestFreedesktopThumbnails::sizesAndFolders()
{
    QFETCH(QSize, box);
    QFETCH(int, size);
    QFETCH(QString, folder);
    QCOMPARE(FreedesktopThumbnails::sizeFor(box), size);
    QCOMPARE(FreedesktopThumbnails::sizeFolder(size), folder);
}

// A 600 by 400 source is written at size 128, then read back as a PNG to check where it lies, its
// size, its text chunks and its permissions.
void TestFreedesktopThumbnails::writtenThumbnailCarriesMetadata()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString source = dir.filePath(QStringLiteral("photo one.jpg"));
    QImage big(600, 400, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QVERIFY(big.save(source, "JPEG"));
    const FreedesktopThumbnails cache(dir.filePath(QStringLiteral("thumbnails")));
    QVERIFY(cache.write(source, 128, big));

    const QString path = cache.thumbnailPath(source, 128);
    QVERIFY(path.startsWith(dir.filePath(QStringLiteral("thumbnails/normal/"))));
    QCOMPARE(QFileInfo(path).fileName(), FreedesktopThumbnails::thumbnailName(FreedesktopThumbnails::fileUri(source)));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage written = reader.read();
    // Shrunk to fit 128 pixels, proportions kept.
    QCOMPARE(written.size(), QSize(128, 85));
    // URI, modification time in whole seconds and byte size must match the source, since these are
    // the values a later read compares to decide whether the thumbnail still belongs to the file.
    QCOMPARE(written.text(QStringLiteral("Thumb::URI")).toLatin1(), FreedesktopThumbnails::fileUri(source));
    QCOMPARE(written.text(QStringLiteral("Thumb::MTime")),
             QString::number(QFileInfo(source).lastModified().toSecsSinceEpoch()));
    QCOMPARE(written.text(QStringLiteral("Thumb::Size")), QString::number(QFileInfo(source).size()));
    // Private to the user, no temporary file left behind.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Hidden files are counted too, so a leftover temporary file would show up; a count of exactly
    // one means only the thumbnail is in normal/.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(cache.read(source, 128).size(), QSize(128, 85));
    // A read at 256 looks in large/, which a write at 128 never fills, so it returns null.
    QVERIFY(cache.read(source, 256).isNull());
}

void TestFreedesktopThumbnails::staleOrForeignThumbnailIsIgnored()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString source = dir.filePath(QStringLiteral("a.png"));
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source));
    const FreedesktopThumbnails cache(dir.filePath(QStringLiteral("thumbnails")));
    QVERIFY(cache.write(source, 128, image));
    QVERIFY(!cache.read(source, 128).isNull());

    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Moving the modification time back two days makes it differ from the stored Thumb::MTime, so
    // the thumbnail is treated as stale.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(cache.read(source, 128).isNull());

    // A thumbnail whose URI names another file is not this file's.
    const QString other = dir.filePath(QStringLiteral("b.png"));
    QVERIFY(image.save(other));
    // The copy lies under b.png's name but still carries a.png's URI, so the URI check alone must
    // reject it, even though the time and size may match b.png.
    QVERIFY(QFile::copy(cache.thumbnailPath(source, 128), cache.thumbnailPath(other, 128)));
    QVERIFY(cache.read(other, 128).isNull());
}

void TestFreedesktopThumbnails::damagedThumbnailIsIgnoredAndRewritten()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString source = dir.filePath(QStringLiteral("a.png"));
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source));
    const FreedesktopThumbnails cache(dir.filePath(QStringLiteral("thumbnails")));
    const QString path = cache.thumbnailPath(source, 128);
    // The folder is created by hand because nothing has yet been written through the cache.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // A PNG signature followed by junk: a file exists under the expected name but cannot be
    // decoded, so read returns null and the following write has to replace it.
    damaged.write("\x89PNG\r\n\x1a\n broken");
    damaged.close();
    QVERIFY(cache.read(source, 128).isNull());
    QVERIFY(cache.write(source, 128, image));
    // The 64 by 32 source already fits within 128, so the rewritten thumbnail keeps its size.
    QCOMPARE(cache.read(source, 128).size(), QSize(64, 32));
}

// The marker is set directly with markFailed, so the check does not depend on whether decoding the
// nonsense file fails.
void TestFreedesktopThumbnails::failMarkers()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString source = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("nonsense");
    file.close();
    const FreedesktopThumbnails cache(dir.filePath(QStringLiteral("thumbnails")));
    QVERIFY(!cache.hasFailed(source));
    cache.markFailed(source);
    QVERIFY(cache.hasFailed(source));
    // Fail markers are stored in the fail folder of the thumbnail root, under a subfolder of their
    // own.
    QVERIFY(cache.failPath(source).contains(QStringLiteral("/thumbnails/fail/mavoview")));
    // A changed file gets another chance.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A new modification time means the marker describes an older state of the file, so hasFailed
    // returns false again.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!cache.hasFailed(source));
}

void TestFreedesktopThumbnails::privateUnpackFoldersAreNeverCached()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    QVERIFY(dir.mkpath(unpacked));
    const QString source = unpacked + QStringLiteral("/a.png");
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(source));
    const FreedesktopThumbnails cache(dir.filePath(QStringLiteral("thumbnails")));
    QVERIFY(cache.mayCache(source));
    // Once the folder is registered, mayCache refuses files inside it; write returns false and
    // markFailed stores nothing.
    UnpackFolders::add(unpacked);
    QVERIFY(!cache.mayCache(source));
    QVERIFY(!cache.write(source, 128, image));
    cache.markFailed(source);
    // The registration is shared state, so it is removed before the check to keep it out of later
    // tests; the root must still be missing, showing that neither the write nor the fail marker
    // created it.
    UnpackFolders::forget(unpacked);
    QVERIFY(!QDir(dir.filePath(QStringLiteral("thumbnails"))).exists());
    // Another viewer's unpack folder is recognised by its name.
    QVERIFY(!cache.mayCache(QDir::tempPath() + QStringLiteral("/") + UnpackFolders::namePrefix()
                            + QStringLiteral("abc123/p.jpg")));
}

// No test here opens a window, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestFreedesktopThumbnails)
#include "tst_freedesktopthumbnails.moc"
