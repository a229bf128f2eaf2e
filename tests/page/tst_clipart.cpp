// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "gifencoder.h"
#include "page/objects/clipart/clipartanimation.h"
#include "page/objects/clipart/clipartlayout.h"
#include "page/objects/clipart/clipartobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectcontext.h"
#include "page/objects/pageobjectlist.h"
#include "wmfwriter.h"

#include "../support/pageimage.h"

// Registers the struct as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(ClipArtLayoutInput)

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);

// Page metrics with only the total width, height and left strip width set; every other field keeps
// its default.
PageMetrics page(int totalWidth = 200, int height = 100, int strip = 0)
{
    PageMetrics m;
    m.totalWidth = totalWidth;
    m.height = height;
    m.leftBorderWidth = strip;
    return m;
}

// The display method is carried by two flags: 0 sets neither, 1 sets autostart, 2 sets autostart
// and options[0]. The layout rows show 0 stretching, 1 fitting and 2 drawing at natural size.
ObjectRecord clipArt(const QString &file, const QRect &rect, int method, bool transparent)
{
    ObjectRecord r;
    r.kind = ObjectKind::ClipArt;
    r.rect = rect;
    r.fileName = file;
    r.transparent = transparent;
    r.autostart = method >= 1;
    r.options[0] = method >= 2;
    return r;
}

// hLock and vLock use the codes from the rows below: 2 centres, 3 ends at the right or bottom
// edge, and 4 spans the full width or height.
ClipArtLayoutInput layout(const QRect &box, const QSize &picture, int method, int hLock = 0, int vLock = 0)
{
    ClipArtLayoutInput in;
    in.box = box;
    in.picture = picture;
    in.method = ClipArtDisplayMethod(method);
    in.horizontalLock = hLock;
    in.verticalLock = vLock;
    in.page = ClipArtPage{926, 700, 74, 0};
    return in;
}

// The clip art drawn over a transparent canvas of the page's size.
QImage render(const PageObject &object, const QSize &canvas = QSize(200, 100))
{
    // pageImage draws the object over a transparent canvas, so any pixel the clip art does not
    // cover keeps alpha 0.
    return pageImage(object, canvas, Qt::transparent);
}

// Red left half, blue right half.
QImage halves(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Red);
    // The blue half starts at width / 2 and runs for the rest of the width, so an odd width still
    // gets fully covered.
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Blue);
    return image;
}

bool isDark(QRgb c)
{
    // Transparent canvas pixels have gray 0, so the alpha test keeps them from counting as dark.
    return qAlpha(c) > 0 && qGray(c) < 100;
}

