// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "imaging/imageservice.h"
#include "imaging/processedimagecache.h"
#include "page/objects/captionpainter.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "page/objects/picture/photocorners.h"
#include "page/objects/picture/picturedecoration.h"
#include "page/objects/picture/pictureobject.h"
#include "storage/objectrecord.h"

namespace {

// Opaque colours used to fill the fixture images, and compared against in the pixel checks through
// sameColour.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Green = qRgb(0, 128, 0);

// Writes a solid, opaque image of the given size into the shared temporary folder and returns its
// path. A file of the same name is overwritten, so a case that reuses a name such as red.png sees
// the latest colour. The result of save is not checked, so a failed write only shows up in later
// assertions.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QSize &size, QRgb colour,
                   const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, format);
    return path;
}

// Builds a minimal image record whose rect is the area the picture must fit. transparent is set to
// false, so no colour is keyed out unless a case turns it on.
ObjectRecord pictureRecord(const QString &file, const QRect &rect)
{
    ObjectRecord record;
    record.kind = ObjectKind::Image;
    record.rect = rect;
    record.fileName = file;
    record.transparent = false;
    return record;
}

bool sameColour(QRgb a, QRgb b)
{
    // A fully transparent pixel never matches, because the alpha must be 255. Both sides then have
    // their alpha byte forced to 0xFF, so only red, green and blue are compared. For example, an
    // opaque qRgb(255, 0, 0) matches Red, but the same colour with alpha 0 does not.
    return qAlpha(a) == 255 && (a | 0xFF000000u) == (b | 0xFF000000u);
}

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies rows to the slot of the
// same name, and init runs before every case and every row.
class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void decorationMarginAddsFrameShadowAndRotation_data();
    void decorationMarginAddsFrameShadowAndRotation();
    void targetSizeFitsTheTurnedPictureIntoTheArea_data();
    void targetSizeFitsTheTurnedPictureIntoTheArea();

    void twoColourFrameSurroundsTheFittedPicture();
    void shadowFallsRightAndDownByItsOffset();
    void captionsBesideTheImageMoveItAndCaptionsOverItDoNot_data();
    void captionsBesideTheImageMoveItAndCaptionsOverItDoNot();
    void quarterTurnStandsThePictureUpright();
    void blackAndWhiteAndTransparentColour();
    void zeroSizedRectangleSizesItselfToTheImage_data();
    void zeroSizedRectangleSizesItselfToTheImage();
    void missingOrHostileFileShowsTheErrorImage_data();
    void missingOrHostileFileShowsTheErrorImage();
    void errorBitmapOfTheApplicationFolderReplacesTheDrawnOne();
    void photoCornersComeFromTheCornerFileOrTheStandardOnes_data();
    void photoCornersComeFromTheCornerFileOrTheStandardOnes();
    void convertedCopyIsShownWhenItExists();
    void repaintComesFromTheCacheAndDecorationChangesMissIt();
    void printingScaleRedrawsAtTheLargerSize();
    void builderMakesPicturesAndPreparedPicturesAreCached();
    void everyCorpusImageShowsOrGivesTheErrorImage();

private:
    // Creates a picture from the record and renders it at once against m_context, as a page would.
    std::unique_ptr<PictureObject> build(const ObjectRecord &record);

    // m_dir lives as long as the test object, so files written by one case are still on disk in
    // the next. Cases that need a file to be absent remove it first.
    QTemporaryDir m_dir;
    ImageService m_images;
    // The cache budget is 64 MiB; several cases assert on count(), so the cache must start empty.
    ProcessedImageCache m_cache{64LL * 1024 * 1024};
    // Rebuilt in init and passed to every build call. Cases may change fields such as
    // displayQuality or antiAliasedFonts before building.
    PageObjectContext m_context;
};

