// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "thumbnails/cellcache.h"
#include "thumbnails/diskthumbnailcache.h"

class TestThumbnailCaches : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cacheFileNameParts_data();
    void cacheFileNameParts();
    void boxShapesShareOrSeparateNames();
    void changedModificationTimeGivesNewName();
    void evictsOldestBeyondLimit_data();
    void evictsOldestBeyondLimit();
    void writesIndexOnThe31stAdditionAndOnDestruction();
    void emptyIndexDeletesTheFile();
    void hitMovesEntryToTheEnd();
    void damagedPictureOrIndexIsAMiss();
    void invalidationRemovesEntriesAndFiles();
    void unusableFolderMeansNoCache();
    void clearFolderRemovesOnlyCacheFiles();
    void cellCacheKeysAndSlots();

private:
    static QString makeSource(const QDir &dir, const QString &name);
    static QImage picture(int width = 20, int height = 10);
};

// Writes a small file and returns its path, even when the file cannot be opened. Only the file's
// existence and its modification time matter to the cache.
QString TestThumbnailCaches::makeSource(const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("source");
    return path;
}

// The default 20 by 10 size gives a width minus height of 10, the number that recomputed cache
// names use below.
QImage TestThumbnailCaches::picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

void TestThumbnailCaches::cacheFileNameParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<bool>("noExt");
    QTest::addColumn<QString>("expected");

    // "AB": hash 65 * 31 + 66 = 2081; bytes padded to 00 00 41 42 -> 0x42410000; 0x4241 ^ 0 = 16961.
    QTest::newRow("no date, JPEG letter") << QStringLiteral("AB") << QDateTime() << true << true
                                         << QStringLiteral("~x102081F16961e");
    QTest::newRow("bitmap letter") << QStringLiteral("AB") << QDateTime() << false << true
                                   << QStringLiteral("~x102081F16961b");
    QTest::newRow("JPEG extension") << QStringLiteral("AB") << QDateTime() << true << false
                                    << QStringLiteral("~x102081F16961.jpg");
    QTest::newRow("bitmap extension") << QStringLiteral("AB") << QDateTime() << false << false
                                      << QStringLiteral("~x102081F16961.bmp");
    // 1 January 2020 12:00 local is day 43831.5: "43831.50000" less two characters and the point.
    QTest::newRow("date code") << QStringLiteral("AB")
                               << QDateTime(QDate(2020, 1, 1), QTime(12, 0)) << true << true
                               << QStringLiteral("~x102081") + QStringLiteral("83150000") + QStringLiteral("F16961e");
    // For "AB" with 10, the name is "~x", then "10", the hash "2081", any date digits, "F", the
    // value "16961", and finally "e" or "b" (or ".jpg" or ".bmp" when noExt is false) by jpeg. An
    // empty name gives 0 for both numbers, so "~x100F0e".
    QTest::newRow("empty name hashes to 0") << QString() << QDateTime() << true << true << QStringLiteral("~x100F0e");
}

void TestThumbnailCaches::cacheFileNameParts()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, modified);
    QFETCH(bool, jpeg);
    QFETCH(bool, noExt);
    QFETCH(QString, expected);
    // The second argument, 10, is the number written straight after "~x".
    QCOMPARE(DiskThumbnailCache::cacheFileName(name, 10, modified, jpeg, noExt), expected);
}

void TestThumbnailCaches::boxShapesShareOrSeparateNames()
{
    const QString name = QStringLiteral("/photos/a.jpg");
    const auto named = [&](int w, int h) {
        // The second argument is width minus height, so only the difference between the box sides
        // reaches the name.
        return DiskThumbnailCache::cacheFileName(name, w - h, QDateTime(), true, true);
    };
    // 100 - 90 and 133 - 123 are both 10, so the names match; 100 - 100 = 0 and 133 - 100 = 33, so
    // these names differ.
    QCOMPARE(named(100, 90), named(133, 123));
    QVERIFY(named(100, 100) != named(133, 100));
    // The hash keeps 27 bits even for long names that wrap around.
    QVERIFY(DiskThumbnailCache::nameHash(QString(300, QLatin1Char('z'))) <= 0x7FFFFFFu);
}

