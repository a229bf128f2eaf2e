// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "page/backgroundloader.h"
#include "page/backgroundpainter.h"
#include "page/gradientbands.h"
#include "storage/filereference.h"

namespace {

// The band table taken literally: every shape filled in full, in order, with QPainter.
QImage paintBandsOneByOne(int style, QRgb first, QRgb second, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // The base colour is laid down first because the shapes need not cover the whole image: styles
    // 6 to 9 start from the first colour and all others from the second. Any pixel no band reaches
    // keeps this colour.
    image.fill(style >= 6 && style <= 9 ? first : second);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Shapes are painted in the order gradientShapes returns them, so a later band overwrites an
    // earlier one wherever they overlap. The fast renderer must reproduce this last-wins result.
    for (const GradientShape &s : gradientShapes(style, first, second, size)) {
        if (!s.ellipse) {
            p.fillRect(s.coverage(), QColor(s.colour));
            continue;
        }
        const QRect box = s.coverage();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // The span is half-open: pixels from up to to - 1 are filled, so a span with from >=
            // to leaves the row untouched.
            const auto [from, to] = s.ellipseSpan(y);
            if (from < to)
                p.fillRect(QRect(from, y, to - from, 1), QColor(s.colour));
        }
    }
    return image;
}

// Reads only the red channel, which stands for the grey level only because the callers render
// black-to-white gradients whose channels stay equal.
int grey(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return qRed(c);
}

// Builds a fill with a null texture, so rendering uses the gradient style and colours alone.
BackgroundFill gradient(int style, QRgb first, QRgb second)
{
    return BackgroundFill{style, QColor(first), QColor(second), QImage()};
}

} // namespace

class TestPageBackground : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mulDivRoundsHalvesAwayFromZero_data();
    void mulDivRoundsHalvesAwayFromZero();
    void bandColoursRunFromFirstToSecondColour();
    void shapesWithoutOutlineLeaveOutLastColumnAndRow();
    void gradientPixelsFollowTheBandTable_data();
    void gradientPixelsFollowTheBandTable();
    void renderingMatchesPaintingEveryBandInOrder_data();
    void renderingMatchesPaintingEveryBandInOrder();
    void solidStyleIgnoresTheSecondColour();
    void cornerGradientsPutTheFirstColourInTheirCorner_data();
    void cornerGradientsPutTheFirstColourInTheirCorner();
    void twoSidedGradientsAreMirrorImages();
    void textureIsTiledFromTheTopLeft();
    void loadingPicksDefaultsTexturesAndFallbacks();
    void undecodableTextureFallsBackToPageDefault();
    void painterCachesUntilFillOrSizeChanges();
};

void TestPageBackground::mulDivRoundsHalvesAwayFromZero_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    // 1 x 127 / 254 is exactly 0.5, which must round to 1. The negative row must round to -1 by
    // symmetry, not towards positive infinity.
    QTest::newRow("half up") << 1 << 127 << 254 << 1;
    QTest::newRow("half down negative") << -1 << 127 << 254 << -1;
    QTest::newRow("below half") << 1 << 126 << 254 << 0;
    QTest::newRow("exact") << 254 << 200 << 254 << 200;
    // 3 x 5 / -2 = -7.5 rounds away from zero to -8, so the divisor's sign counts in the rounding
    // too.
    QTest::newRow("negative divisor") << 3 << 5 << -2 << -8;
    // A zero divisor yields -1 rather than trapping.
    QTest::newRow("zero divisor") << 3 << 5 << 0 << -1;
    // The product 10^10 does not fit in a 32-bit int, so the result 100000 comes out only if the
    // multiplication is done in a wider type before dividing.
    QTest::newRow("large product") << 100000 << 100000 << 100000 << 100000;
}

void TestPageBackground::mulDivRoundsHalvesAwayFromZero()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(mulDiv(a, b, c), expected);
}