void TestPicture::init()
{
    QVERIFY(m_dir.isValid());
    // Cleared so that each case's count() assertions start from zero entries.
    m_cache.clear();
    // Resetting to a default context stops settings changed by the previous case from leaking into
    // this one.
    m_context = PageObjectContext{};
    // The zero-sized rectangle rows depend on this 800 x 600 page to clip large images.
    m_context.metrics = PageMetrics{800, 600, 1};
    m_context.images = &m_images;
    m_context.imageCache = &m_cache;
    m_context.displayQuality = 0;
    // The error bitmap and the corner files are placed in this folder, under the temporary
    // directory.
    m_context.applicationFolder = m_dir.filePath(QStringLiteral("app"));
    // Saving into a folder that does not exist would fail, so the folder is created before any
    // case writes into it.
    QDir().mkpath(m_context.applicationFolder);
}

std::unique_ptr<PictureObject> TestPicture::build(const ObjectRecord &record)
{
    auto picture = std::make_unique<PictureObject>(record);
    // Bounds are set before update, because the picture is rendered for the geometry set here;
    // zeroSizedRectangleSizesItselfToTheImage checks that the two sizes agree.
    setBoundsAndLocks(*picture, record.rect, record.vertPos, record.horzPos, m_context.metrics);
    picture->update(m_context);
    return picture;
}

void TestPicture::decorationMarginAddsFrameShadowAndRotation_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("twoColour");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("margin");
    // With no frame and no shadow there is no margin.
    QTest::newRow("nothing") << false << false << false << 0 << 0;
    // The row names give the frame widths: a two-colour frame of 20 + 1 takes 2 × 21 = 42, and a
    // one-colour frame of 20 takes 2 × 20 = 40.
    QTest::newRow("two-colour frame 20 + 1") << true << true << false << 0 << 42;
    QTest::newRow("one-colour frame 20") << true << false << false << 0 << 40;
    QTest::newRow("shadow 4 offset, 5 radius") << false << false << true << 0 << 33;
    // Frame and shadow together add up: 42 + 33 = 75.
    QTest::newRow("frame and shadow") << true << true << true << 0 << 75;
    // p = round(45 / 55 * 100) = 82, R = round(82 * 21 / 100) = 17, plus 3.
    QTest::newRow("frame turned 45") << true << true << false << 45 << 62;
    // A turn of 135 gives the same 62 as a turn of 45.
    QTest::newRow("frame turned 135 counts as 45") << true << true << false << 135 << 62;
    // A turn adds nothing when there is no frame.
    QTest::newRow("turned without frame") << false << false << false << 30 << 0;
    // A quarter turn keeps the 42 of the unturned frame.
    QTest::newRow("frame turned 90") << true << true << false << 90 << 42;
}

void TestPicture::decorationMarginAddsFrameShadowAndRotation()
{
    QFETCH(bool, border);
    QFETCH(bool, twoColour);
    QFETCH(bool, shadow);
    QFETCH(int, angle);
    PictureDecoration decoration;
    decoration.border = border;
    decoration.frame.twoColor = twoColour;
    decoration.shadow = shadow;
    decoration.angle = angle;
    // QTEST compares margin() with the margin column of the current row.
    QTEST(decoration.margin(), "margin");
}

void TestPicture::targetSizeFitsTheTurnedPictureIntoTheArea_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QSize>("target");
    // 100 x 50 in 300 x 300 is scaled by min(300 / 100, 300 / 200) = 3, giving 300 x 150.
    QTest::newRow("enlarged to the width") << QSize(100, 50) << QSize(300, 300) << 0 << false << QSize(300, 150);
    // 400 x 800 is scaled by 300 / 800 = 0.375, giving 150 x 300.
    QTest::newRow("shrunk to the height") << QSize(400, 800) << QSize(300, 300) << 0 << false << QSize(150, 300);
    // The turned box is 212.1 square, so k = 300 / 212.1 = 1.414.
    QTest::newRow("45 degrees") << QSize(200, 100) << QSize(300, 300) << 45 << false << QSize(283, 141);
    // Turned, the picture is 100 x 200 and fits by 1.5. The result is still given in the unturned
    // sides, 300 x 150.
    QTest::newRow("quarter turn swaps the sides") << QSize(200, 100) << QSize(300, 300) << 90 << false
                                                  << QSize(300, 150);
    // The frame takes 42 from the area, leaving 258 x 258. 100 x 50 is scaled by 2.58 to 258 x
    // 129.
    QTest::newRow("frame leaves 258") << QSize(100, 50) << QSize(300, 300) << 0 << true << QSize(258, 129);
    // 40 minus the 42 of the frame leaves no width, and the result is held at 1 x 1 rather than
    // zero.
    QTest::newRow("no room left") << QSize(100, 50) << QSize(40, 300) << 0 << true << QSize(1, 1);
}