// Rows of @p image holding a dark pixel: the first and the last, -1 for none.
QPair<int, int> darkRows(const QImage &image, const QRect &area)
{
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isDark(image.pixel(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                // Only the row matters, so the scan moves to the next row after the first dark
                // pixel.
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

// Tests clip art layout arithmetic and the built clip art objects: placement, drawing, quality,
// captions, metafiles, animated GIFs and error pictures.
class TestClipArt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void layoutSizesByDisplayMethodAndPage_data();
    void layoutSizesByDisplayMethodAndPage();
    void captionBoxIsInsetByTheMargins_data();
    void captionBoxIsInsetByTheMargins();
    void marginsOutOfRangeAreRefused();
    void metafilesAndTransparentPicturesDecodeOnceAtFullSize();

    void displayMethodsPlaceAndDrawThePicture_data();
    void displayMethodsPlaceAndDrawThePicture();
    void lockedClipArtPlacesItselfAfterSizing();
    void transparentPictureLosesItsBottomLeftColour();
    void opaquePictureIsDrawnOnWhite();
    void lowQualityStretchesByNearestPixels_data();
    void lowQualityStretchesByNearestPixels();
    void captionStartsAtTheVerticalMarginOrIsCentred();
    void metafileIsDrawnByOurRenderer();
    void animatedGifAdvancesFramesWithTheirDelays();
    void gifDelaysAreReadFromTheFileAndSurviveDamage();
    void unreadablePictureShowsTheErrorPictureOnlyWhenDecodedAtOnce_data();
    void unreadablePictureShowsTheErrorPictureOnlyWhenDecodedAtOnce();
    void clipArtIsListedByItsFileName();
    void corpusMetafilesDrawOrFailCleanly();

private:
    // Both helpers return the path of the file in the shared folder, or an empty string when
    // writing fails; save picks the format from the suffix.
    QString write(const QString &name, const QByteArray &data);
    QString save(const QString &name, const QImage &image);

    // One folder for the whole run, so tests that save halves.png overwrite each other's file.
    QTemporaryDir m_dir;
};

void TestClipArt::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestClipArt::write(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return path;
}

QString TestClipArt::save(const QString &name, const QImage &image)
{
    const QString path = m_dir.filePath(name);
    return image.save(path) ? path : QString();
}

void TestClipArt::layoutSizesByDisplayMethodAndPage_data()
{
    QTest::addColumn<ClipArtLayoutInput>("input");
    // Fit traces: 400 x 200 in a 100 x 100 box becomes 100 x 50 at y = 100 + (100 - 50) / 2 = 125.
    // 100 x 400 becomes 25 x 100 at x = 100 + 75 / 2 = 137.
    QTest::addColumn<QRect>("expected");
    // The page: 926 editable pixels right of a 74-pixel strip, 700 high.
    QTest::newRow("fit: wide picture is centred vertically in its box")
        << layout(QRect(100, 100, 100, 100), QSize(400, 200), 1) << QRect(100, 125, 100, 50);
    QTest::newRow("stretch keeps the box") << layout(QRect(100, 100, 100, 100), QSize(400, 200), 0)
                                           << QRect(100, 100, 100, 100);
    QTest::newRow("fit: tall picture is centred horizontally")
        << layout(QRect(100, 100, 100, 100), QSize(100, 400), 1) << QRect(137, 100, 25, 100);
    // 2000 x 1000 on an 800 x 600 page shrinks to 800 x 400. It is centred vertically on the box,
    // at 200 + (100 - 400) / 2 = 50, and its x of 300 would reach past the page's right edge at
    // 874, so it moves to the strip edge, 74.
    ClipArtLayoutInput smallPage = layout(QRect(300, 200, 100, 100), QSize(2000, 1000), 2);
    smallPage.page = ClipArtPage{800, 600, 74, 0};
    QTest::newRow("natural size is cut to an 800 x 600 page and kept inside it") << smallPage
                                                                                << QRect(74, 50, 800, 400);
    // At natural size only the vertical is centred: y = 200 + (100 - 30) / 2 = 235, while x stays
    // at the box's 300.
    QTest::newRow("natural size of a small picture")
        << layout(QRect(300, 200, 100, 100), QSize(60, 30), 2) << QRect(300, 235, 60, 30);
    // The page's right edge is 74 + 926 = 1000, so a 100-wide picture starts at 900; the bottom
    // lock likewise gives 700 - 50 = 650.
    QTest::newRow("right lock ends at the page's right edge")
        << layout(QRect(100, 100, 100, 100), QSize(400, 200), 1, 3, 0) << QRect(900, 125, 100, 50);
    QTest::newRow("bottom lock ends at the page's bottom edge")
        << layout(QRect(100, 100, 100, 100), QSize(400, 200), 1, 0, 3) << QRect(100, 650, 100, 50);
    // Centred: x = 74 + (926 - 100) / 2 = 487 and y = (700 - 50) / 2 = 325.
    QTest::newRow("centre locks centre the sized picture")
        << layout(QRect(100, 100, 100, 100), QSize(400, 200), 1, 2, 2) << QRect(487, 325, 100, 50);
    // 100 x 400 fitted to a height of 700 is 175 wide, centred across the editable width: 74 +
    // (926 - 175) / 2 = 449.
    QTest::newRow("full-width lock fits a tall picture into the page height")
        << layout(QRect(74, 0, 926, 300), QSize(100, 400), 1, 4, 0) << QRect(449, 0, 175, 700);
    // 400 x 100 fitted to a width of 926 is 231.5 high, rounded to 232, and centred: (700 - 232) /
    // 2 = 234.
    QTest::newRow("full-height lock fits a wide picture into the page width")
        << layout(QRect(100, 0, 100, 700), QSize(400, 100), 1, 0, 4) << QRect(74, 234, 926, 232);
    QTest::newRow("a box hanging over the left edge is moved onto the page")
        << layout(QRect(20, 100, 100, 100), QSize(100, 100), 1) << QRect(74, 100, 100, 100);
    // An empty picture size means nothing was loaded, and the box is returned unchanged.
    QTest::newRow("nothing loaded keeps the box") << layout(QRect(100, 100, 100, 100), QSize(), 1)
                                                  << QRect(100, 100, 100, 100);
}

void TestClipArt::layoutSizesByDisplayMethodAndPage()
{
    QFETCH(ClipArtLayoutInput, input);
    QFETCH(QRect, expected);
    QCOMPARE(clipArtLayoutRect(input), expected);
}

void TestClipArt::captionBoxIsInsetByTheMargins_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QRect>("expected");
    // The horizontal margin is a percentage taken off each side, while the vertical one is taken
    // off the top only: 20 % of 80 moves the top to 16 and leaves 64.
    QTest::newRow("no margins fill the control") << QSize(100, 80) << 0 << 0 << QRect(0, 0, 100, 80);
    QTest::newRow("20 % from the top") << QSize(100, 80) << 0 << 20 << QRect(0, 16, 100, 64);
    QTest::newRow("10 % on each side") << QSize(100, 80) << 10 << 0 << QRect(10, 0, 80, 80);
    // 5 % of 50 is 2.5 and 5 % of 30 is 1.5, and both round to 2. Width 50 - 2 - 2 = 46, height 30
    // - 2 = 28.
    QTest::newRow("halves round to even") << QSize(50, 30) << 5 << 5 << QRect(2, 2, 46, 28);
}

void TestClipArt::captionBoxIsInsetByTheMargins()
{
    QFETCH(QSize, control);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QRect, expected);
    QCOMPARE(clipArtCaptionRect(control, horizontal, vertical), expected);
}

