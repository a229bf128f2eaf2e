// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "contents/pagethumbnailloader.h"
#include "printing/pagethumbnailcache.h"
#include "shell/albumsession.h"
#include "../support/examplealbumcopy.h"

namespace {

// Full paths of all files ending in "thumb.jpg", searched in every subfolder. The tests use this
// to see where thumbnails were written.
QStringList thumbnailFiles(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*thumb.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// A file of @p size bytes last written @p ageSeconds ago.
bool writeAged(const QString &path, int size, int ageSeconds)
{
    // Parent folders are made first. Any failing step returns false, so writeCache's chain of &&
    // stops at the first failure.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size)
        return false;
    // Backdating the modification time sets the order in which prune removes the thumbnails.
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

/**
 * A cache folder with four thumbnails of 1000 bytes in three album folders,
 * oldest first: a/1, a/2, b/1, c/1. Beside them lie a file of the cache's
 * own and, inside the thumbnail folder, a link to a folder elsewhere with
 * an old file in it: neither is the cache's to prune.
 */
bool writeCache(const QString &cache, const QString &elsewhere)
{
    // The thumbnails are 400, 300, 200 and 100 seconds old. The two 5000-byte files are 900
    // seconds old, older and larger than any thumbnail, so if prune counted them they would be
    // removed first and change every total.
    const QString thumbs = cache + QStringLiteral("/pagethumbs/");
    return writeAged(thumbs + QStringLiteral("a/Trip0001thumb.jpg"), 1000, 400)
           && writeAged(thumbs + QStringLiteral("a/Trip0002thumb.jpg"), 1000, 300)
           && writeAged(thumbs + QStringLiteral("b/Trip0001thumb.jpg"), 1000, 200)
           && writeAged(thumbs + QStringLiteral("c/Sea0009thumb.jpg"), 1000, 100)
           && writeAged(cache + QStringLiteral("/~cche.idx"), 5000, 900)
           && writeAged(elsewhere + QStringLiteral("/Keep0001thumb.jpg"), 5000, 900)
           && QFile::link(elsewhere, thumbs + QStringLiteral("elsewhere"));
}

// Hidden files are included so that "~cche.idx" shows up. Paths are relative to folder and sorted,
// so comparisons do not depend on traversal order. Without FollowSymlinks the iterator does not
// descend into the linked folder.
QStringList filesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class TestPageThumbnailLoader : public QObject
{
    Q_OBJECT

private slots:
    void missingThumbnailIsDrawnIntoTheCacheOnly();
    void existingThumbnailIsRead();
    void unreadablePageFails();
    void pagesOutsideTheAlbumAreIgnored();
    void anotherAlbumDropsWhatWasAsked();
    void cachePrune_data();
    void cachePrune();
    void cachePruneWithoutThumbnails();
    void settingAnAlbumPrunesTheCache();

private:
    // Each album gets its own temporary album folder and a separate cache folder. messages is
    // declared before session, so it is constructed first and can be handed to the session.
    // cacheFolder() ends in "/", which is how setAlbum receives it.
    struct Album {
        QTemporaryDir folder;
        QTemporaryDir cache;
        RecordingMessageService messages;
        AlbumSession session{messages};
        QString cacheFolder() const { return cache.path() + u'/'; }
    };
    static bool open(Album &album);
};

// Returns false when the example album is missing or does not open; every caller then skips.
bool TestPageThumbnailLoader::open(Album &album)
{
    const QString path = copyExampleAlbum(album.folder.path());
    if (path.isEmpty())
        return false;
    return album.session.openAlbumFile(path) && album.session.isAlbumOpen();
}

// request() only queues the work, so the page is Pending with no image until thumbnailReady
// arrives. A second loader must then read the cached file instead of drawing it again.
void TestPageThumbnailLoader::missingThumbnailIsDrawnIntoTheCacheOnly()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    PageThumbnailLoader loader;
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    QSignalSpy ready(&loader, &PageThumbnailLoader::thumbnailReady);
    loader.request(1);
    // Asked and answered later: nothing is drawn while the caller waits.
    QCOMPARE(loader.state(1), PageThumbnailLoader::State::Pending);
    QVERIFY(loader.thumbnail(1).isNull());
    QVERIFY(ready.wait(20000));
    QCOMPARE(ready.first().first().toInt(), 1);
    QCOMPARE(loader.state(1), PageThumbnailLoader::State::Ready);
    const QImage image = loader.thumbnail(1);
    QVERIFY(!image.isNull());
    // With an 800×600 page the bounds are 133×100. Aspect ratio is kept, so at least one side
    // reaches its bound.
    QVERIFY(image.width() <= 133 && image.height() <= 100);
    QVERIFY(image.width() == 133 || image.height() == 100);

    // The reader's album folder is left as it was; the cache keeps the thumbnail.
    QCOMPARE(thumbnailFiles(album.folder.path()), QStringList());
    const QStringList cached = thumbnailFiles(album.cache.path());
    QCOMPARE(cached.size(), 1);
    QVERIFY(cached.first().endsWith(QStringLiteral("Example0001thumb.jpg")));

    // Asking again neither draws nor reports again.
    loader.request(1);
    QTest::qWait(50);
    QCOMPARE(ready.size(), 1);

    // A second loader (the next run) reads the cached file instead of drawing.
    PageThumbnailLoader next;
    next.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    QSignalSpy nextReady(&next, &PageThumbnailLoader::thumbnailReady);
    const QDateTime written = QFileInfo(cached.first()).lastModified();
    next.request(1);
    QVERIFY(nextReady.wait(20000));
    // An unchanged modification time shows that the cached file was read, not written again.
    QCOMPARE(QFileInfo(cached.first()).lastModified(), written);
}

// A red JPEG placed beside the pages must be used as the thumbnail of page 2. Nothing may be
// written into the cache.
void TestPageThumbnailLoader::existingThumbnailIsRead()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    QImage red(133, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = QDir(album.folder.path()).filePath(QStringLiteral("Example0002thumb.jpg"));
    QVERIFY(red.save(file, "JPEG", 95));
    PageThumbnailLoader loader;
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    QSignalSpy ready(&loader, &PageThumbnailLoader::thumbnailReady);
    loader.request(2);
    QVERIFY(ready.wait(20000));
    // (66, 50) is the centre of the 133×100 image. The loose thresholds allow for JPEG compression
    // at quality 95.
    const QColor middle = loader.thumbnail(2).pixelColor(66, 50);
    QVERIFY2(middle.red() > 200 && middle.green() < 60 && middle.blue() < 60, qPrintable(middle.name()));
    QCOMPARE(thumbnailFiles(album.cache.path()), QStringList());
}

// Page 3's file is replaced by a folder of the same name. The loader must report failure only
// through thumbnailFailed and its state, not thumbnailReady or a message.
void TestPageThumbnailLoader::unreadablePageFails()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    // A page "file" that is a folder cannot be read, let alone drawn.
    const QString page = QDir(album.folder.path()).filePath(QStringLiteral("Example0003.pag"));
    QVERIFY(QFile::remove(page));
    QVERIFY(QDir().mkpath(page));
    PageThumbnailLoader loader;
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    QSignalSpy failed(&loader, &PageThumbnailLoader::thumbnailFailed);
    QSignalSpy ready(&loader, &PageThumbnailLoader::thumbnailReady);
    loader.request(3);
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.first().first().toInt(), 3);
    QCOMPARE(loader.state(3), PageThumbnailLoader::State::Failed);
    QCOMPARE(ready.size(), 0);
    QCOMPARE(thumbnailFiles(album.cache.path()), QStringList());
    QCOMPARE(album.messages.texts(), QStringList()); // never a message box for a thumbnail
}