void TestPicture::targetSizeFitsTheTurnedPictureIntoTheArea()
{
    QFETCH(QSize, image);
    QFETCH(QSize, area);
    QFETCH(int, angle);
    QFETCH(bool, border);
    PictureDecoration decoration;
    decoration.angle = angle;
    decoration.border = border;
    // pictureTargetSize receives the unturned image size and returns the size to draw it at.
    QTEST(pictureTargetSize(image, area, decoration), "target");
}

void TestPicture::twoColourFrameSurroundsTheFittedPicture()
{
    // 100 x 50 in 100 x 100 less 2 × (5 + 2): 86 x 43, framed 100 x 57, from row 21.
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Red),
                                        QRect(0, 0, 100, 100));
    // options[1] is the flag these frame cases switch on. record.border supplies the two widths, 5
    // and 2, and their colours.
    record.options[1] = true;
    record.border = BorderRecord{true, 5, VclColor::Yellow, 2, VclColor::Blue};
    const auto picture = build(record);
    QVERIFY(picture->imageLoaded());
    const QImage &image = picture->picture();
    // The output keeps the full area size; whatever the framed picture does not cover stays
    // transparent.
    QCOMPARE(image.size(), QSize(100, 100));
    // Row 20, just above the frame, is transparent.
    QCOMPARE(qAlpha(image.pixel(50, 20)), 0);
    // The outer blue band is 2 pixels wide and starts at the frame's corner (0, 21). Yellow starts
    // 2 pixels in.
    QVERIFY(sameColour(image.pixel(0, 21), Blue));
    QVERIFY(sameColour(image.pixel(1, 22), Blue));
    QVERIFY(sameColour(image.pixel(2, 23), Yellow));
    QVERIFY(sameColour(image.pixel(6, 50), Yellow));
    // The picture starts at (7, 28): the frame start of 21 plus the 7-pixel frame.
    QVERIFY(sameColour(image.pixel(7, 28), Red));
    // The last picture pixel is (92, 70): 7 + 86 − 1 across and 28 + 43 − 1 down.
    QVERIFY(sameColour(image.pixel(92, 70), Red));
    // The yellow band follows the picture on the right and bottom, and blue ends at column 99 and
    // row 77.
    QVERIFY(sameColour(image.pixel(93, 71), Yellow));
    QVERIFY(sameColour(image.pixel(99, 77), Blue));
    // Row 78 = 21 + 57 is the first row below the frame.
    QCOMPARE(qAlpha(image.pixel(50, 78)), 0);
}