void TestClipArt::marginsOutOfRangeAreRefused()
{
    // A horizontal margin is kept below 50 and a vertical one below 100. Anything at or past those
    // limits, or negative, becomes 0.
    QCOMPARE(clipArtHorizontalMargin(49), 49);
    QCOMPARE(clipArtHorizontalMargin(50), 0);
    QCOMPARE(clipArtVerticalMargin(99), 99);
    QCOMPARE(clipArtVerticalMargin(100), 0);
    QCOMPARE(clipArtVerticalMargin(-5), 0);
}

void TestClipArt::metafilesAndTransparentPicturesDecodeOnceAtFullSize()
{
    // A .wmf or .emf suffix in any letter case, or a transparent picture, forces Low quality; any
    // other picture keeps the quality asked for.
    QCOMPARE(clipArtEffectiveQuality(QStringLiteral("a.WMF"), false, ResampleQuality::High), ResampleQuality::Low);
    QCOMPARE(clipArtEffectiveQuality(QStringLiteral("a.emf"), false, ResampleQuality::Medium), ResampleQuality::Low);
    QCOMPARE(clipArtEffectiveQuality(QStringLiteral("a.png"), true, ResampleQuality::High), ResampleQuality::Low);
    QCOMPARE(clipArtEffectiveQuality(QStringLiteral("a.png"), false, ResampleQuality::Medium), ResampleQuality::Medium);
}

void TestClipArt::displayMethodsPlaceAndDrawThePicture_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QList<QPoint>>("redAt");
    QTest::addColumn<QList<QPoint>>("blueAt");
    QTest::addColumn<QList<QPoint>>("emptyAt");
    // A 40 × 20 picture, red left and blue right, in the box (10, 10) 20 × 20.
    QTest::newRow("stretched over the box") << 0 << QRect(10, 10, 20, 20)
                                            << QList<QPoint>{{12, 12}, {13, 27}} << QList<QPoint>{{27, 12}, {27, 27}}
                                            << QList<QPoint>{{9, 15}, {30, 15}};
    QTest::newRow("fitted and centred vertically")
        << 1 << QRect(10, 15, 20, 10) << QList<QPoint>{{12, 16}, {13, 23}} << QList<QPoint>{{27, 16}, {27, 23}}
        << QList<QPoint>{{15, 12}, {15, 27}};
    QTest::newRow("at its own size") << 2 << QRect(10, 10, 40, 20) << QList<QPoint>{{12, 12}, {27, 27}}
                                     << QList<QPoint>{{33, 12}, {47, 27}} << QList<QPoint>{{52, 15}, {20, 31}};
}