void TestPageBackground::bandColoursRunFromFirstToSecondColour()
{
    const QRgb s = qRgb(255, 0, 10), e = qRgb(0, 255, 10);
    // Band 0 gives exactly the first colour and band 254 exactly the second, so 254 is the last
    // band index.
    QCOMPARE(gradientBandColour(s, e, 0), s);
    QCOMPARE(gradientBandColour(s, e, 254), e);
    // 127 x 255 / 254 = 127.5 rounds away from zero.
    QCOMPARE(gradientBandColour(s, e, 127), qRgb(127, 128, 10));
    // At band 1 the green step is 255 / 254 = 1.004, giving 1, and red falls by the same step to
    // 254. Blue is 10 at both ends and never moves.
    QCOMPARE(gradientBandColour(s, e, 1), qRgb(254, 1, 10));
}

void TestPageBackground::shapesWithoutOutlineLeaveOutLastColumnAndRow()
{
    // Corners (0,0) and (10,10) span 10 pixels each way, but coverage drops the far column and
    // row, giving 9 x 9.
    QCOMPARE((GradientShape{0, 0, 10, 10}).coverage(), QRect(0, 0, 9, 9));
    // Width 4 - (-1) = 5 and height 5 - 3 = 2, each less one pixel, give 4 x 1. Negative
    // coordinates are kept as they are.
    QCOMPARE((GradientShape{-1, 3, 4, 5}).coverage(), QRect(-1, 3, 4, 1));
    // Corners in either order cover the same pixels.
    QCOMPARE((GradientShape{4, 5, -1, 3}).coverage(), QRect(-1, 3, 4, 1));
    // A shape one pixel wide covers nothing once its last column is dropped.
    QVERIFY((GradientShape{2, 2, 3, 9}).coverage().isEmpty());
}

void TestPageBackground::gradientPixelsFollowTheBandTable_data()
{
    // Black to white, so a pixel's grey level is MulDiv(band, 255, 254) of the band that covers it
    // last. The bands were worked out by hand from the table (W' = W + 1, rounding halves to even).
    QTest::addColumn<int>("style");
    // Each row renders one style at one size and checks a single pixel's grey level against the
    // band worked out for it.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("expected");
    QTest::newRow("vertical 9x9 top row: band 38") << 1 << QSize(9, 9) << QPoint(4, 0) << 38;
    // Band 140 gives 140 x 255 / 254 = 140.55, which rounds to 141. This is why the expected value
    // differs from the band in the row name.
    QTest::newRow("vertical 9x9 middle row: band 140") << 1 << QSize(9, 9) << QPoint(0, 4) << 141;
    QTest::newRow("vertical 9x9 bottom row: band 243") << 1 << QSize(9, 9) << QPoint(8, 8) << 244;
    QTest::newRow("horizontal 20x10 left column: band 18") << 2 << QSize(20, 10) << QPoint(0, 5) << 18;
    QTest::newRow("horizontal 20x10 right column: band 249") << 2 << QSize(20, 10) << QPoint(19, 9) << 250;
    // Band 230 maps to 230.9, so 231, while band 76 maps to 76.3, so 76, and band 25 to 25.1, so
    // 25.
    QTest::newRow("box 9x9 centre: band 230") << 3 << QSize(9, 9) << QPoint(4, 4) << 231;
    QTest::newRow("box 9x9 top left: band 76") << 3 << QSize(9, 9) << QPoint(0, 0) << 76;
    QTest::newRow("box 9x9 bottom right: band 25") << 3 << QSize(9, 9) << QPoint(8, 8) << 25;
    QTest::newRow("top and bottom 9x9 top row: band 76") << 4 << QSize(9, 9) << QPoint(3, 0) << 76;
    QTest::newRow("top and bottom 9x9 bottom row: band 76") << 4 << QSize(9, 9) << QPoint(3, 8) << 76;
    // Top-and-bottom bands leave the middle row bare, so it keeps the base colour, the second
    // colour (white).
    QTest::newRow("top and bottom 9x9 centre row uncovered: end colour") << 4 << QSize(9, 9) << QPoint(3, 4) << 255;
    QTest::newRow("left and right 9x9 left column: band 76") << 5 << QSize(9, 9) << QPoint(0, 3) << 76;
    QTest::newRow("left and right 9x9 right column: band 76") << 5 << QSize(9, 9) << QPoint(8, 3) << 76;
    // Corner styles run from the second colour (white) to the first (black).
    QTest::newRow("top left 9x9 corner: band 243") << 6 << QSize(9, 9) << QPoint(0, 0) << 11;
    QTest::newRow("top left 9x9 far corner: band 38") << 6 << QSize(9, 9) << QPoint(8, 8) << 217;
    QTest::newRow("elliptical 9x9 centre: band 230") << 10 << QSize(9, 9) << QPoint(4, 4) << 231;
    QTest::newRow("elliptical 9x9 top left: band 25") << 10 << QSize(9, 9) << QPoint(0, 0) << 25;
    // No ellipse reaches this corner, and the elliptical style starts from the second colour, yet
    // black is expected. The corner is therefore covered by something other than an ellipse band.
    QTest::newRow("elliptical 9x9 bottom right: outside every ellipse") << 10 << QSize(9, 9) << QPoint(8, 8) << 0;
}