void TestPicture::shadowFallsRightAndDownByItsOffset()
{
    // Margin 2 × 6: the picture is 88 x 44, the layer 94 x 50 centred at (3, 25).
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Red),
                                        QRect(0, 0, 100, 100));
    record.autostart = true;
    // Radius 0 and offset 6 give a hard-edged copy of the picture, moved 6 right and 6 down.
    record.shadow = ShadowRecord{0, 6, VclColor::Green};
    const QImage image = build(record)->picture();
    // The picture spans (3, 25) to (90, 68): 3 + 88 − 1 and 25 + 44 − 1.
    QVERIFY(sameColour(image.pixel(3, 25), Red));
    QVERIFY(sameColour(image.pixel(90, 68), Red));
    // Column 2, left of the picture, is transparent.
    QCOMPARE(qAlpha(image.pixel(2, 25)), 0);
    // The shadow copy spans columns 9..96 and rows 31..74, so (96, 74) is its last pixel. (93, 70)
    // lies below the picture but inside the shadow.
    QVERIFY(sameColour(image.pixel(96, 74), Green));
    QVERIFY(sameColour(image.pixel(93, 70), Green));
    // Just outside the shadow: column 97, (8, 72) left of its start at 9, and (93, 30) above its
    // start at 31.
    QCOMPARE(qAlpha(image.pixel(97, 74)), 0);
    QCOMPARE(qAlpha(image.pixel(8, 72)), 0);
    QCOMPARE(qAlpha(image.pixel(93, 30)), 0);

    // With a radius the shadow fades out beyond its offset copy.
    record.shadow = ShadowRecord{6, 6, VclColor::Green};
    const QImage soft = build(record)->picture();
    // Counts pixels on row 66 whose alpha is strictly between 0 and 255. Only a blurred edge
    // produces such pixels.
    int partly = 0;
    for (int x = 0; x < soft.width(); ++x) {
        const int alpha = qAlpha(soft.pixel(x, 66));
        partly += alpha > 0 && alpha < 255;
    }
    QVERIFY(partly > 0);
}

void TestPicture::captionsBesideTheImageMoveItAndCaptionsOverItDoNot_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("overImage");
    QTest::newRow("above, beside") << true << false;
    QTest::newRow("above, over") << true << true;
    QTest::newRow("below, beside") << false << false;
    QTest::newRow("below, over") << false << true;
}

void TestPicture::captionsBesideTheImageMoveItAndCaptionsOverItDoNot()
{
    QFETCH(bool, upper);
    QFETCH(bool, overImage);
    // A tall picture fills its area from top to bottom in the middle column.
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("tall.png"), QSize(50, 400), Red),
                                        QRect(0, 0, 200, 200));
    const FontRecord font = makeFontRecord(QStringLiteral("DejaVu Sans"), 12, VclColor::Blue, 0,
                                                VclColor::Gray, 0, false, false, false);
    const QString text = QStringLiteral("Line one//Line two");
    (upper ? record.caption : record.caption2) = text;
    (upper ? record.style : record.style2) = font;
    // options[2] belongs to the upper caption and options[3] to the lower one. When set, the
    // caption is drawn over the image instead of taking room beside it.
    record.options[upper ? 2 : 3] = overImage;
    m_context.antiAliasedFonts = false; // exact text colour
    const QImage image = build(record)->picture();

    CaptionStyle style;
    style.font = font;
    style.antiAliased = false;
    // Measured with the same font, the same width and the same line-splitting as the object uses.
    // captionDrawnText turns the // into a line break, which the check below confirms by a greater
    // height.
    const int height = measureCaptionHeight(style, captionDrawnText(text, font), 200);
    QVERIFY2(height > measureCaptionHeight(style, QStringLiteral("Line one"), 200), "the // makes two lines");

    // Scans column 100 for the first and last red rows, which mark where the picture was moved to.
    int firstRed = -1, lastRed = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (sameColour(image.pixel(100, y), Red)) {
            lastRed = y;
            if (firstRed < 0)
                firstRed = y;
        }
    }
    // The gap of 6 pixels separates a caption box from the picture.
    const int gap = 6;
    // A caption above and beside the image pushes the picture down to height + gap. In every other
    // case the picture starts at row 0.
    QCOMPARE(firstRed, upper && !overImage ? height + gap : 0);
    // A caption below and beside the image ends the picture gap + height above the bottom.
    // Otherwise the picture reaches row 199.
    QCOMPARE(lastRed, !upper && !overImage ? 200 - height - gap - 1 : 199);

    // The caption's blue text lies in its box: over the image 10 pixels in, else at the edge.
    int blueTop = -1, blueBottom = -1;
    // For each row, the scan stops at the first blue pixel. blueTop and blueBottom end up as the
    // first and last rows holding any caption text.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sameColour(image.pixel(x, y), Blue)) {
                blueBottom = y;
                if (blueTop < 0)
                    blueTop = y;
                break;
            }
        }
    }
    QVERIFY(blueTop >= 0);
    if (upper) {
        QVERIFY(blueTop >= (overImage ? 10 : 0));
        QVERIFY(blueBottom < height + (overImage ? 10 : 0));
    } else {
        QVERIFY(blueTop >= 200 - height - (overImage ? 10 : 0));
        QVERIFY(blueBottom < 200);
    }
}