void TestClipArt::displayMethodsPlaceAndDrawThePicture()
{
    QFETCH(int, method);
    QFETCH(QRect, geometry);
    QFETCH(QList<QPoint>, redAt);
    QFETCH(QList<QPoint>, blueAt);
    QFETCH(QList<QPoint>, emptyAt);
    const QString file = save(QStringLiteral("halves.png"), halves(QSize(40, 20)));
    PageObjectContext context;
    context.metrics = page();
    PageObjectList list;
    // createPageObject builds the object from the record into the list and returns it, or null.
    // The tests go on to check it and draw it.
    const PageObject *object = createPageObject(list, clipArt(file, QRect(10, 10, 20, 20), method, false), context);
    QVERIFY(object);
    QCOMPARE(object->geometry(), geometry);
    const QImage image = render(*object);
    for (const QPoint &p : redAt)
        QVERIFY2(image.pixel(p) == Red, qPrintable(QStringLiteral("red at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : blueAt)
        QVERIFY2(image.pixel(p) == Blue, qPrintable(QStringLiteral("blue at %1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : emptyAt)
        QVERIFY2(qAlpha(image.pixel(p)) == 0, qPrintable(QStringLiteral("empty at %1,%2").arg(p.x()).arg(p.y())));
}

void TestClipArt::lockedClipArtPlacesItselfAfterSizing()
{
    const QString file = save(QStringLiteral("halves.png"), halves(QSize(40, 20)));
    PageObjectContext context;
    context.metrics = page(200, 100, 10);
    ObjectRecord record = clipArt(file, QRect(30, 30, 20, 20), 1, false);
    // The value 3 in horzPos and vertPos locks the clip art to the right and bottom edges, as
    // hLock and vLock do in the layout rows.
    record.horzPos = 3;
    record.vertPos = 3;
    PageObjectList list;
    const PageObject *object = createPageObject(list, record, context);
    QVERIFY(object);
    // Fitted to 20 × 10, then flush with the right and bottom edges.
    QCOMPARE(object->geometry(), QRect(180, 90, 20, 10));
}

void TestClipArt::transparentPictureLosesItsBottomLeftColour()
{
    // An opaque picture whose bottom-left pixel is white, so with the transparent flag every white
    // pixel should vanish and only the red square stays.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(White);
    QPainter(&picture).fillRect(QRect(3, 3, 4, 4), Red);
    const QString file = save(QStringLiteral("dot.bmp"), picture);
    PageObjectContext context;
    context.metrics = page();
    PageObjectList list;
    const PageObject *object = createPageObject(list, clipArt(file, QRect(0, 0, 10, 10), 0, true), context);
    QVERIFY(object);
    const QImage image = render(*object);
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(8, 8)), 0);
    QCOMPARE(image.pixel(5, 5), Red);
}

void TestClipArt::opaquePictureIsDrawnOnWhite()
{
    // A picture with real alpha, for checking how the transparent flag treats alpha the file
    // already has.
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(3, 3, 4, 4), Red);
    const QString file = save(QStringLiteral("alpha.png"), picture);
    PageObjectContext context;
    context.metrics = page();
    for (const bool transparent : {false, true}) {
        PageObjectList list;
        const PageObject *object =
            createPageObject(list, clipArt(file, QRect(0, 0, 10, 10), 0, transparent), context);
        QVERIFY(object);
        const QImage image = render(*object);
        QCOMPARE(image.pixel(5, 5), Red);
        // Its own transparency is kept when transparent, filled with white when not.
        QCOMPARE(image.pixel(1, 1), transparent ? qRgba(0, 0, 0, 0) : White);
    }
}

void TestClipArt::lowQualityStretchesByNearestPixels_data()
{
    // Quality 0 is low, 1 medium and 2 high, and it is given to the context as displayQuality.
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("blended");
    QTest::newRow("low: fast, no new colours") << 0 << false;
    QTest::newRow("medium: filtered") << 1 << true;
    QTest::newRow("high: filtered") << 2 << true;
}

void TestClipArt::lowQualityStretchesByNearestPixels()
{
    QFETCH(int, quality);
    QFETCH(bool, blended);
    // A 4 x 2 picture stretched (method 0) over 40 x 20.
    const QString file = save(QStringLiteral("tiny-halves.png"), halves(QSize(4, 2)));
    PageObjectContext context;
    context.metrics = page();
    context.displayQuality = quality;
    PageObjectList list;
    const PageObject *object = createPageObject(list, clipArt(file, QRect(0, 0, 40, 20), 0, false), context);
    QVERIFY(object);
    QCOMPARE(object->geometry(), QRect(0, 0, 40, 20));
    const QImage image = render(*object);
    // Counts pixels on the middle row that are neither pure red nor pure blue. Only a filtered
    // stretch makes such mixed colours at the red and blue boundary.
    int mixed = 0;
    for (int x = 0; x < 40; ++x) {
        const QRgb p = image.pixel(x, 10);
        mixed += p != Red && p != Blue ? 1 : 0;
    }
    QCOMPARE(mixed > 0, blended);
    // Far from the boundary, both sides stay close to their pure colour at every quality.
    const QRgb left = image.pixel(2, 10), right = image.pixel(37, 10);
    QVERIFY(qRed(left) > 200 && qBlue(left) < 60);
    QVERIFY(qBlue(right) > 200 && qRed(right) < 60);
}

void TestClipArt::captionStartsAtTheVerticalMarginOrIsCentred()
{
    // A white picture leaves the caption as the only dark ink in the box.
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(White);
    const QString file = save(QStringLiteral("white.png"), white);
    PageObjectContext context;
    context.metrics = page(200, 200);
    ObjectRecord record = clipArt(file, QRect(0, 0, 200, 100), 0, false);
    record.caption = QStringLiteral("XXXX");
    record.style.fontName = QStringLiteral("DejaVu Sans");
    record.style.fontSize = 10;
    record.style.fontColor = VclColor::Black;

    // A vertical margin of 20 % of the 100-high box puts the caption's top at 20. The first dark
    // row may sit a little lower because of the font's space above its letters.
    record.vertical = 20;
    PageObjectList list;
    const PageObject *top = createPageObject(list, record, context);
    QVERIFY(top);
    const auto [topFirst, topLast] = darkRows(render(*top, QSize(200, 200)), QRect(0, 0, 200, 100));
    QVERIFY2(topFirst >= 20 && topFirst < 30, qPrintable(QString::number(topFirst)));

    // With no vertical margin, the caption is centred: its dark rows must sit well below the top
    // and have a midpoint within 5 rows of the box's centre at 50.
    record.vertical = 0;
    const PageObject *centred = createPageObject(list, record, context);
    QVERIFY(centred);
    const auto [first, last] = darkRows(render(*centred, QSize(200, 200)), QRect(0, 0, 200, 100));
    QVERIFY(first > 30);
    QVERIFY(qAbs((first + last) / 2 - 50) <= 5);
    QVERIFY(topLast > 0);
}

void TestClipArt::metafileIsDrawnByOurRenderer()
{
    // A 100 x 50 metafile at 96 dpi holding a red left square and a blue right square.
    WmfWriter writer(QSize(100, 50), 96);
    writer.setFill(QColor(Red));
    writer.setOutline(Qt::black, 0);
    writer.rectangle(QRect(0, 0, 50, 50));
    writer.setFill(QColor(Blue));
    writer.rectangle(QRect(50, 0, 50, 50));
    const QString file = write(QStringLiteral("halves.wmf"), writer.finish());
    PageObjectContext context;
    context.metrics = page();
    PageObjectList list;
    const auto *object = static_cast<const ClipArtObject *>(
        createPageObject(list, clipArt(file, QRect(0, 0, 10, 10), 2, true), context));
    QVERIFY(object);
    QCOMPARE(object->fullImageSize(), QSize(100, 50));
    QCOMPARE(object->geometry(), QRect(0, 0, 100, 50));
    const QImage image = render(*object);
    QCOMPARE(image.pixel(25, 25), Red);
    QCOMPARE(image.pixel(75, 25), Blue);
    QCOMPARE(qAlpha(image.pixel(50, 70)), 0);
}

void TestClipArt::animatedGifAdvancesFramesWithTheirDelays()
{
    QList<GifFrame> frames;
    // Each pair is a frame colour and its GIF delay in hundredths of a second.
    for (const auto &[colour, delay] : {std::pair{Red, 0}, std::pair{Blue, 5}, std::pair{White, 20}}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        frames.append(GifFrame{image, delay});
    }
    const QString file = write(QStringLiteral("three.gif"), encodeAnimatedGif(frames));
    PageObjectContext context;
    context.metrics = page();
    PageObjectList list;
    auto *object = static_cast<ClipArtObject *>(
        createPageObject(list, clipArt(file, QRect(0, 0, 8, 8), 0, false), context));
    QVERIFY(object);
    QVERIFY(object->isAnimated());
    QCOMPARE(object->frameCount(), 3);
    // A still picture of the page shows the first frame.
    QCOMPARE(object->frameIndex(), 0);
    QCOMPARE(render(*object).pixel(4, 4), Red);
    // A delay of 0 advances every millisecond; others are hundredths of a second.
    QCOMPARE(object->currentFrameDelay(), 1);
    // advanceFrame moves on and returns the new frame's delay in milliseconds: Blue's 5 gives 50,
    // White's 20 gives 200, and Red's 0 gives 1 as it wraps back to the first frame.
    QCOMPARE(object->advanceFrame(), 50);
    QCOMPARE(render(*object).pixel(4, 4), Blue);
    QCOMPARE(object->advanceFrame(), 200);
    QCOMPARE(render(*object).pixel(4, 4), White);
    QCOMPARE(object->advanceFrame(), 1);
    QCOMPARE(object->frameIndex(), 0);
    QCOMPARE(render(*object).pixel(4, 4), Red);
}

void TestClipArt::gifDelaysAreReadFromTheFileAndSurviveDamage()
{
    QList<GifFrame> frames;
    // 65535 is the largest value a GIF frame's 16-bit delay can hold.
    for (const int delay : {0, 5, 20, 65535}) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Red);
        frames.append(GifFrame{image, delay});
    }
    const QByteArray gif = encodeAnimatedGif(frames);
    QCOMPARE(gifFrameDelays(gif), QList<int>({0, 5, 20, 65535}));
    // A file cut short gives the frames before the cut; nothing is read past the end.
    for (qsizetype length = 0; length < gif.size(); ++length) {
        const QList<int> delays = gifFrameDelays(gif.left(length));
        QVERIFY(delays.size() <= 4);
        QCOMPARE(delays, QList<int>({0, 5, 20, 65535}).first(delays.size()));
    }
    // A malformed 11-byte input gives no delays at all.
    QVERIFY(gifFrameDelays(QByteArray("GIF89a\xff\xff\xff\xff\x80", 11)).isEmpty());
}

void TestClipArt::unreadablePictureShowsTheErrorPictureOnlyWhenDecodedAtOnce_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("showsErrorPicture");
    QTest::newRow("missing transparent picture") << "missing.png" << true << true;
    QTest::newRow("missing opaque picture at high quality stays empty") << "missing.png" << false << false;
    QTest::newRow("missing opaque metafile") << "missing.wmf" << false << true;
    QTest::newRow("corrupt metafile") << "corrupt.emf" << false << true;
}