void TestPageBackground::gradientPixelsFollowTheBandTable()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(int, expected);
    // Also checks that the output image has exactly the requested size.
    const QImage image = renderBackground(gradient(style, qRgb(0, 0, 0), qRgb(255, 255, 255)), size);
    QCOMPARE(image.size(), size);
    QCOMPARE(grey(image, pixel.x(), pixel.y()), expected);
}

void TestPageBackground::renderingMatchesPaintingEveryBandInOrder_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    // The sizes include 1x1, 2x3 and odd or non-power-of-two dimensions, where rounding and the
    // dropped last row and column matter most.
    const QList<QSize> sizes = {QSize(1, 1), QSize(2, 3), QSize(9, 9), QSize(20, 10), QSize(257, 130),
                                QSize(301, 512)};
    // Covers every gradient style from 1 to 10. Style 0 is solid and has its own test.
    for (int style = 1; style <= 10; ++style) {
        for (const QSize &s : sizes)
            QTest::addRow("style %d at %dx%d", style, s.width(), s.height()) << style << s;
    }
}

void TestPageBackground::renderingMatchesPaintingEveryBandInOrder()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    // The channels run in different directions (red falls while green and blue rise), so each
    // channel's rounding is checked on its own.
    const QRgb first = qRgb(200, 30, 90), second = qRgb(10, 240, 160);
    const QImage fast = renderBackground(gradient(style, first, second), size);
    const QImage reference = paintBandsOneByOne(style, first, second, size);
    // The whole image must match pixel for pixel, so any band the fast path skips, reorders or
    // rounds differently fails here.
    QCOMPARE(fast, reference);
}

void TestPageBackground::solidStyleIgnoresTheSecondColour()
{
    // Style 0 fills every pixel with the first colour, navy, even though the second colour is red.
    const QImage image = renderBackground(gradient(0, qRgb(0, 0, 128), qRgb(255, 0, 0)), QSize(20, 10));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            QCOMPARE(image.pixel(x, y), qRgb(0, 0, 128));
    }
    PageBackgroundPainter painter;
    painter.setGradient(0, QColor(1, 2, 3), QColor(200, 200, 200));
    // setGradient with style 0 stores the first colour as the end colour as well, discarding the
    // second.
    QCOMPARE(painter.fill().end, QColor(1, 2, 3));
}

void TestPageBackground::cornerGradientsPutTheFirstColourInTheirCorner_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("opposite");
    // 599 is the last pixel index of the 600 x 600 image used below.
    const int m = 599;
    QTest::newRow("top left") << 6 << QPoint(0, 0) << QPoint(m, m);
    QTest::newRow("top right") << 7 << QPoint(m, 0) << QPoint(0, m);
    QTest::newRow("bottom left") << 8 << QPoint(0, m) << QPoint(m, 0);
    QTest::newRow("bottom right") << 9 << QPoint(m, m) << QPoint(0, 0);
}

