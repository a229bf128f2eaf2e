// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "../support/orientedjpeg.h"
#include "imaging/fallbackdecoder.h"
#include "imaging/imageloader.h"
#include "imaging/imageservice.h"
#include "imaging/jpegheader.h"
#include "imaging/rawdecoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Paths are built on the corpus root fixed at compile time. The corpus is optional, so each caller
// checks that its file exists and skips when it does not.
QString corpus(const QString &relative)
{
    return QStringLiteral(MAVO_CORPUS_DIR "/") + relative;
}

// Mean absolute difference per channel of two pictures of the same size.
double meanDifference(const QImage &a, const QImage &b)
{
    // Both pictures are converted to RGB32 so that alpha and the stored format do not affect the
    // sum. The loop bounds come from the first picture only.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                 + qAbs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    // The summed red, green and blue differences are divided by three samples per pixel, so a
    // picture off by 8 in every channel gives 8.0.
    return double(sum) / (3.0 * x.width() * x.height());
}

// Each call uses a fresh ImageLoader with only the file and the wanted size set. The tests pass
// QSize() to ask for the stored full size.
ImageLoadResult loadAt(const QString &file, const QSize &size)
{
    ImageLoadRequest request;
    request.fileName = file;
    request.requestedSize = size;
    return ImageLoader().load(request);
}

// On failure these checks return from this helper only. The failure is still recorded, and the
// calling test keeps running.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(data), data.size());
}

// A real 64 x 64 JPEG of three components whose frame header is then made to
// declare another size: the few kilobytes of a picture bomb.
QByteArray jpegDeclaring(const QSize &declared, bool progressive)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QLinearGradient(0, 0, 64, 64));
    painter.fillRect(10, 10, 30, 20, Qt::red);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture))
        return {};
    QByteArray data = buffer.data();
    // Finds the first start-of-frame marker for the chosen mode; the bytes that follow it hold the
    // size patched below.
    const qsizetype frame = data.indexOf(progressive ? QByteArrayView("\xff\xc2") : QByteArrayView("\xff\xc0"));
    // If no marker is found the result is an empty array, which callers reject. An empty declared
    // size returns the encoded 64 x 64 picture unchanged.
    if (frame < 0 || declared.isEmpty())
        return frame < 0 ? QByteArray() : data;
    // marker, length (2), precision (1), height (2), width (2)
    data[frame + 5] = char(declared.height() >> 8);
    data[frame + 6] = char(declared.height() & 0xff);
    data[frame + 7] = char(declared.width() >> 8);
    data[frame + 8] = char(declared.width() & 0xff);
    return data;
}

// A Windows bitmap header declaring a 24-bit picture of this size, and a few pixels.
QByteArray bmpDeclaring(const QSize &declared)
{
    QByteArray bmp;
    // Appends a value low byte first, using the given number of bytes.
    const auto put = [&bmp](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.append(char((value >> (8 * i)) & 0xff));
    };
    // The 14-byte file header holds the signature, a total size of 54 header bytes plus 64 pixel
    // bytes, a reserved field, and the pixel data offset of 54.
    bmp.append("BM");
    put(54 + 64, 4);
    put(0, 4);
    put(54, 4);
    // The 40-byte info header holds its own size, the width, the height, one plane and 24 bits per
    // pixel. The six zero fields that follow fill it out to 40 bytes.
    put(40, 4);
    put(quint32(declared.width()), 4);
    put(quint32(declared.height()), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    // Only 64 pixel bytes follow, far fewer than the declared size needs.
    bmp.append(QByteArray(64, char(0x80)));
    return bmp;
}

// A PCX header declaring a run-length encoded 24-bit picture of this size, and a few bytes.
QByteArray pcxDeclaring(const QSize &declared)
{
    // Uses the same layout as the header built in fallbackRefusesHugeDeclaredSizes. The far corner
    // is stored as the last pixel index, hence width - 1 and height - 1, and bytes per line equals
    // the width, one byte per sample in each of the three planes.
    QByteArray pcx(128, '\0');
    pcx[0] = 10;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    const auto put16 = [&pcx](int at, int value) {
        pcx[at] = char(value & 0xff);
        pcx[at + 1] = char((value >> 8) & 0xff);
    };
    put16(8, declared.width() - 1);
    put16(10, declared.height() - 1);
    pcx[65] = 3;
    put16(66, declared.width());
    pcx.append(QByteArray(64, char(0xc1)));
    return pcx;
}

} // namespace

class TestImageLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyCorpusFileLoadsOrFailsWithAnError();
    void hostileFilesFailCleanly_data();
    void hostileFilesFailCleanly();
    void allocationLimitStopsLargePictures();
    void picturesKeepTheirStoredOrientation();
    void generatedOrientationTagsAreIgnored_data();
    void generatedOrientationTagsAreIgnored();
    void jpegDecodesAtLargestReductionThatCovers_data();
    void jpegDecodesAtLargestReductionThatCovers();
    void fittedRequestAllowsStrongerReduction();
    void extraJpegExtensionsUseTheFullLoader();
    void rawSizeRulesFollowTheRequest_data();
    void rawSizeRulesFollowTheRequest();
    void rawPreviewServesSmallRequests();
    void rawHalfSizeServesMediumRequests();
    void fallbackReadsFormatsQtCannot_data();
    void fallbackReadsFormatsQtCannot();
    void fallbackDecodingLeavesQtTiffWorking();
    void fallbackNeverGuessesTheFormatFromContent();
    void fallbackRefusesHugeDeclaredSizes();
    void framesOfAnimatedGifLoadByIndex();
    void metafilesAreDrawnByOurOwnReader();
    void viewLoadingNamesTheFailedPath_data();
    void viewLoadingNamesTheFailedPath();
    void loadsFromSeveralThreadsAtOnce();
    void jpegHeaderIsFoundBehindOtherSegments_data();
    void jpegHeaderIsFoundBehindOtherSegments();
    void jpegDecodeMemoryCountsWhatTheDecoderKeeps_data();
    void jpegDecodeMemoryCountsWhatTheDecoderKeeps();
    void pictureBombsAreRefusedFromTheirHeader_data();
    void pictureBombsAreRefusedFromTheirHeader();
    void everyDecoderChecksTheDeclaredSize_data();
    void everyDecoderChecksTheDeclaredSize();

private:
    // Set once in initTestCase from the manifest. Only the corpus sweep reads it; the other tests
    // check for their own files.
    bool m_haveCorpus = false;
};

void TestImageLoader::initTestCase()
{
    m_haveCorpus = QFile::exists(corpus(QStringLiteral("MANIFEST.tsv")));
}