// Requests before any album is set, and for pages outside 0 to lineCount − 1, must leave the state
// Unknown and start nothing.
void TestPageThumbnailLoader::pagesOutsideTheAlbumAreIgnored()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    PageThumbnailLoader loader;
    loader.request(0); // no album yet
    QCOMPARE(loader.state(0), PageThumbnailLoader::State::Unknown);
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    const int lines = album.session.document().pages().lineCount();
    for (int page : {-1, lines, lines + 1}) {
        loader.request(page);
        QCOMPARE(loader.state(page), PageThumbnailLoader::State::Unknown);
    }
}

// All six pages are requested, the requests are dropped, and the album is closed at once.
void TestPageThumbnailLoader::anotherAlbumDropsWhatWasAsked()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    PageThumbnailLoader loader;
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    QSignalSpy ready(&loader, &PageThumbnailLoader::thumbnailReady);
    QSignalSpy failed(&loader, &PageThumbnailLoader::thumbnailFailed);
    for (int page = 0; page < 6; ++page)
        loader.request(page);
    loader.clear();
    // The album closes while thumbnails are being drawn: the loader's own copy keeps them safe.
    album.session.closeAlbum();
    QVERIFY(loader.waitForDone(30000));
    // The short wait lets any queued signals arrive, so a stray report would be counted.
    QTest::qWait(50);
    QCOMPARE(ready.size() + failed.size(), 0);
    QCOMPARE(loader.state(0), PageThumbnailLoader::State::Unknown);
}

