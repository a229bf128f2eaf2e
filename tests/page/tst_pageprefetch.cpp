// SPDX-License-Identifier: GPL-3.0-or-later
// The next page's pictures prepared in the background while a page is on display.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "base/messageservice.h"
#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "page/pagescene.h"
#include "page/pictureprefetcher.h"
#include "storage/albumdocument.h"

namespace {

// One surface size is used for setAlbum (its height), prefetchPage and loadPage, so the first test
// can expect the cache count not to grow when the prefetched page is then opened at the same size.
const QSize kSurface(800, 600);

// Builds one stored Image item section at the given left position, with top 20 and a 150 x 120
// size. That size is the control size that prefetchStaysWithinItsShare gives its jobs.
QByteArray pictureSection(int item, int left, const QByteArray &file)
{
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=Image\r\nLeft=" + QByteArray::number(left)
        + "!\r\nTop=20!\r\nWidth=150!\r\nHeight=120!\r\nFileName=" + file
        + "\r\nbOption1=False\r\nbOption2=False\r\n";
}

} // namespace

class TestPagePrefetch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void nextPageFindsItsPicturesReady();
    void prefetchStaysWithinItsShare();
    void cancelDropsWhatHasNotBegun();
    void nothingToPrepareOutsideTheAlbum();

private:
    void write(const QString &name, const QByteArray &data);
    QString picture(const QString &name, const QColor &colour, const QSize &size = QSize(640, 480));

    // m_scene is declared after m_album, so it is destroyed first and never outlives the album
    // pointer it was given in init.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageService m_messages;
    std::unique_ptr<AlbumDocument> m_album;
    std::unique_ptr<PageScene> m_scene;
};

// QVERIFY and QCOMPARE only return from this helper, so a failed write does not stop the calling
// test by itself; the later checks fail instead.
void TestPagePrefetch::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// QImage::save picks the format from the name's suffix; its result is not checked here, and the
// full path is returned for use in jobs.
QString TestPagePrefetch::picture(const QString &name, const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(m_dir->filePath(name));
    return m_dir->filePath(name);
}

// Qt Test runs this before every test function, so each test starts with a new temporary album and
// an empty cache.
void TestPagePrefetch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The index names pages under a foreign folder, while the page files are written beside T.alp;
    // loading and prefetching page 1 must still find T0001.pag there.
    write(QStringLiteral("T.alp"), "[General]\r\nAlbumVersion=50\r\nAlbumHasBackCover=True\r\n");
    write(QStringLiteral("Tpidx.dat"), "Cover   {C:\\Old\\T0000.pag}\r\nRome   {C:\\Old\\T0001.pag}\r\n");
    picture(QStringLiteral("a.png"), Qt::red);
    picture(QStringLiteral("b.png"), Qt::green);
    picture(QStringLiteral("c.png"), Qt::blue);
    write(QStringLiteral("T0000.pag"), "[PageInfo]\r\nItems=0\r\n");
    // Three pictures 150 wide at left 20, 200 and 400 sit side by side within the 800-pixel
    // surface.
    write(QStringLiteral("T0001.pag"), pictureSection(1, 20, "a.png") + pictureSection(2, 200, "b.png")
                                           + pictureSection(3, 400, "c.png") + "[PageInfo]\r\nItems=3\r\n");
    m_album = std::make_unique<AlbumDocument>();
    QCOMPARE(m_album->openAlbum(m_dir->filePath(QStringLiteral("T.alp")), false, {}, m_messages),
             AlbumDocument::OpenResult::Opened);
    m_scene = std::make_unique<PageScene>();
    m_scene->setAlbum(m_album.get(), kSurface.height());
    // The cover has no items, so after loading it nothing is cached yet.
    QVERIFY(m_scene->loadPage(m_dir->filePath(QStringLiteral("T0000.pag")), 0, false, kSurface).ok());
}

void TestPagePrefetch::nextPageFindsItsPicturesReady()
{
    QCOMPARE(m_scene->imageCache().count(), 0);
    m_scene->prefetchPage(1, kSurface);
    m_scene->waitForPrefetch();
    QCOMPARE(m_scene->imageCache().count(), 3);
    // Opening the page uses them: nothing new is drawn.
    QVERIFY(m_scene->loadPage(m_dir->filePath(QStringLiteral("T0001.pag")), 1, false, kSurface).ok());
    QCOMPARE(m_scene->objects().count(), 3);
    QCOMPARE(m_scene->imageCache().count(), 3);
}

// Budget arithmetic: a 150 x 120 control at 4 bytes per pixel is 72000 bytes, so a budget of
// 144000 admits two of the three jobs, and the return value counts the two taken.
void TestPagePrefetch::prefetchStaysWithinItsShare()
{
    ImageService images;
    // 64 MiB is far above three 72000-byte results, so only the prefetch budget limits how many
    // are stored.
    ProcessedImageCache cache(64LL * 1024 * 1024);
    PicturePrefetcher prefetcher(&images, &cache);
    std::vector<PictureJob> jobs;
    for (const char *name : {"a.png", "b.png", "c.png"}) {
        PictureJob job;
        job.fileName = m_dir->filePath(QLatin1String(name));
        job.control = QSize(150, 120);
        jobs.push_back(job);
    }
    const qint64 one = PicturePrefetcher::estimatedBytes(jobs.front());
    QCOMPARE(one, 150 * 120 * 4);
    QCOMPARE(prefetcher.prefetch(jobs, 2 * one), 2);
    prefetcher.waitForDone();
    QCOMPARE(cache.count(), 2);
    // A zero budget admits no job at all.
    QCOMPARE(prefetcher.prefetch(jobs, 0), 0);
}

// Each 400 x 300 job is estimated at 480000 bytes, so all 24 fit in the 512 MiB budget; the cap on
// the cache count then comes only from cancelling straight away.
void TestPagePrefetch::cancelDropsWhatHasNotBegun()
{
    ImageService images;
    ProcessedImageCache cache(512LL * 1024 * 1024);
    PicturePrefetcher prefetcher(&images, &cache);
    std::vector<PictureJob> jobs;
    for (int i = 0; i < 24; ++i) {
        PictureJob job;
        // Hues i * 15 run from 0 to 345, all valid and all different.
        job.fileName = picture(QStringLiteral("big%1.png").arg(i), QColor::fromHsv(i * 15, 200, 200), QSize(1600, 1200));
        job.control = QSize(400, 300);
        jobs.push_back(job);
    }
    prefetcher.prefetch(jobs, 512LL * 1024 * 1024);
    prefetcher.cancel(); // the reader went elsewhere
    prefetcher.waitForDone();
    QVERIFY2(cache.count() <= 2, qPrintable(QString::number(cache.count())));
    // A new request replaces the old one.
    prefetcher.prefetch({jobs.front()}, 512LL * 1024 * 1024);
    prefetcher.waitForDone();
    QVERIFY(cache.count() >= 1);
}

void TestPagePrefetch::nothingToPrepareOutsideTheAlbum()
{
    // Index -1 lies before the first page and 3 past the back cover; none of them may add anything
    // to the cache.
    for (int page : {-1, 2, 3}) { // 2 is the back cover: no objects
        m_scene->prefetchPage(page, kSurface);
        m_scene->waitForPrefetch();
        QCOMPARE(m_scene->imageCache().count(), 0);
    }
}

QTEST_MAIN(TestPagePrefetch)
#include "tst_pageprefetch.moc"