void TestPicture::quarterTurnStandsThePictureUpright()
{
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Red),
                                        QRect(0, 0, 100, 100));
    record.displayAngle = 90;
    const QImage image = build(record)->picture();
    // 100 x 50 turned a quarter stands as 50 x 100. It fills the height in columns 25..74.
    QVERIFY(sameColour(image.pixel(50, 0), Red));
    QVERIFY(sameColour(image.pixel(50, 99), Red));
    QVERIFY(sameColour(image.pixel(25, 50), Red));
    QVERIFY(sameColour(image.pixel(74, 50), Red));
    QCOMPARE(qAlpha(image.pixel(24, 50)), 0);
    QCOMPARE(qAlpha(image.pixel(75, 50)), 0);

    // At 30 degrees, for each display quality from 0 to 2, the centre stays red and the corner
    // outside the turned picture stays transparent.
    record.displayAngle = 30;
    for (int quality = 0; quality <= 2; ++quality) {
        m_context.displayQuality = quality;
        const QImage turned = build(record)->picture();
        QVERIFY(sameColour(turned.pixel(50, 50), Red));
        QCOMPARE(qAlpha(turned.pixel(0, 0)), 0);
    }
}

void TestPicture::blackAndWhiteAndTransparentColour()
{
    // White in the bottom-left corner and in the middle; red elsewhere.
    QImage source(40, 40, QImage::Format_RGB32);
    source.fill(Red);
    source.setPixel(0, 39, qRgb(255, 255, 255));
    QPainter(&source).fillRect(15, 15, 10, 10, Qt::white);
    const QString file = m_dir.filePath(QStringLiteral("spots.png"));
    source.save(file);
    ObjectRecord record = pictureRecord(file, QRect(0, 0, 40, 40));
    // With transparent on, white is keyed out. Both the lone corner pixel and the middle square
    // become see-through, and red stays opaque.
    record.transparent = true;
    QImage image = build(record)->picture();
    QCOMPARE(qAlpha(image.pixel(0, 39)), 0);
    QCOMPARE(qAlpha(image.pixel(20, 20)), 0);
    QVERIFY(sameColour(image.pixel(5, 5), Red));

    record.transparent = false;
    // With transparent off, options[4] turns the image grey. Red becomes its qGray level in all
    // three channels, and white stays opaque white.
    record.options[4] = true;
    image = build(record)->picture();
    QCOMPARE(image.pixel(5, 5), qRgb(qGray(Red), qGray(Red), qGray(Red)));
    QCOMPARE(image.pixel(20, 20), qRgb(255, 255, 255));
}

void TestPicture::zeroSizedRectangleSizesItselfToTheImage_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QRect>("geometry");
    // A zero-sized rect takes the image size at the record's top-left corner.
    QTest::newRow("small picture") << QSize(100, 50) << false << QRect(10, 20, 100, 50);
    // The frame adds 42 to each side: 142 x 92.
    QTest::newRow("small picture with frame") << QSize(100, 50) << true << QRect(10, 20, 142, 92);
    // The page area from (10, 20) is 799 - 20 wide and 600 - 40 high.
    QTest::newRow("large picture") << QSize(1000, 500) << false << QRect(10, 20, 779, 500);
    // The tall image keeps its width of 300, and its height stops at 560.
    QTest::newRow("tall picture") << QSize(300, 900) << false << QRect(10, 20, 300, 560);
}