// The four thumbnails total 4000 bytes and are removed oldest first until the rest fit. With 2500:
// a/1 goes (3000 left), then a/2 (2000 left), so 2 are removed. With 1999 only c/1 (1000) fits, so
// 3 are removed. With 0 all 4 go.
void TestPageThumbnailLoader::cachePrune_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("removed");
    const QStringList all{QStringLiteral("a/Trip0001thumb.jpg"), QStringLiteral("a/Trip0002thumb.jpg"),
                          QStringLiteral("b/Trip0001thumb.jpg"), QStringLiteral("c/Sea0009thumb.jpg")};
    QTest::newRow("within the limit") << qint64(4000) << all << 0;
    QTest::newRow("oldest first") << qint64(2500) << all.mid(2) << 2;
    QTest::newRow("room for one thumbnail") << qint64(1999) << all.mid(3) << 3;
    QTest::newRow("no room") << qint64(0) << QStringList() << 4;
}

void TestPageThumbnailLoader::cachePrune()
{
    QFETCH(qint64, limit);
    QFETCH(QStringList, kept);
    QFETCH(int, removed);
    QTemporaryDir cache, elsewhere;
    QVERIFY(writeCache(cache.path(), elsewhere.path()));

    const PageThumbnailCache::Pruned pruned = PageThumbnailCache::prune(cache.path() + u'/', limit);
    QCOMPARE(pruned.files, removed);
    QCOMPARE(pruned.bytes, qint64(removed) * 1000);
    // keptBytes counts only the kept thumbnails. The 5000-byte index and the linked file are never
    // part of it.
    QCOMPARE(pruned.keptBytes, qint64(kept.size()) * 1000);
    QCOMPARE(filesUnder(cache.path() + QStringLiteral("/pagethumbs")), kept);
    // Album folders left empty go; the cache's other files and the linked folder stay.
    QCOMPARE(QFileInfo::exists(cache.filePath(QStringLiteral("pagethumbs/a"))),
             kept.contains(QStringLiteral("a/Trip0002thumb.jpg")));
    QVERIFY(QFileInfo::exists(cache.filePath(QStringLiteral("~cche.idx"))));
    QCOMPARE(filesUnder(elsewhere.path()), QStringList{QStringLiteral("Keep0001thumb.jpg")});
    QVERIFY(QFileInfo(cache.filePath(QStringLiteral("pagethumbs/elsewhere"))).isSymLink());
}

// With no pagethumbs folder, or with an empty cache path, prune removes 0 files. It leaves
// other.dat alone even with a limit of 0, and does not create pagethumbs.
void TestPageThumbnailLoader::cachePruneWithoutThumbnails()
{
    QTemporaryDir cache;
    QVERIFY(writeAged(cache.filePath(QStringLiteral("other.dat")), 100, 10));
    // No thumbnail folder yet, or no cache at all: nothing to do and nothing made.
    QCOMPARE(PageThumbnailCache::prune(cache.path() + u'/', 0).files, 0);
    QCOMPARE(PageThumbnailCache::prune(QString(), 0).files, 0);
    QCOMPARE(filesUnder(cache.path()), QStringList{QStringLiteral("other.dat")});
    QVERIFY(!QFileInfo::exists(cache.filePath(QStringLiteral("pagethumbs"))));
}

// The limit is set before setAlbum, which starts the prune, so the result matches the "oldest
// first" row of cachePrune.
void TestPageThumbnailLoader::settingAnAlbumPrunesTheCache()
{
    Album album;
    if (!open(album))
        QSKIP("the example album is not built");
    QTemporaryDir elsewhere;
    QVERIFY(writeCache(album.cache.path(), elsewhere.path()));
    PageThumbnailLoader loader;
    QCOMPARE(loader.cacheLimit(), PageThumbnailCache::DefaultLimitBytes);
    loader.setCacheLimit(2500);
    loader.setAlbum(album.session.document(), album.cacheFolder(), QSize(800, 600));
    // Pruned in the background: the caller goes on at once.
    QVERIFY(loader.waitForDone(30000));
    QCOMPARE(filesUnder(album.cache.path() + QStringLiteral("/pagethumbs")),
             (QStringList{QStringLiteral("b/Trip0001thumb.jpg"), QStringLiteral("c/Sea0009thumb.jpg")}));

    // The thumbnails made afterwards are kept as usual.
    QSignalSpy ready(&loader, &PageThumbnailLoader::thumbnailReady);
    loader.request(1);
    QVERIFY(ready.wait(20000));
    // The count is three: the two thumbnails the prune kept plus the new Example0001thumb.jpg. The
    // linked folder's file is not counted, because thumbnailFiles does not follow links.
    QCOMPARE(thumbnailFiles(album.cache.path()).size(), 3);
}

// QTEST_MAIN supplies main() and runs each private slot. The .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestPageThumbnailLoader)
#include "tst_pagethumbnailloader.moc"