void TestClipArt::unreadablePictureShowsTheErrorPictureOnlyWhenDecodedAtOnce()
{
    QFETCH(QString, fileName);
    QFETCH(bool, transparent);
    QFETCH(bool, showsErrorPicture);
    // Written on every row, so the "corrupt.emf" row finds the file in place.
    write(QStringLiteral("corrupt.emf"), QByteArray("\x01\x00\x00\x00garbage", 11));
    QTemporaryDir program;
    // A white square with a blue middle: stretched to 12 x 12, pixel (6, 6) maps to (3, 3), which
    // is blue.
    QImage error(6, 6, QImage::Format_RGB32);
    error.fill(White);
    QPainter(&error).fillRect(QRect(1, 1, 4, 4), Blue);
    // The error picture is a PNG under another name: it is recognised by its content.
    QVERIFY(error.save(program.filePath(QStringLiteral("error.xdl")), "PNG"));

    PageObjectContext context;
    context.metrics = page();
    // High quality, so the opaque PNG row is not forced down to Low. applicationFolder is where
    // error.xdl is looked for.
    context.displayQuality = 2;
    context.applicationFolder = program.path();
    PageObjectList list;
    const auto *object = static_cast<const ClipArtObject *>(
        createPageObject(list, clipArt(m_dir.filePath(fileName), QRect(0, 0, 12, 12), 0, transparent), context));
    QVERIFY2(object, "a clip art is created whatever its file");
    QVERIFY(!object->errorString().isEmpty());
    const QImage image = render(*object);
    // Transparent pictures and metafiles are decoded at Low, and only they switch to the error
    // picture. The opaque PNG at high quality keeps an empty file name and draws nothing.
    if (showsErrorPicture) {
        QVERIFY(object->filename().endsWith(QLatin1String("error.xdl")));
        QCOMPARE(image.pixel(6, 6), Blue);
    } else {
        QVERIFY(object->filename().isEmpty());
        QCOMPARE(qAlpha(image.pixel(6, 6)), 0);
    }
}