void TestThumbnailCaches::changedModificationTimeGivesNewName()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QDir dir(temp.path());
    const QString source = makeSource(dir, QStringLiteral("a.jpg"));
    DiskThumbnailCache cache;
    cache.setDirectory(dir.filePath(QStringLiteral("cache")));
    QVERIFY(cache.add(source, picture(), false));
    QVERIFY(!cache.find(source).isNull());

    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Moving the file time back three days changes the modification time that goes into the cache
    // name, so find looks for a different file.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    file.close();
    // The stale picture is never shown.
    QVERIFY(cache.find(source).isNull());
}

void TestThumbnailCaches::evictsOldestBeyondLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("additions");
    QTest::addColumn<int>("expectedEntries");
    QTest::addColumn<bool>("firstEvicted");
    // With a limit of 200, the 201st addition pushes the first entry out, while exactly 200
    // additions keep it.
    QTest::newRow("200 with 201 additions") << 200 << 201 << 200 << true;
    QTest::newRow("200 with 200 additions") << 200 << 200 << 200 << false;
    QTest::newRow("unlimited never evicts") << DiskThumbnailCache::Unlimited << 230 << 230 << false;
}

void TestThumbnailCaches::evictsOldestBeyondLimit()
{
    QFETCH(int, limit);
    QFETCH(int, additions);
    QFETCH(int, expectedEntries);
    QFETCH(bool, firstEvicted);
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString folder = dir.filePath(QStringLiteral("cache/"));
    DiskThumbnailCache cache;
    cache.setDirectory(folder);
    cache.setMaxCount(limit);
    QStringList sources;
    for (int i = 0; i < additions; ++i) {
        sources.append(makeSource(dir, QStringLiteral("p%1.jpg").arg(i)));
        QVERIFY(cache.add(sources.last(), picture(), false));
    }
    QCOMPARE(cache.entries().size(), expectedEntries);
    QCOMPARE(cache.entries().contains(sources.first()), !firstEvicted);
    // Rebuilds the name that add used: 10 from the 20 by 10 picture, the source's current
    // modification time, a JPEG letter and no extension.
    const QString firstFile = folder
        + DiskThumbnailCache::cacheFileName(sources.first(), 10, QFileInfo(sources.first()).lastModified(), true, true);
    QCOMPARE(QFile::exists(firstFile), !firstEvicted);
    // Only "~x" files are counted, so the index file does not change the total.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("~x*")}, QDir::Files).size(), expectedEntries);
}

void TestThumbnailCaches::writesIndexOnThe31stAdditionAndOnDestruction()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString folder = dir.filePath(QStringLiteral("cache/"));
    const QString index = folder + DiskThumbnailCache::indexFileName();
    {
        DiskThumbnailCache cache;
        cache.setDirectory(folder);
        // Thirty additions still leave the index only in memory.
        for (int i = 0; i < 30; ++i)
            QVERIFY(cache.add(makeSource(dir, QStringLiteral("p%1.jpg").arg(i)), picture(), false));
        QVERIFY(!QFile::exists(index));
        QVERIFY(cache.add(makeSource(dir, QStringLiteral("p30.jpg")), picture(), false));
        QVERIFY(QFile::exists(index));
        QFile file(index);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The 31st addition writes the index with one newline-ended line for each of the 31
        // entries.
        QCOMPARE(file.readAll().count('\n'), 31);
        file.close();
        // The 32nd entry stays in memory until the cache is destroyed at the closing brace.
        QVERIFY(cache.add(makeSource(dir, QStringLiteral("p31.jpg")), picture(), false));
    }
    // Destruction wrote the last addition; a new cache on the folder reads it back.
    DiskThumbnailCache reread;
    reread.setDirectory(folder);
    // The reread index holds all 32 entries, with the newest addition last.
    QCOMPARE(reread.entries().size(), 32);
    QCOMPARE(reread.entries().last(), dir.filePath(QStringLiteral("p31.jpg")));
}