void TestPicture::zeroSizedRectangleSizesItselfToTheImage()
{
    QFETCH(QSize, image);
    QFETCH(bool, border);
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("auto.png"), image, Red),
                                        QRect(10, 20, 0, 0));
    record.options[1] = border;
    const auto picture = build(record);
    QTEST(picture->geometry(), "geometry");
    // The rendered picture always matches the final geometry.
    QCOMPARE(picture->picture().size(), picture->geometry().size());
}

void TestPicture::missingOrHostileFileShowsTheErrorImage_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content means no file is written at all.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is no picture at all");
    // A bitmap header promising 60000 x 60000 pixels with no pixels behind it.
    QByteArray bmp("BM");
    // le32 appends a 32-bit value as four bytes, lowest byte first.
    const auto le32 = [](quint32 v) {
        return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF) + char((v >> 16) & 0xFF) + char(v >> 24);
    };
    bmp += le32(54) + le32(0) + le32(54) + le32(40) + le32(60000) + le32(60000);
    bmp += QByteArray("\x01\x00\x18\x00", 4) + le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
    QTest::newRow("huge bitmap") << bmp;
}

void TestPicture::missingOrHostileFileShowsTheErrorImage()
{
    QFETCH(QByteArray, content);
    const QString file = m_dir.filePath(QStringLiteral("bad.bmp"));
    // The temporary folder outlives each row, so the file from an earlier row is removed.
    // Otherwise the missing row would find it.
    QFile::remove(file);
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const auto picture = build(pictureRecord(file, QRect(0, 0, 200, 150)));
    QVERIFY(!picture->imageLoaded());
    const QImage &image = picture->picture();
    // The error image fills the whole area, with black corners.
    QCOMPARE(image.size(), QSize(200, 150));
    QVERIFY(sameColour(image.pixel(0, 0), qRgb(0, 0, 0)));
    QVERIFY(sameColour(image.pixel(199, 149), qRgb(0, 0, 0)));
    int red = 0, redAtTheEdge = 0;
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb c = image.pixel(x, y);
            // The thresholds accept reddish, anti-aliased text pixels as well as pure red.
            const bool reddish = qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
            red += reddish;
            // Counts reddish pixels outside rows 50..100.
            redAtTheEdge += reddish && (y < 50 || y > 100);
        }
    }
    QVERIFY2(red > 50, "the red text is there");
    // One line, centred: nothing red far above or below the middle.
    QCOMPARE(redAtTheEdge, 0);
    // The list caption is the file name without its folder.
    QCOMPARE(picture->listCaption(), QStringLiteral("bad.bmp"));
    // A failed load leaves nothing in the cache.
    QCOMPARE(m_cache.count(), 0);
}

void TestPicture::errorBitmapOfTheApplicationFolderReplacesTheDrawnOne()
{
    QImage green(20, 15, QImage::Format_RGB32);
    green.fill(Green);
    // The error bitmap is named error.xdl but stored in BMP format in the application folder.
    QVERIFY(green.save(QDir(m_context.applicationFolder).filePath(QStringLiteral("error.xdl")), "BMP"));
    // gone.jpg is never written, so loading it fails.
    const auto picture = build(pictureRecord(m_dir.filePath(QStringLiteral("gone.jpg")), QRect(0, 0, 200, 150)));
    QVERIFY(!picture->imageLoaded());
    // Green covers both the centre and the corner, so the bitmap is stretched over the whole area.
    QVERIFY(sameColour(picture->picture().pixel(100, 75), Green));
    QVERIFY(sameColour(picture->picture().pixel(0, 0), Green));
}

