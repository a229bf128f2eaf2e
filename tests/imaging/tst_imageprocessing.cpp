// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "imaging/imagerotation.h"
#include "imaging/imagesaver.h"
#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "imaging/resampler.h"

#include <cmath>
#include <thread>
#include <vector>

// Lets ResampleQuality be a column type for QTest data rows and QFETCH.
Q_DECLARE_METATYPE(ResampleQuality)

namespace {

// Black and white columns one pixel wide: the hardest case for a filter.
QImage stripes(int width, int height)
{
    // Format_RGB32 scan lines hold one QRgb per pixel, so each row can be written as an array;
    // even columns are black, odd ones white.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (x % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

// Red rises with x and green with y, by integer division, so they stay below 255 (x < width); blue
// is fixed at 128.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    }
    return image;
}

// Only the red channel of the middle row is sampled; for the grey stripe images red equals the
// grey level.
int distinctGreys(const QImage &image)
{
    QSet<int> values;
    for (int x = 0; x < image.width(); ++x)
        values.insert(qRed(image.pixel(x, image.height() / 2)));
    return int(values.size());
}

} // namespace

class TestImageProcessing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resampleFiltersDiffer_data();
    void resampleFiltersDiffer();
    void tinyTargetsUseNoFilter();
    void resampleKeepsSizeAndRefusesNegative();
    void lanczosKeepsFlatAreasAndTransparency();
    void shrinkToFitLeavesSmallPicturesAlone();
    void rotationTurnsClockwiseAndGrows();
    void rotationHasThreeQualityLevels();
    void quarterTurnIsExact();
    void jpegQualityChangesTheFile();
    void savingNeverLeavesAnEmptyOrPartialFile();
    void saveAsJpegIgnoresTheExtension();
    void reduceTo256ColoursWritesAPalette();
    void saveResizedFitsTheBox();
    void convertSameNameDoesNothing();
    void convertShrinksAndReportsFailures();
    void cacheDropsLeastRecentlyUsedOverBudget();
    void cacheMissesWhenTheFileChanges();
    void cacheIsSafeFromSeveralThreads();
};

// Only Low must leave pure black and white; Medium and High must produce in-between greys.
void TestImageProcessing::resampleFiltersDiffer_data()
{
    QTest::addColumn<ResampleQuality>("quality");
    QTest::addColumn<bool>("blends");
    QTest::newRow("low copies pixels") << ResampleQuality::Low << false;
    QTest::newRow("medium blends") << ResampleQuality::Medium << true;
    QTest::newRow("high blends") << ResampleQuality::High << true;
}

void TestImageProcessing::resampleFiltersDiffer()
{
    QFETCH(ResampleQuality, quality);
    QFETCH(bool, blends);
    // 200 to 70 is a non-integer ratio of about 2.86, so a blending filter cannot land on whole
    // stripes.
    QImage image = stripes(200, 20);
    QVERIFY(resampleBitmap(image, 70, 7, quality));
    QCOMPARE(image.size(), QSize(70, 7));
    // Without a filter only black and white survive; a filter makes greys.
    QCOMPARE(distinctGreys(image) > 2, blends);
}

// With a target 4 pixels wide even High is expected to give at most two greys, so no filter is
// used for such tiny sizes.
void TestImageProcessing::tinyTargetsUseNoFilter()
{
    QImage image = stripes(200, 20);
    QVERIFY(resampleBitmap(image, 4, 20, ResampleQuality::High));
    QCOMPARE(image.size(), QSize(4, 20));
    QVERIFY(distinctGreys(image) <= 2);
}