void TestPageBackground::cornerGradientsPutTheFirstColourInTheirCorner()
{
    QFETCH(int, style);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, opposite);
    // The corner pixel must be exactly the first colour and the opposite corner exactly the
    // second, with no rounding residue at either end.
    const QImage image = renderBackground(gradient(style, qRgb(0, 0, 0), qRgb(255, 255, 255)), QSize(600, 600));
    QCOMPARE(grey(image, corner.x(), corner.y()), 0);
    QCOMPARE(grey(image, opposite.x(), opposite.y()), 255);
}

void TestPageBackground::twoSidedGradientsAreMirrorImages()
{
    // The odd height of 601 gives the top-and-bottom gradient a single centre row, and the image
    // must still be symmetric about it.
    const QImage tb = renderBackground(gradient(4, qRgb(0, 0, 0), qRgb(255, 255, 255)), QSize(40, 601));
    // QImage::mirrored(false, true) flips vertically. The left-right case below flips
    // horizontally.
    QCOMPARE(tb.mirrored(false, true), tb);
    const QImage lr = renderBackground(gradient(5, qRgb(0, 0, 0), qRgb(255, 255, 255)), QSize(800, 30));
    QCOMPARE(lr.mirrored(true, false), lr);
    const QImage tl = renderBackground(gradient(6, qRgb(0, 0, 0), qRgb(255, 255, 255)), QSize(300, 200));
    const QImage tr = renderBackground(gradient(7, qRgb(0, 0, 0), qRgb(255, 255, 255)), QSize(300, 200));
    // Flipping the top-left gradient horizontally must give exactly the top-right one.
    QCOMPARE(tl.mirrored(true, false), tr);
}

void TestPageBackground::textureIsTiledFromTheTopLeft()
{
    // The tile is 3 x 2 with a different colour at each position, so any offset in the tiling
    // shows up.
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(x * 100, y * 100, 7));
    }
    // The texture overrides the solid red style. At 7 x 5 the tile repeats with partial copies at
    // the right and bottom.
    const QImage image = renderBackground(BackgroundFill{0, Qt::red, Qt::red, tile}, QSize(7, 5));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            QCOMPARE(image.pixel(x, y), tile.pixel(x % 3, y % 2));
    }
}