void TestPicture::photoCornersComeFromTheCornerFileOrTheStandardOnes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QSize>("cornerSize");
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("topRight");
    // Only the name part of this Windows-style path matches anything: the case saves Blue.bmp in
    // the application folder, and blue corners appear.
    QTest::newRow("corner file") << QStringLiteral("C:\\Corners\\Blue.bmp") << QSize(30, 30) << Blue << Blue;
    // The corner file here is 30 wide and 31 high. No blue corner is drawn, so (10, 10) shows the
    // red picture.
    QTest::newRow("not square") << QStringLiteral("Blue") << QSize(30, 31) << Red << Red;
    // With no style, the standard corners are drawn in grey 24.
    QTest::newRow("standard") << QString() << QSize() << qRgb(24, 24, 24) << qRgb(24, 24, 24);
}

void TestPicture::photoCornersComeFromTheCornerFileOrTheStandardOnes()
{
    QFETCH(QString, style);
    QFETCH(QSize, cornerSize);
    // The standard row writes no corner file.
    if (cornerSize.isValid()) {
        // White is see-through (the top-left pixel); the pocket is blue.
        QImage corner(cornerSize, QImage::Format_RGB32);
        corner.fill(Qt::white);
        // The blue pocket covers 5..29 in both directions. A 5-pixel white border stays on the top
        // and left.
        QPainter(&corner).fillRect(5, 5, 25, 25, QColor(Blue));
        QVERIFY(corner.save(QDir(m_context.applicationFolder).filePath(QStringLiteral("Blue.bmp")), "BMP"));
    }
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 100), Red),
                                        QRect(0, 0, 100, 100));
    // options[0] turns the photo corners on in this case.
    record.options[0] = true;
    record.relatedFileName = style;
    const QImage image = build(record)->picture();
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, topRight);
    // (10, 10) lies inside the top-left corner and (89, 10) inside the top-right one.
    QVERIFY(sameColour(image.pixel(10, 10), topLeft));
    QVERIFY(sameColour(image.pixel(89, 10), topRight));
    QVERIFY(sameColour(image.pixel(50, 50), Red));
    // At (1, 1), the white of a corner file is see-through and shows red, while the standard
    // corners cover it in grey.
    QVERIFY(sameColour(image.pixel(1, 1), cornerSize.isValid() ? Red : qRgb(24, 24, 24)));
    if (cornerSize == QSize(30, 31)) {
        QString error;
        // Loading the non-square file directly fails and reports the message below.
        QVERIFY(!PhotoCorners::fromFile(QDir(m_context.applicationFolder).filePath(QStringLiteral("Blue.bmp")), &error));
        QCOMPARE(error, QStringLiteral("Error: The Width and Height of corner files needs to be identical"));
    }
}

void TestPicture::convertedCopyIsShownWhenItExists()
{
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("original.png"), QSize(50, 50), Red),
                                        QRect(0, 0, 50, 50));
    // The converted name differs in letter case from converted.png, which is written later in the
    // same folder as the original.
    record.convFileName = QStringLiteral("C:\\Album\\CONVERTED.PNG");
    // While no converted copy exists, the original is shown.
    QCOMPARE(build(record)->picture().pixel(25, 25), Red);
    // The converted copy now exists beside the original, so a fresh build shows blue.
    writeImage(m_dir, QStringLiteral("converted.png"), QSize(50, 50), Blue);
    const auto picture = build(record);
    QCOMPARE(picture->picture().pixel(25, 25), Blue);
    // The list caption still names the original file.
    QCOMPARE(picture->listCaption(), QStringLiteral("original.png"));
}