// A call with the current size must return true and leave every pixel unchanged. A zero width also
// returns true but keeps 50 x 40; a negative size or a null image returns false.
void TestImageProcessing::resampleKeepsSizeAndRefusesNegative()
{
    QImage image = gradient(50, 40);
    const QImage before = image;
    QVERIFY(resampleBitmap(image, 50, 40, ResampleQuality::High));
    QCOMPARE(image, before);
    QVERIFY(resampleBitmap(image, 0, 10, ResampleQuality::High));
    QCOMPARE(image.size(), QSize(50, 40));
    QVERIFY(!resampleBitmap(image, -5, 10, ResampleQuality::High));
    QImage null;
    QVERIFY(!resampleBitmap(null, 10, 10, ResampleQuality::High));
}

// A flat colour must come out exact at a corner, inside and at the far corner, both when shrinking
// and when growing, so the filter neither darkens edges nor rings; a fully transparent ARGB
// picture must keep its alpha channel and stay at alpha 0.
void TestImageProcessing::lanczosKeepsFlatAreasAndTransparency()
{
    QImage flat(300, 200, QImage::Format_RGB32);
    flat.fill(qRgb(10, 200, 90));
    const QImage shrunk = lanczosResampled(flat, 97, 61);
    const QImage grown = lanczosResampled(flat, 611, 403);
    for (const QImage &result : {shrunk, grown}) {
        for (const QPoint &p : {QPoint(0, 0), QPoint(result.width() / 2, result.height() / 3),
                                QPoint(result.width() - 1, result.height() - 1)})
            QCOMPARE(result.pixel(p), qRgb(10, 200, 90));
    }
    QImage clear(100, 100, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage clearResult = lanczosResampled(clear, 33, 33);
    QVERIFY(clearResult.hasAlphaChannel());
    QCOMPARE(qAlpha(clearResult.pixel(16, 16)), 0);
}

void TestImageProcessing::shrinkToFitLeavesSmallPicturesAlone()
{
    ImageService service;
    QImage small = gradient(100, 50);
    QVERIFY(service.shrinkBitmapToFit(small, 200, 200, ResampleQuality::High, false));
    QCOMPARE(small.size(), QSize(100, 50));
    QVERIFY(service.shrinkBitmapToFit(small, 200, 200, ResampleQuality::High, true));
    QCOMPARE(small.size(), QSize(200, 100));
    QImage large = gradient(400, 300);
    QVERIFY(service.shrinkBitmapToFit(large, 200, 200, ResampleQuality::Medium, false));
    QCOMPARE(large.size(), QSize(200, 150));
}

// The bounding box is (200 + 100) · cos 45° ≈ 212.1 each way. The corner lies outside the turned
// picture and must be transparent, while the centre keeps the picture's white.
void TestImageProcessing::rotationTurnsClockwiseAndGrows()
{
    ImageService service;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(service.rotateBitmap(image, 45, true));
    // The bounding box of a 200 x 100 picture turned 45 degrees is about 212 x 212.
    QVERIFY(qAbs(image.width() - 212) <= 2);
    QVERIFY(qAbs(image.height() - 212) <= 2);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255));
    QImage null;
    QVERIFY(!service.rotateBitmap(null, 10, false));
}