void TestPageBackground::loadingPicksDefaultsTexturesAndFallbacks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(qRgb(1, 2, 3));
    QVERIFY(tile.save(dir.filePath(QStringLiteral("Paper.png"))));
    // Texture paths in records are resolved against this folder.
    const FileResolver resolver(dir.path());

    // Maroon, Navy and Yellow compare below as (128,0,0), (0,0,128) and (255,255,0).
    AlbumBackgroundDefaults defaults;
    defaults.cover = PageBackground{0, VclColor::Maroon, VclColor::White, QString()};
    defaults.page = PageBackground{2, VclColor::Navy, VclColor::Yellow, QString()};
    PageBackgroundPainter painter;

    PageBackground record;
    // A default-constructed record with the cover flag set takes the cover default: solid maroon.
    QCOMPARE(loadPageBackground(record, true, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Gradient);
    QCOMPARE(painter.fill().start, QColor(128, 0, 0));
    QCOMPARE(painter.fill().style, 0);

    record.style = int(PageBackground::Style::NotSet);
    // A record marked NotSet on a non-cover page takes the page default, style 2 in navy.
    QCOMPARE(loadPageBackground(record, false, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Gradient);
    QCOMPARE(painter.fill().style, 2);
    QCOMPARE(painter.fill().start, QColor(0, 0, 128));

    // Stored on the author's machine under another folder and letter case.
    record = PageBackground{20, VclColor::White, VclColor::White, QStringLiteral("C:\\Album\\PAPER.PNG")};
    QCOMPARE(loadPageBackground(record, false, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Texture);
    QVERIFY(painter.fill().hasTexture());
    // The 2 x 2 tile tiles a 3 x 3 image, so pixel (2,2) wraps to tile pixel (0,0), the saved
    // colour.
    QCOMPARE(painter.image(QSize(3, 3)).pixel(2, 2), qRgb(1, 2, 3));

    // A gradient clears the texture.
    record = PageBackground{1, VclColor::Red, VclColor::Lime, QString()};
    QCOMPARE(loadPageBackground(record, false, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Gradient);
    QVERIFY(!painter.fill().hasTexture());

    record = PageBackground{20, VclColor::White, VclColor::White, QStringLiteral("missing.png")};
    // A missing texture file yields Fallback with the page default's navy and yellow, but style 1
    // rather than the default's style 2.
    QCOMPARE(loadPageBackground(record, false, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Fallback);
    QCOMPARE(painter.fill().style, 1);
    QCOMPARE(painter.fill().start, QColor(0, 0, 128));
    QCOMPARE(painter.fill().end, QColor(255, 255, 0));

    // Style 11 falls back to the page default's navy even though the cover flag is set and the
    // cover default is maroon.
    record = PageBackground{11, VclColor::Red, VclColor::Red, QString()};
    QCOMPARE(loadPageBackground(record, true, defaults, resolver, loadImageFile, painter), BackgroundOutcome::Fallback);
    QCOMPARE(painter.fill().start, QColor(0, 0, 128));
}

void TestPageBackground::undecodableTextureFallsBackToPageDefault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file has an image suffix but text content, so it resolves yet fails to decode.
    QFile bad(dir.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    AlbumBackgroundDefaults defaults;
    defaults.page = PageBackground{0, VclColor::Teal, VclColor::Teal, QString()};
    PageBackgroundPainter painter;
    QImage previous(2, 2, QImage::Format_RGB32);
    previous.fill(Qt::red);
    // A texture set beforehand shows whether a failed load leaves the old texture in place.
    painter.setTexture(previous);

    const PageBackground record{20, VclColor::White, VclColor::White, QStringLiteral("broken.jpg")};
    QCOMPARE(loadPageBackground(record, false, defaults, FileResolver(dir.path()), loadImageFile, painter),
             BackgroundOutcome::Fallback);
    // The earlier red texture is gone after the fallback, not kept.
    QVERIFY(!painter.fill().hasTexture());
    // The image is solid teal from the page default's style 0, so neither the red texture nor the
    // record's white shows through.
    QCOMPARE(painter.image(QSize(4, 4)).pixel(1, 1), QColor(0, 128, 128).rgb());
}

void TestPageBackground::painterCachesUntilFillOrSizeChanges()
{
    PageBackgroundPainter painter;
    painter.setGradient(1, Qt::black, Qt::white);
    const QImage a = painter.image(QSize(50, 40));
    // The same fill and size return the cached image; an equal cacheKey means it was not rendered
    // again.
    QCOMPARE(painter.image(QSize(50, 40)).cacheKey(), a.cacheKey());
    // One more pixel of width forces a new render.
    QVERIFY(painter.image(QSize(51, 40)).cacheKey() != a.cacheKey());
    painter.setGradient(1, Qt::black, Qt::red);
    // A new gradient must invalidate the cache even at the cached size. Style 1 rows are uniform,
    // so two pixels of the bottom row must match.
    QCOMPARE(painter.image(QSize(51, 40)).pixel(0, 39), painter.image(QSize(51, 40)).pixel(1, 39));
    // The bottom row lies near the second colour, red, so red is high and blue stays 0 on the way
    // from black.
    QVERIFY(qRed(painter.image(QSize(51, 40)).pixel(0, 39)) > 200);
    QCOMPARE(qBlue(painter.image(QSize(51, 40)).pixel(0, 39)), 0);
}

// QTEST_MAIN builds a main that runs every private slot of the class as a test.
QTEST_MAIN(TestPageBackground)
#include "tst_pagebackground.moc"