void TestThumbnailCaches::emptyIndexDeletesTheFile()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString folder = dir.filePath(QStringLiteral("cache/"));
    DiskThumbnailCache cache;
    cache.setDirectory(folder);
    const QString source = makeSource(dir, QStringLiteral("a.jpg"));
    QVERIFY(cache.add(source, picture(), false));
    // With one entry, writeIndex creates the file; once that only entry is invalidated, writeIndex
    // deletes the file.
    cache.writeIndex();
    QVERIFY(QFile::exists(folder + DiskThumbnailCache::indexFileName()));
    cache.invalidate(source);
    cache.writeIndex();
    QVERIFY(!QFile::exists(folder + DiskThumbnailCache::indexFileName()));
}

void TestThumbnailCaches::hitMovesEntryToTheEnd()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    DiskThumbnailCache cache;
    cache.setDirectory(dir.filePath(QStringLiteral("cache")));
    const QString a = makeSource(dir, QStringLiteral("a.jpg"));
    const QString b = makeSource(dir, QStringLiteral("b.jpg"));
    QVERIFY(cache.add(a, picture(), false));
    QVERIFY(cache.add(b, picture(), false));
    // A load at once leaves an existing entry in place; a background load moves it.
    QVERIFY(cache.add(a, picture(), false));
    QCOMPARE(cache.entries(), QStringList({a, b}));
    QVERIFY(cache.add(a, picture(), true));
    QCOMPARE(cache.entries(), QStringList({b, a}));
    // Lookup ignores letter case and makes the entry the most recent.
    QVERIFY(!cache.find(b.toUpper()).isNull() || !QFile::exists(b.toUpper()));
    QVERIFY(!cache.find(b).isNull());
    // A successful find moves b behind a, so the order follows the most recent use.
    QCOMPARE(cache.entries(), QStringList({a, b}));
}

void TestThumbnailCaches::damagedPictureOrIndexIsAMiss()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString folder = dir.filePath(QStringLiteral("cache/"));
    const QString source = makeSource(dir, QStringLiteral("a.jpg"));
    {
        DiskThumbnailCache cache;
        cache.setDirectory(folder);
        QVERIFY(cache.add(source, picture(), false));
        const QString file = folder
            + DiskThumbnailCache::cacheFileName(source, 10, QFileInfo(source).lastModified(), true, true);
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        // The cache file now holds text that cannot be decoded as a picture, so find returns a
        // null image instead of failing.
        QVERIFY(cache.find(source).isNull());
    }
    // A binary index is read as names that match nothing; it never crashes and gets rebuilt.
    QFile index(folder + DiskThumbnailCache::indexFileName());
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The explicit length of 13 keeps the embedded zero byte and everything after it.
    index.write(QByteArray("\0\xff\xfe\x01garbage\n", 13));
    index.close();
    DiskThumbnailCache cache;
    cache.setDirectory(folder);
    QVERIFY(cache.find(source).isNull());
    QVERIFY(cache.add(source, picture(), false));
    // After an unreadable index, a new addition is stored and found again.
    QVERIFY(!cache.find(source).isNull());
}

void TestThumbnailCaches::invalidationRemovesEntriesAndFiles()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString folder = dir.filePath(QStringLiteral("cache/"));
    DiskThumbnailCache cache;
    cache.setDirectory(folder);
    const QString a = makeSource(dir, QStringLiteral("a.jpg"));
    const QString b = makeSource(dir, QStringLiteral("b.jpg"));
    QVERIFY(cache.add(a, picture(), false));
    QVERIFY(cache.add(b, picture(), false));
    // Invalidating one source removes both its entry and its file, so one "~x" file remains.
    cache.invalidate(a);
    QCOMPARE(cache.entries(), QStringList({b}));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("~x*")}, QDir::Files).size(), 1);
    cache.writeIndex();
    // An empty name invalidates everything, including the index file written just before.
    cache.invalidate(QString());
    QVERIFY(cache.entries().isEmpty());
    QVERIFY(QDir(folder).entryList({QStringLiteral("~x*")}, QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(folder + DiskThumbnailCache::indexFileName()));
}