void TestImageProcessing::rotationHasThreeQualityLevels()
{
    // One-pixel stripes turned by 30 degrees: their edges show whether a level
    // anti-aliases, and their inside, which can only be shown as an even grey,
    // how well it does.
    const QImage source = stripes(160, 160);
    // Returns a null image on failure so the check below catches it.
    const auto turned = [&source](ResampleQuality quality) {
        QImage image = source;
        return rotateBitmap(image, 30, quality) ? image : QImage();
    };
    // Pixels with alpha strictly between 0 and 255 only appear along the edges when a level
    // anti-aliases.
    const auto partlyCovered = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                count += alpha > 0 && alpha < 255 ? 1 : 0;
            }
        }
        return count;
    };
    // Root mean square distance from mid grey over the middle of the picture.
    const auto spread = [](const QImage &image) {
        // 60 x 60 square at the centre; QRect's bottom() and right() are inclusive, hence the <=
        // loops. The turned 160 x 160 picture is larger than the square.
        const QRect middle(image.width() / 2 - 30, image.height() / 2 - 30, 60, 60);
        double sum = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const double d = qGray(image.pixel(x, y)) - 127.5;
                sum += d * d;
            }
        }
        // Stripes average 127.5. Without filtering every pixel is 0 or 255, so each distance is
        // 127.5 and the spread is near it, hence the bound of 120; perfect blending would give 0.
        return std::sqrt(sum / (middle.width() * middle.height()));
    };
    const QImage none = turned(ResampleQuality::Low), fast = turned(ResampleQuality::Medium), high = turned(ResampleQuality::High);
    QVERIFY(!none.isNull() && !fast.isNull() && !high.isNull());
    QCOMPARE(fast.size(), none.size());
    QCOMPARE(high.size(), none.size());
    QCOMPARE(partlyCovered(none), 0);
    QVERIFY(partlyCovered(fast) > 100);
    QVERIFY(partlyCovered(high) > 100);
    const double noneSpread = spread(none), fastSpread = spread(fast), highSpread = spread(high);
    QVERIFY2(noneSpread > 120, qPrintable(QString::number(noneSpread)));
    // High must be at least 20% closer to even grey than Medium.
    QVERIFY2(highSpread < fastSpread * 0.8,
             qPrintable(QStringLiteral("fast %1, high %2").arg(fastSpread).arg(highSpread)));
    // The bool form keeps meaning "fast or none".
    QImage smooth = source;
    // The true form must give exactly the Medium result, pixel for pixel.
    QVERIFY(rotateBitmap(smooth, 30, true));
    QCOMPARE(smooth, fast);
}

// A 3 x 2 picture with red at the top left; 90° must swap the size and move the red to (1, 0),
// -90° must bring it back, and 720° must leave the size alone.
void TestImageProcessing::quarterTurnIsExact()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 0, 0)); // top-left
    ImageService service;
    QVERIFY(service.rotateBitmap(image, 90, false));
    QCOMPARE(image.size(), QSize(2, 3));
    // Clockwise: the top-left corner moves to the top-right.
    QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
    QVERIFY(service.rotateBitmap(image, -90, false));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QVERIFY(service.rotateBitmap(image, 720, false));
    QCOMPARE(image.size(), QSize(3, 2));
}

// Quality 10 must give a smaller file than 95. The upper-case ".JPEG" name must still be written
// as JPEG and load back at full size.
void TestImageProcessing::jpegQualityChangesTheFile()
{
    QTemporaryDir dir;
    ImageService service;
    const QImage picture = gradient(300, 200);
    const QString low = dir.filePath(QStringLiteral("low.jpg"));
    const QString high = dir.filePath(QStringLiteral("high.JPEG"));
    QVERIFY(service.saveBitmap(picture, low, false, 10));
    QVERIFY(service.saveBitmap(picture, high, false, 95));
    QVERIFY(QFileInfo(low).size() < QFileInfo(high).size());
    QCOMPARE(QImageReader(high).format(), QByteArray("jpeg"));
    QImage back;
    QVERIFY(service.loadImageFull(back, high));
    QCOMPARE(back.size(), picture.size());
}

// A missing folder must fail with the exact "Error saving to " text and must not be created along
// with the file.
void TestImageProcessing::savingNeverLeavesAnEmptyOrPartialFile()
{
    QTemporaryDir dir;
    ImageService service;
    QString error;
    // A folder that does not exist cannot be written.
    const QString nowhere = dir.filePath(QStringLiteral("missing/folder/out.png"));
    QVERIFY(!service.saveBitmap(gradient(10, 10), nowhere, false, 0, &error));
    QCOMPARE(error, QStringLiteral("Error saving to ") + nowhere);
    QVERIFY(!QFile::exists(nowhere));

    // An extension no writer knows fails and keeps the old file as it was.
    const QString unknown = dir.filePath(QStringLiteral("keep.xyz"));
    {
        // Put old bytes in place first; after the failed save with an unknown extension they must
        // be unchanged, so a failed save never truncates an existing file.
        QFile old(unknown);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    QVERIFY(!service.saveBitmap(gradient(10, 10), unknown, false, 0, &error));
    QFile kept(unknown);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old contents"));

    // A null picture writes nothing.
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    // A null picture must fail without creating the file.
    QVERIFY(!service.saveBitmap(QImage(), empty, false, 0, &error));
    QVERIFY(!QFile::exists(empty));

#ifdef Q_OS_LINUX
    // A device that accepts nothing: the writer fails and nothing is committed.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // Writing to /dev/full fails for lack of space, so ImageSaver must report failure and set
        // an error text; {} passes default options.
        ImageSaver saver;
        QVERIFY(!saver.save(gradient(10, 10), QStringLiteral("/dev/full"), {}));
        QVERIFY(!saver.errorString().isEmpty());
    }
#endif
}