void TestImageLoader::everyCorpusFileLoadsOrFailsWithAnError()
{
    if (!m_haveCorpus)
        QSKIP("corpus not available");
    ImageService service;
    int loaded = 0, failed = 0;
    // Three folders are walked recursively. Every file must either load or fail with a message,
    // and a crash or hang would stop the whole run.
    for (const char *folder : {"images", "raw", "photos"}) {
        QDirIterator it(corpus(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Photos are large: load them as the page does, at display size.
            const bool photo = QLatin1String(folder) == QLatin1String("photos");
            QImage image;
            QString error;
            // loadImage takes the height before the width, as the calls further down pass them.
            // Photos are asked for at 300 x 300; everything else loads in full at frame 0.
            const bool ok = photo ? service.loadImage(image, file, 300, 300, &error)
                                  : service.loadImageFull(image, file, 0, &error);
            if (ok) {
                // A loaded picture must be more than one pixel on each side and must come out in
                // one of the two 32-bit formats.
                QVERIFY2(image.width() > 1 && image.height() > 1, qPrintable(file));
                QVERIFY2(image.format() == QImage::Format_RGB32
                             || image.format() == QImage::Format_ARGB32_Premultiplied,
                         qPrintable(file));
                ++loaded;
            } else {
                QVERIFY2(!error.isEmpty(), qPrintable(file));
                ++failed;
            }
        }
    }
    qInfo("corpus: %d loaded, %d failed cleanly", loaded, failed);
    // Requiring more than 100 loads makes an empty or misplaced corpus fail instead of passing
    // with nothing checked.
    QVERIFY(loaded > 100);
}

void TestImageLoader::hostileFilesFailCleanly_data()
{
    QTest::addColumn<QString>("file");
    // Each corpus file is malformed in the way its row names. The loader must return false, give
    // an error text and leave the image null.
    QTest::newRow("gif declaring a huge screen") << "images/gif/decompression_bomb.gif";
    QTest::newRow("bmp declaring huge dimensions") << "images/bmp/bmpsuite_bad_reallybig.bmp";
    QTest::newRow("png with huge IDAT length") << "images/png/crasher_huge_IDAT.png";
    QTest::newRow("png truncated") << "images/png/hachoir_truncated_100bytes.png";
    QTest::newRow("gif with no image block") << "images/gif/minimal_14byte.gif";
}

void TestImageLoader::hostileFilesFailCleanly()
{
    QFETCH(QString, file);
    // Each row skips on its own when its file is missing, so a partial corpus still runs the other
    // rows.
    if (!QFile::exists(corpus(file)))
        QSKIP("corpus file not available");
    ImageService service;
    QImage image;
    QString error;
    QVERIFY(!service.loadImageFull(image, corpus(file), 0, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(image.isNull());
}

void TestImageLoader::allocationLimitStopsLargePictures()
{
    const QString photo = corpus(QStringLiteral("photos/mate_Aqua.jpg"));
    const QString raw = corpus(QStringLiteral("raw/canon_kiss_x4_colorchart.dng"));
    if (!QFile::exists(photo) || !QFile::exists(raw))
        QSKIP("corpus not available");
    ImageService service;
    // With a 4 MB budget, 2560 x 1600 at four bytes a pixel is 16,384,000 bytes, so the full
    // decode must be refused.
    service.setAllocationLimitMB(4);
    QImage image;
    QString error;
    // 2560 x 1600 at four bytes a pixel needs about 16 MB.
    QVERIFY(!service.loadImageFull(image, photo, 0, &error));
    QVERIFY(!error.isEmpty());
    // The reduced decode of the same file needs far less and still works.
    QVERIFY(service.loadImage(image, photo, 150, 200, &error));
    QCOMPARE(image.size(), QSize(320, 200));
    // The raw file is refused under the same budget, so the limit applies to the camera-raw path
    // too.
    QVERIFY(!service.loadImageFull(image, raw, 0, &error));
    QVERIFY(!error.isEmpty());
}

void TestImageLoader::picturesKeepTheirStoredOrientation()
{
    // Albums put turned photos upright with their display angle or by turning
    // the file; an EXIF orientation tag is never followed.
    const QString dir = corpus(QStringLiteral("images/exif_orient/"));
    if (!QFile::exists(dir + QLatin1String("Landscape_1.jpg")))
        QSKIP("corpus not available");
    // An eighth of 1800 x 1200 is 225 x 150, the strongest reduction that covers 200 x 150. This
    // picture is the reference for the pixel comparisons below.
    const ImageLoadResult reference = loadAt(dir + QLatin1String("Landscape_1.jpg"), QSize(200, 150));
    QVERIFY(reference.ok());
    QCOMPARE(reference.image.size(), QSize(225, 150));
    // The loop also covers a file numbered 0, next to the numbers 1 to 8.
    for (int orientation = 0; orientation <= 8; ++orientation) {
        const QString file = dir + QStringLiteral("Landscape_%1.jpg").arg(orientation);
        // The examples store orientations 5 to 8 with width and height exchanged.
        const QSize stored = orientation >= 5 ? QSize(1200, 1800) : QSize(1800, 1200);
        const ImageLoadResult scaled = loadAt(file, QSize(200, 150));
        QVERIFY2(scaled.ok(), qPrintable(file));
        QCOMPARE(scaled.fullSize, stored);
        // A reduced load must cover the request, and must be landscape exactly when the file
        // stores it that way, which is for numbers below 5.
        QVERIFY(scaled.image.width() >= 200 && scaled.image.height() >= 150);
        QCOMPARE(scaled.image.width() > scaled.image.height(), orientation < 5);

        // An empty request gives the stored size, never a size swapped because of the tag.
        const ImageLoadResult full = loadAt(file, QSize());
        QVERIFY(full.ok());
        QCOMPARE(full.image.size(), stored);
    }
    // Stored upside down, shown upside down.
    const ImageLoadResult upsideDown = loadAt(dir + QLatin1String("Landscape_3.jpg"), QSize(200, 150));
    // Landscape_3 must match the reference turned half round (mean difference below 8) and clearly
    // differ from the unturned reference (above 16). This shows the stored pixels are shown as
    // they are.
    QVERIFY(meanDifference(upsideDown.image, reference.image.transformed(QTransform().rotate(180))) < 8.0);
    QVERIFY(meanDifference(upsideDown.image, reference.image) > 2 * 8.0);
    const ImageLoadResult portrait = loadAt(dir + QLatin1String("Portrait_6.jpg"), QSize());
    QVERIFY(portrait.ok());
    // QImageReader with auto-transform off reports the stored size, which the loader must match.
    QImageReader plain(dir + QLatin1String("Portrait_6.jpg"));
    plain.setAutoTransform(false);
    QCOMPARE(portrait.image.size(), plain.size());
}

void TestImageLoader::generatedOrientationTagsAreIgnored_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("request");
    // Orientation 1 needs no transform, while 3, 6 and 8 would make Qt turn the picture. Each is
    // tried at full size and at a reduced size.
    for (int orientation : {1, 3, 6, 8}) {
        QTest::addRow("orientation %d, full size", orientation) << orientation << QSize();
        QTest::addRow("orientation %d, reduced", orientation) << orientation << QSize(100, 50);
    }
}

void TestImageLoader::generatedOrientationTagsAreIgnored()
{
    QFETCH(int, orientation);
    QFETCH(QSize, request);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tagged.jpg"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The check on Qt's own reader below proves the tag is present and would make Qt transform the
    // picture, for every orientation except 1.
    out.write(orientedJpeg(halvesPicture(400, 200), orientation));
    out.close();
    // Qt itself would turn this picture.
    QImageReader turning(file);
    turning.setAutoTransform(true);
    QCOMPARE(turning.transformation() != QImageIOHandler::TransformationNone, orientation != 1);

    const ImageLoadResult result = loadAt(file, request);
    QVERIFY(result.ok());
    QCOMPARE(result.fullSize, QSize(400, 200));
    // A 2 to 1 ratio in the result shows that no quarter turn was applied, at full size and at 100
    // x 50 alike.
    QCOMPARE(result.image.width(), result.image.height() * 2);
    const QImage &image = result.image;
    // Pixels are sampled an eighth in from each edge at mid-height. The left must be strongly red
    // and the right strongly blue; a half turn or a mirror would swap them.
    const QRgb left = image.pixel(image.width() / 8, image.height() / 2);
    const QRgb right = image.pixel(image.width() * 7 / 8, image.height() / 2);
    QVERIFY(qRed(left) > 200 && qBlue(left) < 60);
    QVERIFY(qBlue(right) > 200 && qRed(right) < 60);
}

void TestImageLoader::jpegDecodesAtLargestReductionThatCovers_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<QSize>("decoded");
    // The file is 1800 x 1200.
    QTest::newRow("eighth covers 200x150") << QSize(200, 150) << 8 << QSize(225, 150);
    QTest::newRow("eighth covers exactly") << QSize(225, 150) << 8 << QSize(225, 150);
    // A width of 226 exceeds the eighth's 225, so the strongest reduction that still covers is a
    // quarter, 450 x 300. In the next row the height decides the same way, since 151 > 150.
    QTest::newRow("one pixel more needs a quarter") << QSize(226, 150) << 4 << QSize(450, 300);
    QTest::newRow("height decides too") << QSize(100, 151) << 4 << QSize(450, 300);
    QTest::newRow("half") << QSize(900, 600) << 2 << QSize(900, 600);
    // 901 exceeds the half's 900 and no other reduction covers it, so the file decodes in full. A
    // request larger than the file gets the same result.
    QTest::newRow("full size when no reduction covers") << QSize(901, 600) << 1 << QSize(1800, 1200);
    QTest::newRow("larger than the file") << QSize(4000, 3000) << 1 << QSize(1800, 1200);
    // A 1 x 1 request is treated as full size, not as the strongest reduction, which is why the
    // static check below skips widths of 1.
    QTest::newRow("1 means full size") << QSize(1, 1) << 1 << QSize(1800, 1200);
}

void TestImageLoader::jpegDecodesAtLargestReductionThatCovers()
{
    QFETCH(QSize, request);
    QFETCH(int, reduction);
    QFETCH(QSize, decoded);
    const QString file = corpus(QStringLiteral("images/exif_orient/Landscape_1.jpg"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    const ImageLoadResult result = loadAt(file, request);
    QVERIFY(result.ok());
    QCOMPARE(result.reduction, reduction);
    QCOMPARE(result.image.size(), decoded);
    // jpegReduction must give the same factor from the two sizes alone, without reading the file.
    if (request.width() > 1)
        QCOMPARE(ImageLoader::jpegReduction(QSize(1800, 1200), request), reduction);
}

void TestImageLoader::fittedRequestAllowsStrongerReduction()
{
    const QString file = corpus(QStringLiteral("photos/friends_by_Aitzol_Berasategi.jpg"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    // A 2056 x 3088 portrait in a 300 x 300 box is shown 200 x 300.
    ImageLoadRequest request;
    request.fileName = file;
    request.requestedSize = QSize(300, 300);
    // The default rule must cover 300 x 300 in both directions. An eighth, 257 x 386, is too
    // narrow, so a quarter, 514 x 772, is used.
    const ImageLoadResult cover = ImageLoader().load(request);
    request.scaleRule = DecodeScaleRule::CoverFittedRequest;
    // The fitted rule only has to cover the 200 x 300 that will be shown, and the eighth's 257 x
    // 386 does.
    const ImageLoadResult fitted = ImageLoader().load(request);
    QVERIFY(cover.ok() && fitted.ok());
    QCOMPARE(cover.reduction, 4);
    QCOMPARE(fitted.reduction, 8);
    QVERIFY(fitted.image.width() >= 200 && fitted.image.height() >= 300);
}

void TestImageLoader::extraJpegExtensionsUseTheFullLoader()
{
    const QString file = corpus(QStringLiteral("images/exif_orient/Landscape_1.jpg"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    QTemporaryDir dir;
    // The same JPEG bytes under another extension are expected to load whole at 1800 x 1200, while
    // the .jpg name gets the reduced 225 x 150.
    const QString renamed = dir.filePath(QStringLiteral("picture.xjpg"));
    QVERIFY(QFile::copy(file, renamed));
    ImageService service;
    QImage image;
    QVERIFY(service.loadImage(image, renamed, 150, 200));
    QCOMPARE(image.size(), QSize(1800, 1200));
    QVERIFY(service.loadImage(image, file, 150, 200));
    QCOMPARE(image.size(), QSize(225, 150));
}

void TestImageLoader::rawSizeRulesFollowTheRequest_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<bool>("halfSize");
    QTest::addColumn<bool>("preview");
    // The rows mark the thresholds: a preview is used only up to 150 x 100, and half size up to
    // 1800 x 1400.
    QTest::newRow("160x120 half size, no preview") << QSize(160, 120) << true << false;
    QTest::newRow("150x100 preview") << QSize(150, 100) << true << true;
    QTest::newRow("151x100 no preview") << QSize(151, 100) << true << false;
    QTest::newRow("1800x1400 half size") << QSize(1800, 1400) << true << false;
    QTest::newRow("1801x1400 full") << QSize(1801, 1400) << false << false;
    QTest::newRow("1800x1401 full") << QSize(1800, 1401) << false << false;
    // An invalid size of -1 x -1 asks for full size, so neither half size nor a preview is used.
    QTest::newRow("full size request") << QSize(-1, -1) << false << false;
}

void TestImageLoader::rawSizeRulesFollowTheRequest()
{
    QFETCH(QSize, request);
    QFETCH(bool, halfSize);
    QFETCH(bool, preview);
    QCOMPARE(RawDecoder::usesHalfSize(request), halfSize);
    QCOMPARE(RawDecoder::usesPreview(request), preview);
}

void TestImageLoader::rawPreviewServesSmallRequests()
{
    if (!RawDecoder::isAvailable())
        QSKIP("built without the camera-raw decoder");
    const QString noPreview = corpus(QStringLiteral("raw/canon_kiss_x4_colorchart.dng"));
    if (!QFile::exists(noPreview))
        QSKIP("corpus not available");
    RawDecoder decoder;
    RawDecodeOptions options;
    // 150 x 100 is small enough for a preview, so this file's lack of one forces the half-size
    // decode.
    options.requestedSize = QSize(150, 100);
    QImage image;
    // This file has no embedded preview: a small request falls back to half size.
    QVERIFY2(decoder.decode(noPreview, options, image), qPrintable(decoder.errorString()));
    QVERIFY(!decoder.usedPreview());
    // Doubling the decoded width must land within two pixels of the full width, which allows for
    // odd sizes.
    QVERIFY(qAbs(image.width() * 2 - decoder.fullSize().width()) <= 2);
}

void TestImageLoader::rawHalfSizeServesMediumRequests()
{
    if (!RawDecoder::isAvailable())
        QSKIP("built without the camera-raw decoder");
    const QString file = corpus(QStringLiteral("raw/canon_kiss_x4_colorchart.dng"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    // 800 x 600 lies within 1800 x 1400, so a half-size decode with reduction 2 is expected.
    const ImageLoadResult half = loadAt(file, QSize(800, 600));
    QVERIFY2(half.ok(), qPrintable(half.errorString));
    QCOMPARE(half.reduction, 2);
    const ImageLoadResult full = loadAt(file, QSize());
    QVERIFY2(full.ok(), qPrintable(full.errorString));
    // The full load must report reduction 1 and an image exactly as large as the reported full
    // size.
    QCOMPARE(full.reduction, 1);
    QCOMPARE(full.image.size(), full.fullSize);
    QVERIFY(qAbs(half.image.width() * 2 - full.image.width()) <= 2);
    QVERIFY(qAbs(half.image.height() * 2 - full.image.height()) <= 2);
}

void TestImageLoader::fallbackReadsFormatsQtCannot_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("8-bit PCX with short palette") << "images/pcx/8bit_01r_00.pcx" << QSize(88, 52);
    // Rows with an empty size only check that the file loads.
    QTest::newRow("1-bit PCX") << "images/pcx/1bit_pil184.pcx" << QSize();
    QTest::newRow("PCX with odd stride") << "images/pcx/odd_stride.pcx" << QSize(371, 150);
    QTest::newRow("RLE Targa") << "images/tga/200x32_rgba_bl_rle.tga" << QSize(200, 32);
    QTest::newRow("32-bit RLE Targa") << "images/tga/hachoir_32bpp_rle_800x600.tga" << QSize(800, 600);
}

void TestImageLoader::fallbackReadsFormatsQtCannot()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    if (!FallbackDecoder::isAvailable())
        QSKIP("built without the fallback decoder");
    if (!QFile::exists(corpus(file)))
        QSKIP("corpus file not available");
    ImageService service;
    QImage image;
    QString error;
    QVERIFY2(service.loadImageFull(image, corpus(file), 0, &error), qPrintable(error));
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void TestImageLoader::fallbackDecodingLeavesQtTiffWorking()
{
    if (!FallbackDecoder::isAvailable())
        QSKIP("built without the fallback decoder");
    const QString pcx = corpus(QStringLiteral("images/pcx/odd_stride.pcx"));
    const QString tiff = corpus(QStringLiteral("images/tiff/old_style_jpeg.tif"));
    if (!QFile::exists(pcx) || !QFile::exists(tiff))
        QSKIP("corpus not available");
    QTemporaryDir dir;
    // TIFF content under a name the fallback handles must not load its TIFF module.
    const QString disguised = dir.filePath(QStringLiteral("disguised.pcx"));
    QVERIFY(QFile::copy(tiff, disguised));
    ImageService service;
    QImage image;
    // Loading a real PCX first brings in the fallback module. The disguised file then reaches that
    // module with TIFF content, and its result is not checked.
    QVERIFY(service.loadImageFull(image, pcx));
    service.loadImageFull(image, disguised);
    // libtiff warns about this file; the warning must reach a working handler.
    QString error;
    service.loadImageFull(image, tiff, 0, &error);
    // Qt's own TIFF reader must still load a plain TIFF after all of this.
    QVERIFY(service.loadImageFull(image, corpus(QStringLiteral("images/tiff/lzw.tif"))));
}

void TestImageLoader::fallbackNeverGuessesTheFormatFromContent()
{
    if (!FallbackDecoder::isAvailable())
        QSKIP("built without the fallback decoder");
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    {
        // The inner scope closes the file, so its contents are on disk before the decoder runs.
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("private");
    }
    // Script and vector formats could read other files; under a raster name they are just corrupt.
    const QByteArray scripts[] = {
        "push graphic-context\nviewbox 0 0 64 64\nimage over 0,0 0,0 'text:" + secret.toUtf8() + "'\npop graphic-context\n",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><image href=\"text:" + secret.toUtf8()
            + "\" width=\"64\" height=\"64\"/></svg>",
    };
    // Each script is saved under a .pcx name, so the only reading allowed is as a PCX raster,
    // which must fail.
    int index = 0;
    for (const QByteArray &script : scripts) {
        const QString file = dir.filePath(QStringLiteral("evil%1.pcx").arg(index++));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script);
        out.close();
        FallbackDecoder decoder;
        QImage image;
        QVERIFY(!decoder.decode(file, 0, 64, image));
        QVERIFY(!decoder.errorString().isEmpty());
        // The secret's text must not appear in the error; if it did, the referenced file would
        // have been read.
        QVERIFY(!decoder.errorString().contains(QLatin1String("private")));
    }
}

void TestImageLoader::fallbackRefusesHugeDeclaredSizes()
{
    if (!FallbackDecoder::isAvailable())
        QSKIP("built without the fallback decoder");
    // A 128-byte PCX header declaring 60000 x 60000 pixels of 24-bit colour, then a few bytes.
    QByteArray pcx(128, '\0');
    pcx[0] = 10; // manufacturer
    pcx[1] = 5;  // version
    pcx[2] = 1;  // run-length encoded
    pcx[3] = 8;  // bits per plane
    const auto put16 = [&pcx](int at, int value) {
        pcx[at] = char(value & 0xff);
        pcx[at + 1] = char((value >> 8) & 0xff);
    };
    put16(8, 59999);  // xmax
    put16(10, 59999); // ymax
    pcx[65] = 3;      // planes
    put16(66, 60000); // bytes per line
    // 60000 x 60000 pixels at three bytes each is about 10.8 GB, declared by a file of 192 bytes.
    // The load must fail and give an error.
    pcx.append(QByteArray(64, char(0xc1)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bomb.pcx"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(pcx);
    out.close();
    ImageService service;
    QImage image;
    QString error;
    QVERIFY(!service.loadImageFull(image, file, 0, &error));
    QVERIFY(!error.isEmpty());
}

void TestImageLoader::framesOfAnimatedGifLoadByIndex()
{
    const QString file = corpus(QStringLiteral("images/gif/chi_animated.gif"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    ImageService service;
    QImage first, second, none;
    // Frame indexes start at 0, and the two frames are expected to share one size.
    QVERIFY(service.loadImageFull(first, file, 0));
    QVERIFY(service.loadImageFull(second, file, 1));
    QCOMPARE(first.size(), second.size());
    QString error;
    // An index far past the last frame must fail with an error.
    QVERIFY(!service.loadImageFull(none, file, 100000, &error));
    QVERIFY(!error.isEmpty());
}

void TestImageLoader::metafilesAreDrawnByOurOwnReader()
{
    const QString file = corpus(QStringLiteral("metafiles/pillow_drawing.wmf"));
    if (!QFile::exists(file))
        QSKIP("corpus not available");
    // The metafile must not be claimed by the fallback decoder, so it is drawn by the program's
    // own reader.
    QVERIFY(!FallbackDecoder::handles(file));
    ImageService service;
    QImage natural, larger;
    QVERIFY(service.loadImageFull(natural, file));
    QVERIFY(natural.width() > 1 && natural.height() > 1);
    // A request larger than the natural size is drawn at that size, not enlarged afterwards.
    const ImageLoadResult result = service.loadImageToView(file, true, natural.height() * 3, natural.width() * 3);
    QVERIFY(result.ok());
    // One pixel less is accepted on each side to allow for rounding, and fullSize must still
    // report the natural size.
    QVERIFY(result.image.width() >= natural.width() * 3 - 1 && result.image.height() >= natural.height() * 3 - 1);
    QCOMPARE(result.fullSize, natural.size());
}

void TestImageLoader::viewLoadingNamesTheFailedPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fastPath");
    QTest::addColumn<QString>("prefix");
    // The prefix names the path that failed: Raw for camera files, 1 for a reduced JPEG, and 2 for
    // the rest, including a JPEG loaded without the fast path.
    QTest::newRow("raw at size") << "missing.nef" << true << "Error Raw loading ";
    QTest::newRow("jpeg at size") << "missing.jpg" << true << "Error 1 loading ";
    QTest::newRow("png at size") << "missing.png" << true << "Error 2 loading ";
    QTest::newRow("jpeg at full size") << "missing.jpg" << false << "Error 2 loading ";
}

void TestImageLoader::viewLoadingNamesTheFailedPath()
{
    QFETCH(QString, name);
    QFETCH(bool, fastPath);
    QFETCH(QString, prefix);
    QTemporaryDir dir;
    // The file is never created in the empty directory, so every row fails on a missing file, and
    // the full path must follow the prefix.
    const QString file = dir.filePath(name);
    const ImageLoadResult result = ImageService().loadImageToView(file, fastPath, 100, 100);
    QVERIFY(!result.ok());
    QCOMPARE(result.errorString, prefix + file);
}

void TestImageLoader::loadsFromSeveralThreadsAtOnce()
{
    const QString dir = corpus(QStringLiteral("photos/"));
    const QStringList files = {dir + "mate_Aqua.jpg", dir + "mate_Garden.jpg", dir + "free_by_Peter_Nerlich.jpg",
                               corpus(QStringLiteral("raw/exiftool_nikon_d70.nef")),
                               corpus(QStringLiteral("images/tga/200x32_rgba_bl_rle.tga")),
                               corpus(QStringLiteral("images/jpeg/iptc.jpg"))};
    for (const QString &file : files) {
        if (!QFile::exists(file))
            QSKIP("corpus not available");
    }
    ImageService service;
    std::vector<QSize> expected;
    // The expected sizes are recorded from a single thread first, and every threaded load must
    // reproduce them.
    for (const QString &file : files) {
        QImage image;
        service.loadImage(image, file, 100, 150);
        expected.push_back(image.size());
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread starts at its own offset t into the list, so the four threads begin on
        // different files.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                for (size_t i = 0; i < size_t(files.size()); ++i) {
                    const size_t index = (i + size_t(t)) % size_t(files.size());
                    QImage image;
                    service.loadImage(image, files[qsizetype(index)], 100, 150);
                    // Mismatches are counted in an atomic and checked after the join, because
                    // QCOMPARE inside the lambda would only return from the lambda.
                    if (image.size() != expected[index])
                        ++mismatches;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(mismatches.load(), 0);
}

void TestImageLoader::jpegHeaderIsFoundBehindOtherSegments_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("progressive");
    // Each row starts with a start-of-image marker, followed by the segments in the order that row
    // needs.
    const QByteArray soi("\xff\xd8", 2);
    const QByteArray app0("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    const QByteArray comment("\xff\xfe\x00\x07hello", 9);
    const QByteArray huffman("\xff\xc4\x00\x04\x00\x00", 6);
    // Builds a frame segment with the given marker, declaring the size and component count that
    // the test checks for rows where a header is found.
    const auto frame = [](char marker) {
        return QByteArray("\xff", 1) + marker + QByteArray("\x00\x11\x08\x7f\xff\x7f\xff\x03", 8)
             + QByteArray(9, '\x11');
    };
    const QByteArray scan("\xff\xda\x00\x08\x01\x01\x00\x00", 8);
    QTest::newRow("baseline") << soi + app0 + frame('\xc0') << true << false;
    QTest::newRow("extended sequential") << soi + frame('\xc1') << true << false;
    QTest::newRow("progressive") << soi + app0 + comment + frame('\xc2') << true << true;
    QTest::newRow("progressive differential") << soi + frame('\xc6') << true << true;
    QTest::newRow("progressive arithmetic") << soi + frame('\xca') << true << true;
    QTest::newRow("progressive differential arithmetic") << soi + frame('\xce') << true << true;
    QTest::newRow("fill bytes before the marker") << soi + QByteArray(5, '\xff') + frame('\xc2') << true << true;
    // 0xc4 sits among the frame markers but holds Huffman tables, so the reader must step over it
    // to reach the frame.
    QTest::newRow("huffman tables are not a frame") << soi + huffman + frame('\xc2') << true << true;
    // A scan reached before any frame ends the search with no header.
    QTest::newRow("scan before any frame") << soi + scan + frame('\xc2') << false << false;
    QTest::newRow("not a jpeg") << QByteArray("\x89PNG\r\n\x1a\n", 8) + frame('\xc2') << false << false;
    // The application segment's declared length runs past the end of the data, so nothing is
    // found.
    QTest::newRow("truncated in a segment") << soi + app0.left(10) << false << false;
}

void TestImageLoader::jpegHeaderIsFoundBehindOtherSegments()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, found);
    QFETCH(bool, progressive);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // An empty optional means no header was found, so for those rows only has_value is compared.
    const std::optional<JpegHeader> header = JpegHeader::read(buffer);
    QCOMPARE(header.has_value(), found);
    if (found) {
        QCOMPARE(header->size, QSize(32767, 32767));
        QCOMPARE(header->components, 3);
        QCOMPARE(header->progressive, progressive);
    }
}

void TestImageLoader::jpegDecodeMemoryCountsWhatTheDecoderKeeps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("components");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<bool>("fits");
    // A progressive decoder keeps the coefficients of the full picture even when
    // it writes an eighth of it; a baseline decoder needs only its output.
    QTest::newRow("progressive 32767 square at 1/8") << QSize(32767, 32767) << 3 << true << 8 << false;
    QTest::newRow("progressive 16384 square at 1/8") << QSize(16384, 16384) << 3 << true << 8 << false;
    QTest::newRow("baseline 32767 square at 1/8") << QSize(32767, 32767) << 3 << false << 8 << true;
    QTest::newRow("baseline 32767 square in full") << QSize(32767, 32767) << 3 << false << 1 << false;
    QTest::newRow("baseline 100 megapixel panorama") << QSize(12000, 8334) << 3 << false << 1 << true;
    QTest::newRow("progressive 100 megapixel panorama") << QSize(12000, 8334) << 3 << true << 1 << true;
    // A fourth component pushes the progressive 100-megapixel cost past the default limit, while
    // three components fit.
    QTest::newRow("progressive 100 megapixel CMYK") << QSize(12000, 8334) << 4 << true << 1 << false;
    QTest::newRow("progressive 100 megapixel grey") << QSize(12000, 8334) << 1 << true << 8 << true;
}

void TestImageLoader::jpegDecodeMemoryCountsWhatTheDecoderKeeps()
{
    QFETCH(QSize, size);
    QFETCH(int, components);
    QFETCH(bool, progressive);
    QFETCH(int, reduction);
    QFETCH(bool, fits);
    const JpegHeader header{size, components, progressive};
    // The default request limit is in MB and is turned into bytes for the comparison.
    const qint64 limit = qint64(ImageLoadRequest().decodeMemoryLimitMB) * 1024 * 1024;
    QCOMPARE(header.decodeBytes(reduction) <= limit, fits);
}

void TestImageLoader::pictureBombsAreRefusedFromTheirHeader_data()
{
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("refused");
    QTest::newRow("progressive 32767 square on a page") << QSize(32767, 32767) << true << QSize(800, 600) << true;
    QTest::newRow("progressive 32767 square in full") << QSize(32767, 32767) << true << QSize() << true;
    QTest::newRow("progressive 16384 square on a page") << QSize(16384, 16384) << true << QSize(800, 600) << true;
    QTest::newRow("baseline 100 megapixels on a page") << QSize(12000, 8334) << false << QSize(1000, 700) << false;
    // An empty declared size keeps the encoder's own 64 x 64 header, so the file must load.
    QTest::newRow("progressive as written") << QSize() << true << QSize(800, 600) << false;
}

// The fixtures hold a few kilobytes of compressed data: a decoder that started
// on them would work through gigabytes of coefficients. The refusal comes from
// the header check, which names the reason; a decoder never gets that far.
void TestImageLoader::pictureBombsAreRefusedFromTheirHeader()
{
    QFETCH(QSize, declared);
    QFETCH(bool, progressive);
    QFETCH(QSize, requested);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bomb.jpg"));
    const QByteArray data = jpegDeclaring(declared, progressive);
    QVERIFY(!data.isEmpty());
    QVERIFY(data.size() < 16 * 1024);
    writeFile(file, data);
    const ImageLoadResult result = loadAt(file, requested);
    if (refused) {
        QVERIFY(!result.ok());
        QCOMPARE(result.errorString, ImageLoader::pictureTooLargeText());
    } else {
        // A file that is not refused may still fail for another reason; only the too-large text is
        // ruled out.
        QVERIFY2(result.errorString != ImageLoader::pictureTooLargeText(), qPrintable(result.errorString));
    }
    if (declared.isEmpty()) {
        QVERIFY(result.ok());
        QCOMPARE(result.image.size(), QSize(64, 64));
    }
    // The window's image service refuses it the same way, so the error picture shows.
    if (refused) {
        ImageService service;
        QImage image;
        QString error;
        // loadImage takes the height before the width, the reverse of QSize's order.
        QVERIFY(!service.loadImage(image, file, requested.height(), requested.width(), &error));
        QCOMPARE(error, ImageLoader::pictureTooLargeText());
    }
}

void TestImageLoader::everyDecoderChecksTheDeclaredSize_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("corpusFile");
    QTest::addColumn<bool>("needsFallback");
    QTest::newRow("qt: bitmap") << "big.bmp" << bmpDeclaring(QSize(3000, 3000)) << QString() << false;
    QTest::newRow("qt: jpeg") << "big.jpg" << jpegDeclaring(QSize(3000, 3000), false) << QString() << false;
    QTest::newRow("fallback: pcx") << "big.pcx" << pcxDeclaring(QSize(3000, 3000)) << QString() << true;
    // The raw row reads a corpus file instead of generated data, so its file name and bytes stay
    // empty.
    QTest::newRow("raw") << QString() << QByteArray() << "raw/canon_kiss_x4_colorchart.dng" << false;
}

// With a small working-memory budget, a picture whose header declares 3000 x
// 3000 pixels is refused by every decoder before decoding, with the reason.
void TestImageLoader::everyDecoderChecksTheDeclaredSize()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, data);
    QFETCH(QString, corpusFile);
    QFETCH(bool, needsFallback);
    if (needsFallback && !FallbackDecoder::isAvailable())
        QSKIP("built without the fallback decoder");
    QTemporaryDir dir;
    // corpus() is called even for generated rows, and the path is replaced with one in the
    // temporary directory before use.
    QString file = corpus(corpusFile);
    if (corpusFile.isEmpty()) {
        file = dir.filePath(fileName);
        writeFile(file, data);
    } else if (!QFile::exists(file)) {
        QSKIP("corpus file not available");
    }
    ImageLoadRequest request;
    request.fileName = file;
    // The budget is 16 MB, while 3000 x 3000 pixels at four bytes each come to 36 MB.
    request.decodeMemoryLimitMB = 16;
    const ImageLoadResult result = ImageLoader().load(request);
    QVERIFY(!result.ok());
    QCOMPARE(result.errorString, ImageLoader::pictureTooLargeText());
    // The same file within the budget is not refused for its size.
    request.decodeMemoryLimitMB = 1024;
    // At 1024 MB the load may succeed or fail for another reason, but never with the too-large
    // text.
    QVERIFY(ImageLoader().load(request).errorString != ImageLoader::pictureTooLargeText());
}

QTEST_GUILESS_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