void TestClipArt::clipArtIsListedByItsFileName()
{
    PageObjectContext context;
    context.metrics = page();
    PageObjectList list;
    QVERIFY(createPageObject(list, clipArt(m_dir.filePath(QStringLiteral("sun.wmf")), QRect(0, 0, 5, 5), 0, true),
                             context));
    // The entry names only the file, not its folder, and needs no file on disk, since sun.wmf is
    // never written.
    QCOMPARE(list.entries(), QStringList{QStringLiteral("CLIP ART: sun.wmf{1}")});
}

void TestClipArt::corpusMetafilesDrawOrFailCleanly()
{
    // Every .wmf and .emf in the corpus folder. The test is skipped when there are none.
    const QDir corpus(QStringLiteral(MAVO_CORPUS_DIR "/metafiles"));
    const QStringList files = corpus.entryList({QStringLiteral("*.wmf"), QStringLiteral("*.emf")}, QDir::Files);
    if (files.isEmpty())
        QSKIP("no metafiles in the corpus");
    PageObjectContext context;
    // Each metafile is fitted (method 1) into a 300 x 200 box on an 800 x 600 page.
    context.metrics = page(800, 600);
    int drawn = 0, failed = 0;
    for (const QString &name : files) {
        PageObjectList list;
        const auto *object = static_cast<const ClipArtObject *>(
            createPageObject(list, clipArt(corpus.filePath(name), QRect(10, 10, 300, 200), 1, false), context));
        QVERIFY(object);
        // An empty file name marks a refused metafile, and each refusal must come with an error
        // string.
        if (object->filename().isEmpty()) {
            ++failed;
            QVERIFY2(!object->errorString().isEmpty(), qPrintable(name));
            qInfo("%s: refused: %s", qPrintable(name), qPrintable(object->errorString()));
            continue;
        }
        const QImage image = render(*object, QSize(800, 600));
        bool anyInk = false;
        const QRect area = object->geometry().intersected(image.rect());
        // Samples every second pixel of the object's area within the image, and stops at the first
        // that is not white.
        for (int y = area.top(); y <= area.bottom() && !anyInk; y += 2) {
            for (int x = area.left(); x <= area.right() && !anyInk; x += 2)
                anyInk = image.pixel(x, y) != White;
        }
        drawn += anyInk ? 1 : 0;
        if (!anyInk)
            qInfo("%s: loaded but drew nothing", qPrintable(name));
    }
    qInfo("%lld metafiles: %d drawn, %d refused", qlonglong(files.size()), drawn, failed);
    // The corpus must hold at least one metafile that draws, while refusals and blank results are
    // only logged.
    QVERIFY(drawn > 0);
}

QTEST_MAIN(TestClipArt)
#include "tst_clipart.moc"