void TestPicture::repaintComesFromTheCacheAndDecorationChangesMissIt()
{
    const QString file = writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Red);
    ObjectRecord record = pictureRecord(file, QRect(0, 0, 100, 100));
    const auto first = build(record);
    // The first render adds one cache entry.
    QCOMPARE(m_cache.count(), 1);
    const auto again = build(record);
    QCOMPARE(m_cache.count(), 1);
    // Both objects share the same pixel buffer, so the second build took its image from the cache
    // instead of rendering again.
    QVERIFY(again->picture().constBits() == first->picture().constBits());
    // Switching the frame on changes the cached result, so a new entry is added.
    record.options[1] = true;
    build(record);
    QCOMPARE(m_cache.count(), 2);
    // A caption also changes the cached result and adds a third entry.
    record.caption = QStringLiteral("Beach");
    build(record);
    QCOMPARE(m_cache.count(), 3);
    // A changed file is loaded again.
    QTest::qWait(1100);
    // Same name and size, new colour: only the file on disk differs.
    writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Blue);
    // A fresh record drops the frame and caption, so only the file's contents differ from the
    // first build.
    record = pictureRecord(file, QRect(0, 0, 100, 100));
    QVERIFY(sameColour(build(record)->picture().pixel(50, 50), Blue));

    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Painted at the object's own 100 x 100 size.
    first->paint(painter, QRect(0, 0, 100, 100));
    QCOMPARE(page.pixel(50, 50), Red);
    // Row 10 lies above the 50-high picture centred at rows 25..74, so the white page shows
    // through.
    QCOMPARE(page.pixel(50, 10), qRgb(255, 255, 255));
}

void TestPicture::printingScaleRedrawsAtTheLargerSize()
{
    ObjectRecord record = pictureRecord(writeImage(m_dir, QStringLiteral("red.png"), QSize(100, 50), Red),
                                        QRect(0, 0, 100, 100));
    record.options[1] = true;
    record.border = BorderRecord{true, 5, VclColor::Yellow, 2, VclColor::Blue};
    const auto picture = build(record);
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    picture->paint(painter, QRect(0, 0, 200, 200));
    // Painting must be finished before the page pixels are read.
    painter.end();
    // Twice the size: the frame is 10 + 4 wide, the picture 172 x 86, framed 200 x 114 from row 43.
    QCOMPARE(page.pixel(100, 42), qRgb(255, 255, 255));
    // Blue fills columns 0..3, yellow 4..13, and the picture starts at 14.
    QCOMPARE(page.pixel(3, 100), Blue);
    QCOMPARE(page.pixel(4, 100), Yellow);
    QCOMPARE(page.pixel(13, 100), Yellow);
    QCOMPARE(page.pixel(14, 100), Red);
}

void TestPicture::builderMakesPicturesAndPreparedPicturesAreCached()
{
    QList<ObjectRecord> records;
    for (int i = 0; i < 4; ++i) {
        const QString file = writeImage(m_dir, QStringLiteral("p%1.png").arg(i), QSize(80, 60), Red);
        records << pictureRecord(file, QRect(10 + 100 * i, 10, 90, 90));
    }
    // preparePictures renders every record into the cache ahead of building.
    PictureObject::preparePictures(records, m_context);
    QCOMPARE(m_cache.count(), 4);
    PageObjectList list;
    buildPageObjects(list, records, m_context);
    // The builder finds all four renders in the cache, so the count stays at 4.
    QCOMPARE(m_cache.count(), 4);
    // One page object is made per record.
    QCOMPARE(list.count(), 4);
}

void TestPicture::everyCorpusImageShowsOrGivesTheErrorImage()
{
    // MAVO_CORPUS_DIR is a build-time macro. Without an images folder the case is skipped.
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR));
    if (!corpus.exists(QStringLiteral("images")))
        QSKIP("the image corpus is not here");
    QStringList files;
    // Collects files from three subfolders, recursively.
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("raw"), QStringLiteral("photos")}) {
        QDirIterator it(corpus.filePath(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    QVERIFY(!files.isEmpty());
    int shown = 0;
    for (const QString &file : std::as_const(files)) {
        ObjectRecord record = pictureRecord(file, QRect(0, 0, 160, 120));
        // The frame is switched on so that it is drawn for every corpus file.
        record.options[1] = true;
        const auto picture = build(record);
        // A loaded image and an error image must both come out at the area size.
        QCOMPARE(picture->picture().size(), QSize(160, 120));
        shown += picture->imageLoaded();
        if (!picture->imageLoaded())
            qInfo("error image: %s", qPrintable(file));
    }
    // More than half the files must load: for example, 10 files need at least 6.
    QVERIFY(shown > files.size() / 2);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