void TestThumbnailCaches::unusableFolderMeansNoCache()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString blocker = makeSource(dir, QStringLiteral("plainfile"));
    DiskThumbnailCache cache;
    // The parent is a plain file, so the folder cannot exist; the directory stays empty, the cache
    // is disabled and add fails.
    cache.setDirectory(blocker + QStringLiteral("/cache"));
    QVERIFY(cache.directory().isEmpty());
    QVERIFY(!cache.isEnabled());
    QVERIFY(!cache.add(makeSource(dir, QStringLiteral("a.jpg")), picture(), false));

    DiskThumbnailCache off;
    off.setDirectory(dir.filePath(QStringLiteral("cache")));
    // A maximum of 0 also turns the cache off: add fails and no file appears in the folder.
    off.setMaxCount(0);
    QVERIFY(!off.add(makeSource(dir, QStringLiteral("b.jpg")), picture(), false));
    QVERIFY(QDir(dir.filePath(QStringLiteral("cache"))).entryList(QDir::Files).isEmpty());
}

void TestThumbnailCaches::clearFolderRemovesOnlyCacheFiles()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    // clearFolder deletes the "~x" file and the index file but leaves keep.jpg.
    makeSource(dir, QStringLiteral("~x12345e"));
    makeSource(dir, DiskThumbnailCache::indexFileName());
    makeSource(dir, QStringLiteral("keep.jpg"));
    DiskThumbnailCache::clearFolder(temp.path());
    QCOMPARE(dir.entryList(QDir::Files), QStringList({QStringLiteral("keep.jpg")}));
}

void TestThumbnailCaches::cellCacheKeysAndSlots()
{
    // Keys use the path in capitals, S or U for selected or not, then width and height; only
    // unselected keys end with the index, so 5 is absent from the first key.
    QCOMPARE(CellCache::key(QStringLiteral("/a/b.jpg"), true, 120, 130, 5), QStringLiteral("/A/B.JPG-S-120-130"));
    QCOMPARE(CellCache::key(QStringLiteral("x.jpg"), false, 1, 2, 0), QStringLiteral("X.JPG-U-1-2-0"));
    QCOMPARE(CellCache::key(QStringLiteral("x.jpg"), false, 1, 2, 1), QStringLiteral("X.JPG-U-1-2-1"));

    // Two slots: the third distinct key reuses the oldest slot.
    CellCache cache(2);
    const QImage cell = picture(30, 40);
    cache.store(QStringLiteral("A"), cell);
    cache.store(QStringLiteral("A"), cell); // present: no second slot
    QCOMPARE(cache.usedCount(), 1);
    cache.store(QStringLiteral("B"), cell);
    cache.store(QStringLiteral("C"), cell); // wraps and replaces the oldest slot
    // C took A's slot, since A was stored first.
    QVERIFY(cache.find(QStringLiteral("A"), cell.size()).isNull());
    QVERIFY(!cache.find(QStringLiteral("C"), cell.size()).isNull());
    // A slot of another size is dropped.
    QVERIFY(cache.find(QStringLiteral("B"), QSize(31, 40)).isNull());
    QVERIFY(cache.find(QStringLiteral("B"), cell.size()).isNull());

    CellCache files(10);
    // Six keys for p.jpg, one for each mix of selection and index.
    for (const bool selected : {true, false}) {
        for (const int index : {0, 1, 7})
            files.store(CellCache::key(QStringLiteral("p.jpg"), selected, 10, 20, index), cell);
    }
    files.store(CellCache::key(QStringLiteral("other.jpg"), false, 10, 20, 3), cell);
    // invalidateFile removes every p.jpg key of that size, whatever its selection or index, and
    // leaves the other.jpg key as the one used slot.
    files.invalidateFile(QStringLiteral("p.jpg"), 10, 20);
    QCOMPARE(files.usedCount(), 1);
    files.clear();
    QCOMPARE(files.usedCount(), 0);
}

QTEST_GUILESS_MAIN(TestThumbnailCaches)
#include "tst_thumbnailcaches.moc"
