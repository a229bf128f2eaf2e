// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "imaging/imagemasks.h"
#include "imaging/rawdecoder.h"
#include "thumbnails/exifthumbnail.h"
#include "thumbnails/thumbnaildecoder.h"
#include "thumbnails/thumbnailsource.h"

namespace {

// The corpus folder is set at build time. Tests that need its files skip when a file is absent.
const QString Corpus = QStringLiteral(MAVO_CORPUS_DIR);

// Writes a solid colour picture whose format follows the name's suffix. The save result is not
// checked; the path is returned either way.
QString writePicture(const QDir &dir, const QString &name, const QSize &size = QSize(300, 200))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Writes raw bytes and returns the path even if the file could not be opened.
QString writeBytes(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

class TestThumbnailSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibleCellsAreDecodedFirst();
    void withoutPreCachingHiddenRequestsAreDropped();
    void backgroundFailureLoadsAtOnceAndStaysFailed();
    void noThreadingMarkerLoadsAtOnceUntilRefill();
    void cancelledRequestsNeverReachTheGrid();
    void recentPictureAndDiskCacheServeRedraws();
    void imageModeWritesNoCacheFile();
    void corpusFilesDecodeOrFailCleanly_data();
    void corpusFilesDecodeOrFailCleanly();
    void picturesKeepTheirStoredOrientation();
    void exifThumbnailServesSmallCells();
    void sharedCacheMakesTheSecondRunDecodeNothing();

private:
    // One temporary folder for the whole class. Each test uses its own file names inside it.
    QTemporaryDir m_temp;
};

// Only items 4 and 5 count as visible. All six requests queue in index order, yet the two visible
// ones finish first and the rest follow in queue order.
void TestThumbnailSource::visibleCellsAreDecodedFirst()
{
    const QDir dir(m_temp.path());
    ThumbnailSource source(nullptr, 1);
    source.setSharedCache(false);
    source.setVisibilityTest([](int index) { return index >= 4; });
    QList<int> ready;
    connect(&source, &ThumbnailSource::cellReady, this, [&ready](int index) { ready.append(index); });
    for (int i = 0; i < 6; ++i) {
        const QString file = writePicture(dir, QStringLiteral("order%1.png").arg(i));
        QCOMPARE(source.picture(i, file, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
    }
    // A second request for a queued item adds nothing.
    QVERIFY(source.requestBackgroundLoad(2, dir.filePath(QStringLiteral("order2.png")), QSize(100, 90)));
    // Six entries, not seven: the repeated request for item 2 did not queue it again.
    QCOMPARE(source.queuedIndices(), QList<int>({0, 1, 2, 3, 4, 5}));
    QTRY_COMPARE(ready.size(), 6);
    QCOMPARE(ready, QList<int>({4, 5, 0, 1, 2, 3}));
    // The loader state is empty because every load succeeded.
    QVERIFY(source.loaderState().isEmpty());
}

// Pre-caching is off. Items 0 to 2 are requested, then the visibility test is changed to only item
// 7. The request for 7 drops the queued items that are no longer visible, so only 7 reports ready.
void TestThumbnailSource::withoutPreCachingHiddenRequestsAreDropped()
{
    const QDir dir(m_temp.path());
    ThumbnailSource source(nullptr, 1);
    source.setSharedCache(false);
    source.setPreCacheThumbnails(false);
    QSet<int> visible{0, 1, 2};
    source.setVisibilityTest([&visible](int index) { return visible.contains(index); });
    QList<int> ready;
    connect(&source, &ThumbnailSource::cellReady, this, [&ready](int index) { ready.append(index); });
    for (int i = 0; i < 3; ++i)
        source.picture(i, writePicture(dir, QStringLiteral("scroll%1.png").arg(i)), QSize(100, 90));
    // Scrolled away before the loader ran: the next request drops them.
    visible = {7};
    source.picture(7, writePicture(dir, QStringLiteral("scroll7.png")), QSize(100, 90));
    QCOMPARE(source.queuedIndices(), QList<int>({7}));
    QTRY_VERIFY(source.isIdle());
    QCOMPARE(ready, QList<int>({7}));
}

// A .jpg whose 15 bytes are no decodable picture and an empty .png both fail. They still emit
// cellReady once each, and both indices are recorded in the loader state.
void TestThumbnailSource::backgroundFailureLoadsAtOnceAndStaysFailed()
{
    const QDir dir(m_temp.path());
    ThumbnailSource source(nullptr, 2);
    source.setSharedCache(false);
    // The length is given explicitly so that all 15 bytes are written.
    const QString broken = writeBytes(dir, QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 15));
    const QString empty = writeBytes(dir, QStringLiteral("empty.png"), QByteArray());
    QSignalSpy ready(&source, &ThumbnailSource::cellReady);
    QCOMPARE(source.picture(3, broken, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
    QCOMPARE(source.picture(7, empty, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
    QTRY_COMPARE(ready.size(), 2);
    QVERIFY(source.isFailed(3));
    QVERIFY(source.isFailed(7));
    QVERIFY(!source.isFailed(73));
    // Two loads may run at once here, so the indices may be recorded in either order.
    QVERIFY(source.loaderState() == QStringLiteral("3,7,") || source.loaderState() == QStringLiteral("7,3,"));
    // The redraw loads at once, fails again and asks for nothing more.
    const ThumbnailSource::Picture again = source.picture(3, broken, QSize(100, 90));
    QCOMPARE(again.state, ThumbnailSource::PictureState::Failed);
    QCOMPARE(again.errorString, QStringLiteral("Image Load Error"));
    QVERIFY(source.isIdle());
    QTest::qWait(50);
    QCOMPARE(ready.size(), 2);
    // The failed redraw adds no entry: still two indices, each followed by a comma.
    QCOMPARE(source.loaderState().count(QLatin1Char(',')), 2);
}

// Switching threading off emits one repaint, empties the queue and puts the marker in the loader
// state. Later requests then load at once, failures leave the marker in place, and resetLoading
// clears it so requests queue again.
void TestThumbnailSource::noThreadingMarkerLoadsAtOnceUntilRefill()
{
    const QDir dir(m_temp.path());
    ThumbnailSource source(nullptr, 1);
    source.setSharedCache(false);
    QSignalSpy repaint(&source, &ThumbnailSource::repaintWanted);
    const QString a = writePicture(dir, QStringLiteral("nothread-a.png"));
    const QString b = writePicture(dir, QStringLiteral("nothread-b.png"));
    QCOMPARE(source.picture(0, a, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
    source.switchThreadingOff();
    QCOMPARE(repaint.size(), 1);
    QCOMPARE(source.loaderState(), ThumbnailSource::noThreadingMarker());
    QVERIFY(source.queuedIndices().isEmpty());
    const ThumbnailSource::Picture now = source.picture(1, b, QSize(100, 90));
    QCOMPARE(now.state, ThumbnailSource::PictureState::Ready);
    // A 300 by 200 picture fitted into 100 by 90 scales by one third, giving 100 by 66.7, which is
    // 67 rounded.
    QCOMPARE(now.image.size(), QSize(100, 67));
    // Failures do not overwrite the marker.
    QCOMPARE(source.picture(2, writeBytes(dir, QStringLiteral("nothread.jpg"), "x"), QSize(100, 90)).state,
             ThumbnailSource::PictureState::Failed);
    QCOMPARE(source.loaderState(), ThumbnailSource::noThreadingMarker());
    source.resetLoading();
    QVERIFY(source.loaderState().isEmpty());
    QCOMPARE(source.picture(3, a, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
    // Switched off, and a file type that always loads at once, never queue.
    source.setThreadedThumbnailing(false);
    QCOMPARE(source.picture(4, b, QSize(100, 90)).state, ThumbnailSource::PictureState::Ready);
    source.setThreadedThumbnailing(true);
    QVERIFY(matchesMaskList(QStringLiteral("x.xpm"), ThumbnailSource::foregroundOnlyMasks()));
    // Waits for item 3, which was queued after resetLoading, to finish before the source is
    // destroyed.
    QTRY_VERIFY(source.isIdle());
}

// Large 2000 by 1500 pictures keep the decoder busy long enough to cancel while one load is
// running.
void TestThumbnailSource::cancelledRequestsNeverReachTheGrid()
{
    const QDir dir(m_temp.path());
    ThumbnailSource source(nullptr, 1);
    source.setSharedCache(false);
    QList<int> ready;
    connect(&source, &ThumbnailSource::cellReady, this, [&ready](int index) { ready.append(index); });
    for (int i = 0; i < 5; ++i)
        source.picture(i, writePicture(dir, QStringLiteral("cancel%1.png").arg(i), QSize(2000, 1500)), QSize(100, 90));
    // Let the first decode start, then cancel one queued item and then everything.
    QTRY_COMPARE(source.runningIndices().size(), 1);
    source.cancel(3);
    QVERIFY(!source.queuedIndices().contains(3));
    source.cancelBackgroundLoads();
    QVERIFY(source.isIdle());
    QTest::qWait(300);
    // After 300 ms no cellReady has arrived, not even for the load that was already running when
    // cancelled.
    QVERIFY(ready.isEmpty());
    QVERIFY(source.loaderState().isEmpty());
    // The pool is usable again afterwards.
    source.picture(9, dir.filePath(QStringLiteral("cancel1.png")), QSize(100, 90));
    QTRY_COMPARE(ready, QList<int>({9}));
}

// Once decoded, a redraw is served at once at the fitted 100 by 67. The file is also recorded in
// the disk cache, so a second source using the same folder gets the picture without decoding and
// without queuing.
void TestThumbnailSource::recentPictureAndDiskCacheServeRedraws()
{
    const QDir dir(m_temp.path());
    const QString cacheFolder = dir.filePath(QStringLiteral("diskcache"));
    const QString file = writePicture(dir, QStringLiteral("recent.png"));
    {
        ThumbnailSource source(nullptr, 1);
        source.setSharedCache(false);
        source.setDiskCacheDirectory(cacheFolder);
        QSignalSpy ready(&source, &ThumbnailSource::cellReady);
        QCOMPARE(source.picture(0, file, QSize(100, 90)).state, ThumbnailSource::PictureState::Pending);
        QTRY_COMPARE(ready.size(), 1);
        const ThumbnailSource::Picture redraw = source.picture(0, file, QSize(100, 90));
        QCOMPARE(redraw.state, ThumbnailSource::PictureState::Ready);
        QCOMPARE(redraw.image.size(), QSize(100, 67));
        QCOMPARE(source.diskCache().entries(), QStringList({file}));
        QCOMPARE(source.producedCount(ThumbnailOrigin::Decoded), 1);
    }
    // Another grid finds it in the disk cache without decoding.
    ThumbnailSource other(nullptr, 1);
    other.setSharedCache(false);
    other.setDiskCacheDirectory(cacheFolder);
    const ThumbnailSource::Picture hit = other.picture(5, file, QSize(100, 90));
    QCOMPARE(hit.state, ThumbnailSource::PictureState::Ready);
    QCOMPARE(other.producedCount(ThumbnailOrigin::Decoded), 0);
    QVERIFY(other.isIdle());
}

// Here image mode, with threading off, loads at once. After writeIndex, the disk cache folder
// holds no files and the shared cache root was never created.
void TestThumbnailSource::imageModeWritesNoCacheFile()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString file = writePicture(dir, QStringLiteral("big.png"));
    ThumbnailSource source(nullptr, 1);
    source.setSharedCache(true, dir.filePath(QStringLiteral("thumbnails")));
    source.setDiskCacheDirectory(dir.filePath(QStringLiteral("diskcache")));
    source.setImageMode(true);
    source.setThreadedThumbnailing(false);
    QCOMPARE(source.picture(0, file, QSize(350, 300)).state, ThumbnailSource::PictureState::Ready);
    source.diskCache().writeIndex();
    QVERIFY(QDir(dir.filePath(QStringLiteral("diskcache"))).entryList(QDir::Files).isEmpty());
    QVERIFY(!QDir(dir.filePath(QStringLiteral("thumbnails"))).exists());
}

// Paths are relative to the corpus folder. decodes says whether produce must succeed. The
// truncated files are expected to succeed, and the zero-width, oversized and bomb files to fail.
void TestThumbnailSource::corpusFilesDecodeOrFailCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("photo") << QStringLiteral("photos/Bridge_by_Sander_Klootwijk.jpg") << true;
    QTest::newRow("CMYK JPEG") << QStringLiteral("images/jpeg/cmyk_pil_sample.jpg") << true;
    QTest::newRow("grey JPEG") << QStringLiteral("images/jpeg/grayscale.jpg") << true;
    QTest::newRow("GIF") << QStringLiteral("images/gif/hopper.gif") << true;
    QTest::newRow("broken PNG") << QStringLiteral("images/png/broken.png") << false;
    QTest::newRow("zero-width GIF") << QStringLiteral("images/gif/zero_width.gif") << false;
    QTest::newRow("decompression bomb GIF") << QStringLiteral("images/gif/decompression_bomb.gif") << false;
    QTest::newRow("huge-dimension BMP") << QStringLiteral("images/bmp/bmpsuite_bad_reallybig.bmp") << false;
    QTest::newRow("Nikon raw") << QStringLiteral("raw/exiftool_nikon_d70.nef") << true;
    QTest::newRow("DNG colour chart") << QStringLiteral("raw/canon_kiss_x4_colorchart.dng") << true;
    QTest::newRow("truncated DNG still has its preview") << QStringLiteral("raw/iphone12pro_truncated.dng") << true;
    QTest::newRow("raw stub without picture data") << QStringLiteral("raw/exiftool_canon.cr2") << false;
    QTest::newRow("truncated JPEG") << QStringLiteral("images/jpeg/truncated_progressive.jpg") << true;
}

// Produces the thumbnail directly with the shared cache off. It skips when the file is absent, or
// when a raw file cannot be decoded in this build.
void TestThumbnailSource::corpusFilesDecodeOrFailCleanly()
{
    QFETCH(QString, file);
    QFETCH(bool, decodes);
    const QString path = Corpus + QLatin1Char('/') + file;
    if (!QFile::exists(path))
        QSKIP("corpus file absent");
    if (isRawFile(path) && !RawDecoder::isAvailable())
        QSKIP("no camera-raw decoder in this build");
    ThumbnailJob job;
    job.fileName = path;
    job.box = QSize(100, 90);
    job.sharedCache = false;
    const ThumbnailResult result = ThumbnailDecoder::produce(job);
    QCOMPARE(result.ok(), decodes);
    if (decodes) {
        QVERIFY(result.image.width() <= 100 && result.image.height() <= 90);
        // The picture keeps its proportions: it fits inside the box and reaches at least one of
        // its sides.
        QVERIFY(result.image.width() == 100 || result.image.height() == 90);
    } else {
        // Every failure must carry an error text.
        QVERIFY(!result.errorString.isEmpty());
    }
}

void TestThumbnailSource::picturesKeepTheirStoredOrientation()
{
    const QString path = Corpus + QStringLiteral("/images/exif_orient/Landscape_6.jpg");
    if (!QFile::exists(path))
        QSKIP("corpus file absent");
    ThumbnailJob job;
    job.fileName = path;
    job.box = QSize(100, 100);
    job.sharedCache = false;
    const ThumbnailResult result = ThumbnailDecoder::produce(job);
    QVERIFY(result.ok());
    // Stored upright as 1200 x 1800, with a quarter turn in its EXIF: shown as stored, not turned.
    QCOMPARE(result.image.size(), QSize(67, 100));
}

// Takes the first corpus JPEG, in name order, that has an EXIF thumbnail. A 60 by 40 box is served
// from that thumbnail, while 600 by 600 decodes the whole picture.
void TestThumbnailSource::exifThumbnailServesSmallCells()
{
    QString withThumb;
    const QDir photos(Corpus + QStringLiteral("/photos"));
    const QStringList names = photos.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!ExifThumbnail::read(photos.filePath(name)).isEmpty()) {
            withThumb = photos.filePath(name);
            break;
        }
    }
    if (withThumb.isEmpty())
        QSKIP("no corpus photo with an EXIF thumbnail");
    ThumbnailJob job;
    job.fileName = withThumb;
    job.sharedCache = false;
    job.box = QSize(60, 40);
    const ThumbnailResult small = ThumbnailDecoder::produce(job);
    QVERIFY(small.ok());
    QCOMPARE(small.origin, ThumbnailOrigin::ExifThumbnail);
    // A box larger than any camera thumbnail decodes the picture itself.
    job.box = QSize(600, 600);
    const ThumbnailResult large = ThumbnailDecoder::produce(job);
    QVERIFY(large.ok());
    QCOMPARE(large.origin, ThumbnailOrigin::Decoded);
    // Damaged headers give no thumbnail rather than a crash.
    QVERIFY(ExifThumbnail::fromHeader(QByteArray("\xFF\xD8\xFF\xE1\x00\x10" "Exif\0\0MM\0\x2a" "\xff\xff\xff\xff", 22)).isEmpty());
    QVERIFY(ExifThumbnail::fromHeader(QByteArray()).isEmpty());
}

// sharedCache is left at its default here and a root is given. The second produce then reports
// SharedCache as its origin at the same size. A failing file creates the "thumbnails/fail" folder
// under that root and fails again on the next produce.
void TestThumbnailSource::sharedCacheMakesTheSecondRunDecodeNothing()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString file = writePicture(dir, QStringLiteral("shared.png"), QSize(900, 600));
    const QString broken = writeBytes(dir, QStringLiteral("shared-broken.png"), "\x89PNG broken");
    ThumbnailJob job;
    job.fileName = file;
    job.box = QSize(100, 90);
    job.sharedCacheRoot = dir.filePath(QStringLiteral("thumbnails"));
    const ThumbnailResult first = ThumbnailDecoder::produce(job);
    QCOMPARE(first.origin, ThumbnailOrigin::Decoded);
    const ThumbnailResult second = ThumbnailDecoder::produce(job);
    QCOMPARE(second.origin, ThumbnailOrigin::SharedCache);
    QCOMPARE(second.image.size(), first.image.size());
    job.fileName = broken;
    QVERIFY(!ThumbnailDecoder::produce(job).ok());
    QVERIFY(QDir(dir.filePath(QStringLiteral("thumbnails/fail"))).exists());
    QVERIFY(!ThumbnailDecoder::produce(job).ok());
}

// QTEST_MAIN supplies the application object that the sources and their signals run under.
QTEST_MAIN(TestThumbnailSource)
#include "tst_thumbnailsource.moc"