// The reader reports jpeg although the name ends in .png, so the bytes are JPEG whatever the
// extension.
void TestImageProcessing::saveAsJpegIgnoresTheExtension()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cache.png"));
    QVERIFY(ImageService().saveBitmapAsJpeg(gradient(40, 30), file, false, 80));
    QCOMPARE(QImageReader(file, nullptr).format(), QByteArray("jpeg"));
}

// The true flag must reduce the picture to a palette: it reads back as Indexed8 with at most 256
// colours.
void TestImageProcessing::reduceTo256ColoursWritesAPalette()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("few.png"));
    QVERIFY(ImageService().saveBitmap(gradient(200, 200), file, true));
    QImage back(file);
    QCOMPARE(back.format(), QImage::Format_Indexed8);
    QVERIFY(back.colorCount() <= 256);
}

// 1280 x 960 is 4:3; fitted into a 133 x 100 box it is 100 high and 100 · 4/3 ≈ 133 wide.
void TestImageProcessing::saveResizedFitsTheBox()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pagthumb.jpg"));
    QVERIFY(ImageService().saveResizedBitmap(gradient(1280, 960), file, 85, ResampleQuality::High, 100, 133));
    QCOMPARE(QImage(file).size(), QSize(133, 100));
}

// Source equal to target must return true at once: no file is created and no message is sent, even
// though the source does not exist.
void TestImageProcessing::convertSameNameDoesNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not-a-picture.jpg"));
    RecordingMessageService messages;
    QVERIFY(ImageService().convertImageFile(file, file, false, 10, 10, &messages));
    QVERIFY(!QFile::exists(file));
    QVERIFY(messages.messages().isEmpty());
}

// 400 x 300 fitted into 100 x 100 is limited by width: 100 x 75.
void TestImageProcessing::convertShrinksAndReportsFailures()
{
    QTemporaryDir dir;
    ImageService service;
    const QString source = dir.filePath(QStringLiteral("source.png"));
    QVERIFY(gradient(400, 300).save(source));
    const QString target = dir.filePath(QStringLiteral("target.jpg"));
    RecordingMessageService messages;
    QVERIFY(service.convertImageFile(source, target, false, 100, 100, &messages, 90));
    QCOMPARE(QImage(target).size(), QSize(100, 75));

    // A missing source must fail with "Non-JPEG file load error" and post exactly one message
    // naming the file.
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    QString error;
    QVERIFY(!service.convertImageFile(missing, target, false, 0, 0, &messages, 0, &error));
    QCOMPARE(error, QStringLiteral("Non-JPEG file load error"));
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().first().text,
             QStringLiteral("An error was encountered while converting the image, %1!").arg(missing));
    // With no message service it still fails, and the count stays at 1 because nothing reaches the
    // recorder.
    QVERIFY(!service.convertImageFile(missing, target, false, 0, 0, nullptr));
    QCOMPARE(messages.messages().size(), 1);
}

// Each 100 x 100 RGB32 picture is 4 · 10,000 = 40,000 bytes, so a 100,000 budget holds two. A
// third would make 120,000, so the least recently used entry is dropped; find() counts as use,
// which is why key 2 goes, not key 1.
void TestImageProcessing::cacheDropsLeastRecentlyUsedOverBudget()
{
    QImage picture(100, 100, QImage::Format_RGB32); // 40,000 bytes
    picture.fill(Qt::red);
    ProcessedImageCache cache(100000);
    const auto key = [](int n) { return ProcessedImageKey{QStringLiteral("/p%1.jpg").arg(n), QSize(100, 100), 1, 1}; };
    cache.insert(key(1), picture);
    cache.insert(key(2), picture);
    QVERIFY(cache.find(key(1)).has_value()); // 1 is now the most recent
    cache.insert(key(3), picture);           // over budget: 2 goes
    QVERIFY(!cache.find(key(2)).has_value());
    QVERIFY(cache.find(key(1)).has_value());
    QVERIFY(cache.find(key(3)).has_value());
    QCOMPARE(cache.usedBytes(), qint64(80000));

    // 400 x 400 is 640,000 bytes, more than the whole budget: it is not stored and nothing else is
    // evicted, so two entries remain.
    QImage huge(400, 400, QImage::Format_RGB32);
    cache.insert(key(4), huge);
    QVERIFY(!cache.find(key(4)).has_value());
    QCOMPARE(cache.count(), 2);

    // Key 1 now holds a 50 x 50 picture of 10,000 bytes next to key 3's 40,000. Lowering the
    // budget to 20,000 keeps only the most recent entry, key 1.
    cache.insert(key(1), picture.scaled(50, 50)); // replacing updates the byte count
    QCOMPARE(cache.usedBytes(), qint64(40000 + 10000));
    cache.setByteBudget(20000);
    QCOMPARE(cache.count(), 1);
    QVERIFY(cache.find(key(1)).has_value());
    cache.clear();
    QCOMPARE(cache.usedBytes(), qint64(0));
}

// forFile builds the key from the file's current state, so the same file and size hit, while a
// different size or a changed file misses.
void TestImageProcessing::cacheMissesWhenTheFileChanges()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    QVERIFY(gradient(10, 10).save(file));
    ProcessedImageCache cache(1 << 20);
    const ProcessedImageKey before = ProcessedImageKey::forFile(file, QSize(10, 10));
    cache.insert(before, gradient(10, 10));
    QVERIFY(cache.find(ProcessedImageKey::forFile(file, QSize(10, 10))).has_value());
    QVERIFY(!cache.find(ProcessedImageKey::forFile(file, QSize(11, 10))).has_value());
    QVERIFY(gradient(20, 20).save(file));
    QFile touched(file);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    // The modification time is pushed a minute ahead so the change shows even if the rewrite lands
    // within the file system's time resolution.
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(!cache.find(ProcessedImageKey::forFile(file, QSize(10, 10))).has_value());
}

void TestImageProcessing::cacheIsSafeFromSeveralThreads()
{
    // The budget 50 · 4 · 100 = 20,000 bytes holds 50 pictures of 10 · 10 · 4 = 400 bytes, while
    // the threads use 120 names, so evictions run concurrently with finds and inserts.
    ProcessedImageCache cache(50 * 4 * 100);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&cache, &picture, t] {
            for (int i = 0; i < 2000; ++i) {
                // (i · 7 + t) mod 120 lets the four threads ask for overlapping names.
                const ProcessedImageKey key{QStringLiteral("/f%1").arg((i * 7 + t) % 120), QSize(10, 10), 0, 0};
                if (!cache.find(key))
                    cache.insert(key, picture);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // After all threads join, the byte count must stay within budget and equal the entry count
    // times 400, so the counters stayed consistent.
    QVERIFY(cache.usedBytes() <= cache.byteBudget());
    QCOMPARE(cache.usedBytes(), qint64(cache.count()) * picture.sizeInBytes());
}

QTEST_GUILESS_MAIN(TestImageProcessing)
#include "tst_imageprocessing.moc"
