// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "page/objects/shapegeometry.h"
#include "page/objects/shapegradient.h"
#include "page/objects/shapepainter.h"
#include "page/objects/shapepointlist.h"
#include "page/objects/shapestyle.h"
#include "storage/objectrecord.h"

Q_DECLARE_METATYPE(ShapeStyle)
Q_DECLARE_METATYPE(ObjectRecord)

namespace {

// The plain RGB values the pixel checks expect. Comparisons OR in an opaque alpha byte, so they
// match the rendered pixels.
const QRgb Pen = qRgb(255, 0, 0);     // VclColor::Red
const QRgb Brush = qRgb(0, 0, 255);   // VclColor::Blue

// Builds a red outline of the given width and style over a blue fill, or over no fill when
// brushClear is set. All other fields keep their defaults.
ShapeStyle makeSpec(ShapeType type, int penWidth = 1, ShapePen::Style penStyle = ShapePen::Style::Solid,
                   bool brushClear = false)
{
    ShapeStyle s;
    s.shape = type;
    s.pen = ShapePen{VclColor::Red, penWidth, penStyle};
    s.brushColor = VclColor::Blue;
    s.brushClear = brushClear;
    return s;
}

// Sets up a gradient from black to white with no outline. Because both colours are grey, a pixel's
// red channel gives its band value directly.
ShapeStyle greyGradient(ShapeType type, ShapeGradientStyle style)
{
    ShapeStyle s = makeSpec(type, 1, ShapePen::Style::Clear);
    s.brushColor = VclColor::Black;
    s.gradientColor = VclColor::White;
    s.gradientStyle = style;
    return s;
}

// '.' untouched, 'P' outline colour, 'B' fill colour, '?' anything else.
QStringList ascii(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Forcing the alpha byte to 0xFF on both sides compares only the colour channels of an
            // opaque pixel.
            row += qAlpha(c) == 0 ? u'.' : (c | 0xFF000000u) == (Pen | 0xFF000000u) ? u'P'
                   : (c | 0xFF000000u) == (Brush | 0xFF000000u)                      ? u'B'
                                                                                     : u'?';
        }
        rows << row;
    }
    return rows;
}

int grey(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    // Returns −1 for a transparent pixel. Otherwise the red channel is enough, since grey
    // gradients keep red, green and blue equal.
    return qAlpha(c) == 0 ? -1 : qRed(c);
}

ObjectRecord shapeRecord(int shape, double lineWidth, VclColor line, VclColor fill, int gradient = 0,
                         VclColor fill2 = VclColor::Black)
{
    ObjectRecord r;
    r.kind = ObjectKind::Shape;
    r.rect = QRect(100, 50, 80, 60);
    r.style.angle = shape;
    r.style.fontSize = lineWidth;
    r.style.fontColor = line;
    r.style.shadowColor = fill;
    r.style2.shadowDepth = gradient;
    r.style2.shadowColor = fill2;
    return r;
}

} // namespace

class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    void figureBoxFollowsPenWidthLinesAndSquaring_data();
    void figureBoxFollowsPenWidthLinesAndSquaring();
    void smallFiguresCoverTheExpectedPixels_data();
    void smallFiguresCoverTheExpectedPixels();
    void widePenIsCentredOnTheOutlineAndStaysInTheControl();
    void frameFillsItsCentreOnlyWithASolidBrush();
    void namePlateLeavesItsPanelEmptyUnlessItHasAGradient();
    void gradientBandsFallOnTheWorkedOutPixels();
    void gradientWithEqualColoursIsUniform_data();
    void gradientWithEqualColoursIsUniform();
    void gradientStaysInsideTheFigure();
    void clearFillDrawsNoGradient();
    void bandColourFollowsMulDiv_data();
    void bandColourFollowsMulDiv();
    void recordMapsOntoTheFigure_data();
    void recordMapsOntoTheFigure();
    void lineRectangleTakesTheLineWidth_data();
    void lineRectangleTakesTheLineWidth();
    void pointListTextIsReadOrIgnored_data();
    void pointListTextIsReadOrIgnored();
    void pointListsDrawTheSameInACommaLocale();
    void malformedUserListKeepsThePreviousOne();
    void outlineAndClickArea();
    void paintShapeDrawsAtTheBoundsOffset();
    void cacheRendersAgainOnlyWhenSomethingChanged();
    void contactSheetOfAllFigures();
};

void TestShapes::figureBoxFollowsPenWidthLinesAndSquaring_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixedRatio");
    QTest::addColumn<QList<int>>("box"); // x, y, w, h, s, R, B

    // In each box, right = x + w − 1 and bottom = y + h − 1, and s is the smaller of w and h. For
    // example, 0 + 65 − 1 = 64.
    QTest::newRow("default 65x65 rectangle") << int(ShapeType::Rectangle) << 1 << QSize(65, 65) << false
                                             << QList<int>{0, 0, 65, 65, 65, 64, 64};
    // A circle is squared to s = 100 and centred: x = (200 − 100) / 2 = 50, and right = 50 + 100 −
    // 1 = 149.
    QTest::newRow("circle centred in 200x100") << int(ShapeType::Circle) << 1 << QSize(200, 100) << false
                                               << QList<int>{50, 0, 100, 100, 100, 149, 99};
    QTest::newRow("ellipse fills 200x100") << int(ShapeType::Ellipse) << 1 << QSize(200, 100) << false
                                           << QList<int>{0, 0, 200, 100, 100, 199, 99};
    // Pen 3 moves each edge in by 1, so w = 20 − 2 = 18, h = 10 − 2 = 8, and right = 1 + 18 − 1 =
    // 18.
    QTest::newRow("pen 3 insets by one") << int(ShapeType::Rectangle) << 3 << QSize(20, 10) << false
                                         << QList<int>{1, 1, 18, 8, 8, 18, 8};
    QTest::newRow("pen 0 shrinks by one") << int(ShapeType::Rectangle) << 0 << QSize(10, 10) << false
                                          << QList<int>{0, 0, 10, 10, 10, 9, 9};
    // A horizontal line is inset only along its length; y and h keep the full 3 rows.
    QTest::newRow("horizontal line pen 3") << int(ShapeType::HorzLine) << 3 << QSize(100, 3) << false
                                           << QList<int>{1, 0, 98, 3, 3, 98, 2};
    // Pen 5 moves the ends of a vertical line in by 2, so h = 50 − 4 = 46 and bottom = 2 + 46 − 1
    // = 47.
    QTest::newRow("vertical line pen 5") << int(ShapeType::VertLine) << 5 << QSize(5, 50) << false
                                         << QList<int>{0, 2, 5, 46, 5, 4, 47};
    // A star is squared like a circle: s = 60 and x = (100 − 60) / 2 = 20.
    QTest::newRow("star squared") << int(ShapeType::Star5) << 1 << QSize(100, 60) << false
                                  << QList<int>{20, 0, 60, 60, 60, 79, 59};
    QTest::newRow("user figure squared with fixed ratio") << int(ShapeType::User) << 1 << QSize(100, 60) << true
                                                          << QList<int>{20, 0, 60, 60, 60, 79, 59};
    // A user figure is squared only when fixedRatio is set; otherwise it keeps the whole 100 × 60.
    QTest::newRow("user figure free without") << int(ShapeType::User) << 1 << QSize(100, 60) << false
                                              << QList<int>{0, 0, 100, 60, 60, 99, 59};
}

void TestShapes::figureBoxFollowsPenWidthLinesAndSquaring()
{
    QFETCH(int, type);
    QFETCH(int, pen);
    QFETCH(QSize, size);
    QFETCH(bool, fixedRatio);
    QFETCH(QList<int>, box);
    const ShapeBox b = computeShapeBox(static_cast<ShapeType>(type), pen, size, fixedRatio);
    QCOMPARE((QList<int>{b.x, b.y, b.w, b.h, b.s, b.right(), b.bottom()}), box);
}

void TestShapes::smallFiguresCoverTheExpectedPixels_data()
{
    QTest::addColumn<ShapeStyle>("shapeSpec");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("pixels");

    QTest::newRow("rectangle outlined and filled")
        << makeSpec(ShapeType::Rectangle) << QSize(6, 5)
        << QStringList{"PPPPPP", "PBBBBP", "PBBBBP", "PBBBBP", "PPPPPP"};
    // With no outline, the fill covers only (w − 1) × (h − 1), which leaves the last column and
    // row empty.
    QTest::newRow("rectangle without outline is one pixel smaller")
        << makeSpec(ShapeType::Rectangle, 1, ShapePen::Style::Clear) << QSize(6, 5)
        << QStringList{"BBBBB.", "BBBBB.", "BBBBB.", "BBBBB.", "......"};
    QTest::newRow("triangle up: fill left-inclusive, outline through the corners")
        << makeSpec(ShapeType::TriangleUp) << QSize(7, 4) << QStringList{"...P...", "..PBP..", ".PBBBP.", "PPPPPPP"};
    QTest::newRow("triangle up without outline leaves its bottom row")
        << makeSpec(ShapeType::TriangleUp, 1, ShapePen::Style::Clear) << QSize(7, 4)
        << QStringList{".......", "..BB...", ".BBBB..", "......."};
    QTest::newRow("ellipse outlined") << makeSpec(ShapeType::Ellipse) << QSize(5, 5)
                                      << QStringList{".PPP.", "PBBBP", "PBBBP", "PBBBP", ".PPP."};
    QTest::newRow("ellipse without outline is one pixel smaller")
        << makeSpec(ShapeType::Ellipse, 1, ShapePen::Style::Clear) << QSize(5, 5)
        << QStringList{".BB..", "BBBB.", "BBBB.", ".BB..", "....."};
    QTest::newRow("outline only with a clear brush")
        << makeSpec(ShapeType::Rectangle, 1, ShapePen::Style::Solid, true) << QSize(4, 3) << QStringList{"PPPP", "P..P", "PPPP"};
    // The dot pattern goes three pixels on and three off and carries on around the corners. In the
    // gaps the fill colour shows through.
    QTest::newRow("dotted outline: three on, three off, gaps in the fill colour")
        << makeSpec(ShapeType::Rectangle, 1, ShapePen::Style::Dot) << QSize(8, 3)
        << QStringList{"PPPBBBPP", "BBBBBBBP", "BBPPPBBB"};
    QTest::newRow("dotted outline over no fill leaves its gaps empty")
        << makeSpec(ShapeType::Rectangle, 1, ShapePen::Style::Dot, true) << QSize(8, 3)
        << QStringList{"PPP...PP", ".......P", "..PPP..."};
    QTest::newRow("horizontal line one pixel high")
        << makeSpec(ShapeType::HorzLine) << QSize(6, 1) << QStringList{"PPPPPP"};
    QTest::newRow("user figure draws the unit square")
        << makeSpec(ShapeType::User) << QSize(4, 3) << QStringList{"PPPP", "PBBP", "PPPP"};
}

void TestShapes::smallFiguresCoverTheExpectedPixels()
{
    QFETCH(ShapeStyle, shapeSpec);
    QFETCH(QSize, size);
    QFETCH(QStringList, pixels);
    QCOMPARE(ascii(renderShapeImage(shapeSpec, size)), pixels);
}

void TestShapes::widePenIsCentredOnTheOutlineAndStaysInTheControl()
{
    const ShapeStyle shapeSpec = makeSpec(ShapeType::Rectangle, 5);
    const QImage image = renderShapeImage(shapeSpec, QSize(20, 20));
    // A pen 5 wide is centred on x = 2 and x = 17, so it covers columns 0–4 and 15–19 and leaves
    // 5–14 for the fill. Pixel (0,0) stays empty because of the round join.
    QCOMPARE(shapeOutline(shapeSpec, QSize(20, 20)).boundingRect(), QRect(0, 0, 20, 20));
    // The outline runs through x = 2 and x = 17 with round joins.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(image.pixel(1, 0), Pen | 0xFF000000u);
    QCOMPARE(image.pixel(4, 10), Pen | 0xFF000000u);
    QCOMPARE(image.pixel(5, 10), Brush | 0xFF000000u);
    QCOMPARE(image.pixel(14, 10), Brush | 0xFF000000u);
    QCOMPARE(image.pixel(15, 10), Pen | 0xFF000000u);
    QCOMPARE(image.pixel(19, 10), Pen | 0xFF000000u);

    // An even width reaches the last column and row exactly.
    const ShapeStyle even = makeSpec(ShapeType::Rectangle, 2);
    QCOMPARE(shapeOutline(even, QSize(7, 6)).boundingRect(), QRect(0, 0, 7, 6));
    const QImage evenImage = renderShapeImage(even, QSize(7, 6));
    QCOMPARE(evenImage.pixel(6, 3), Pen | 0xFF000000u);
    QCOMPARE(evenImage.pixel(2, 2), Brush | 0xFF000000u);
    QCOMPARE(evenImage.pixel(1, 3), Pen | 0xFF000000u);
}

void TestShapes::frameFillsItsCentreOnlyWithASolidBrush()
{
    // 17 × 17: A = 2, outer rectangle (0,0)-(16,16), inner (2,2)-(14,14).
    const QImage solid = renderShapeImage(makeSpec(ShapeType::Frame), QSize(17, 17));
    // In row 8, the outer and inner outlines sit at columns 0, 2, 14 and 16, with fill everywhere
    // else inside. Column 16 and row 16 stay empty.
    QCOMPARE(ascii(solid).at(8), QStringLiteral("PBPBBBBBBBBBBPBP."));
    QCOMPARE(ascii(solid).at(16), QStringLiteral("................."));
    const QImage hollow = renderShapeImage(makeSpec(ShapeType::Frame, 1, ShapePen::Style::Solid, true), QSize(17, 17));
    QCOMPARE(ascii(hollow).at(8), QStringLiteral("P.P..........P.P."));
    ShapeStyle gradient = greyGradient(ShapeType::Frame, ShapeGradientStyle::Horz);
    gradient.pen = ShapePen{VclColor::Red, 1, ShapePen::Style::Solid};
    // A gradient frame with a solid outline fills only the ring between the two rectangles. The
    // centre pixel (8,8) stays transparent.
    const QImage ring = renderShapeImage(gradient, QSize(17, 17));
    QCOMPARE(ascii(ring).at(8).mid(2), QStringLiteral("P..........P?P.")); // column 14 is in the ring
    QVERIFY(qAlpha(ring.pixel(1, 8)) != 0);
    QCOMPARE(qAlpha(ring.pixel(8, 8)), 0);
}

void TestShapes::namePlateLeavesItsPanelEmptyUnlessItHasAGradient()
{
    const QSize size(40, 40);
    const QImage solid = renderShapeImage(makeSpec(ShapeType::NamePlate), size);
    // With a plain fill, the name plate's centre at (20,20) is left transparent. The border still
    // gets the outline at column 0 and the fill at column 1.
    QCOMPARE(qAlpha(solid.pixel(20, 20)), 0);
    QCOMPARE(solid.pixel(1, 20), Brush | 0xFF000000u);
    QCOMPARE(solid.pixel(0, 20), Pen | 0xFF000000u);

    ShapeStyle gradient = greyGradient(ShapeType::NamePlate, ShapeGradientStyle::Vert);
    const QImage filled = renderShapeImage(gradient, size);
    // With a gradient, the centre of the panel is painted as well.
    QVERIFY(qAlpha(filled.pixel(20, 20)) != 0);
    QVERIFY(qAlpha(filled.pixel(1, 20)) != 0);
}

void TestShapes::gradientBandsFallOnTheWorkedOutPixels()
{
    // Vertical, 4 rows: the last band starting on each row is 31, 95, 159, 223.
    const QImage vert = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::Vert), QSize(3, 4));
    QCOMPARE((QList<int>{grey(vert, 1, 0), grey(vert, 1, 1), grey(vert, 1, 2), grey(vert, 1, 3)}),
             (QList<int>{31, 95, 159, 223}));
    const QImage horz = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::Horz), QSize(4, 2));
    QCOMPARE((QList<int>{grey(horz, 0, 1), grey(horz, 1, 1), grey(horz, 2, 1), grey(horz, 3, 1)}),
             (QList<int>{31, 95, 159, 223}));

    // From the edges to the centre line: fill colour outside, gradient colour in the middle.
    const QImage hc = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::HorizCenter), QSize(5, 1));
    QCOMPARE((QList<int>{grey(hc, 0, 0), grey(hc, 1, 0), grey(hc, 2, 0), grey(hc, 3, 0), grey(hc, 4, 0)}),
             (QList<int>{0, 128, 255, 128, 0}));
    const QImage vc = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::VertCenter), QSize(1, 5));
    QCOMPARE((QList<int>{grey(vc, 0, 0), grey(vc, 0, 1), grey(vc, 0, 2), grey(vc, 0, 3), grey(vc, 0, 4)}),
             (QList<int>{0, 128, 255, 128, 0}));

    // Rectangles, colours swapped: near the gradient colour at the edge, the fill colour in the centre.
    const QImage rect = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::Rect), QSize(100, 100));
    QCOMPARE(grey(rect, 0, 0), 251);
    QCOMPARE(grey(rect, 50, 50), 0);

    // L bands on 255 × 255: one pixel per band, band 253 − max(x, y); the last row and column stay open.
    const QImage lnw = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::LNW), QSize(255, 255));
    QCOMPARE(grey(lnw, 0, 0), 253);
    QCOMPARE(grey(lnw, 10, 3), 243);
    QCOMPARE(grey(lnw, 253, 0), 0);
    QCOMPARE(grey(lnw, 254, 0), -1);

    // Diagonal bands with W + H = 255: band x + y near the top-left corner.
    const QImage nwse = renderShapeImage(greyGradient(ShapeType::Rectangle, ShapeGradientStyle::NWSE), QSize(155, 100));
    QCOMPARE(grey(nwse, 0, 0), 0);
    QCOMPARE(grey(nwse, 3, 4), 7);
    QCOMPARE(grey(nwse, 50, 20), 70);
}

void TestShapes::gradientWithEqualColoursIsUniform_data()
{
    QTest::addColumn<int>("style");
    // Makes one row per gradient style number, from Horz through LNE inclusive.
    for (int s = int(ShapeGradientStyle::Horz); s <= int(ShapeGradientStyle::LNE); ++s)
        QTest::newRow(qPrintable(QStringLiteral("style %1").arg(s))) << s;
}

void TestShapes::gradientWithEqualColoursIsUniform()
{
    QFETCH(int, style);
    ShapeStyle shapeSpec = greyGradient(ShapeType::Ellipse, static_cast<ShapeGradientStyle>(style));
    // The fill and gradient colours are equal, so every band computes to the same colour.
    shapeSpec.brushColor = shapeSpec.gradientColor = VclColor::Olive;
    const QImage image = renderShapeImage(shapeSpec, QSize(60, 40));
    const QRgb olive = qRgb(128, 128, 0);
    QCOMPARE(image.pixel(30, 20), olive);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Any painted pixel that is not exactly olive fails the test and reports its position
            // and hex value. Transparent pixels outside the ellipse are skipped.
            if (qAlpha(c) != 0 && c != olive)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(c, 8, 16)));
        }
    }
}

void TestShapes::gradientStaysInsideTheFigure()
{
    const QImage image = renderShapeImage(greyGradient(ShapeType::TriangleUp, ShapeGradientStyle::Horz), QSize(40, 40));
    // The top corners of the 40 × 40 up-triangle lie outside the figure, so the gradient must be
    // clipped away there.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(39, 0)), 0);
    QVERIFY(qAlpha(image.pixel(20, 30)) != 0);
}

void TestShapes::clearFillDrawsNoGradient()
{
    ShapeStyle shapeSpec = makeSpec(ShapeType::Rectangle, 1, ShapePen::Style::Solid, true);
    shapeSpec.gradientStyle = ShapeGradientStyle::Horz;
    shapeSpec.gradientColor = VclColor::White;
    // brushClear wins over a gradient style: only the outline is drawn.
    QCOMPARE(ascii(renderShapeImage(shapeSpec, QSize(4, 3))), (QStringList{"PPPP", "P..P", "PPPP"}));
}

void TestShapes::bandColourFollowsMulDiv_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // The band colour is first + (last − first) · i / n, rounded half away from zero. For example,
    // 1 / 2 gives 10 + 95 = 105, 1 / 255 gives 10 + 0.745, which rounds to 11, and n = 0 returns
    // the first colour.
    QTest::newRow("first band") << 0 << 255 << 10;
    QTest::newRow("last band") << 255 << 255 << 200;
    QTest::newRow("half rounds away from zero") << 1 << 2 << 105;
    QTest::newRow("one band of 255") << 1 << 255 << 11;
    QTest::newRow("no bands gives the first colour") << 0 << 0 << 10;
}

void TestShapes::bandColourFollowsMulDiv()
{
    QFETCH(int, i);
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(qRed(shapeBandColour(qRgb(10, 10, 10), qRgb(200, 200, 200), i, n)), expected);
    // With the colours swapped, the result is 200 − 190 · i / n. Rounding away from zero mirrors
    // the forward case, for example 200 − 0.745 → 199 = 210 − 11.
    QCOMPARE(qBlue(shapeBandColour(qRgb(200, 200, 200), qRgb(10, 10, 10), i, n)), 210 - expected);
}

void TestShapes::recordMapsOntoTheFigure_data()
{
    QTest::addColumn<ObjectRecord>("record");
    QTest::addColumn<ShapeStyle>("expected");

    ShapeStyle plain;
    plain.shape = ShapeType::Ellipse;
    plain.pen = ShapePen{VclColor::Navy, 2, ShapePen::Style::Solid};
    plain.brushColor = VclColor::Yellow;
    plain.gradientStyle = ShapeGradientStyle::Rect;
    plain.gradientColor = VclColor::Green;
    QTest::newRow("ellipse with gradient")
        << shapeRecord(int(ShapeType::Ellipse), 2, VclColor::Navy, VclColor::Yellow, int(ShapeGradientStyle::Rect), VclColor::Green) << plain;

    ShapeStyle rect;
    // A default ShapeStyle is the expected result, which means a plain rectangle.
    QTest::newRow("figure number out of range keeps the rectangle")
        << shapeRecord(44, 1, VclColor::Black, VclColor::White) << rect;
    QTest::newRow("negative figure number keeps the rectangle")
        << shapeRecord(-1, 1, VclColor::Black, VclColor::White) << rect;
    QTest::newRow("gradient style out of range is ignored")
        << shapeRecord(int(ShapeType::Rectangle), 1, VclColor::Black, VclColor::White, 16) << rect;

    ShapeStyle noOutline;
    noOutline.pen = ShapePen{VclColor::Black, 1, ShapePen::Style::Clear};
    QTest::newRow("frame width 0 draws no outline")
        << shapeRecord(int(ShapeType::Rectangle), 0, VclColor::Black, VclColor::White) << noOutline;
    ShapeStyle noneColour = noOutline;
    noneColour.pen.color = VclColor::None;
    QTest::newRow("frame colour clNone draws no outline")
        << shapeRecord(int(ShapeType::Rectangle), 3, VclColor::None, VclColor::White) << noneColour;

    ShapeStyle dotted;
    dotted.pen = ShapePen{VclColor::Red, 1, ShapePen::Style::Dot};
    QTest::newRow("width -1 is dotted") << shapeRecord(int(ShapeType::Rectangle), -1, VclColor::Red, VclColor::White) << dotted;
    // A negative width is read as dotted, even after scaling moves it past −1.
    QTest::newRow("scaled -1.6 is still dotted")
        << shapeRecord(int(ShapeType::Rectangle), -1.6, VclColor::Red, VclColor::White) << dotted;

    ShapeStyle rounded;
    rounded.pen.width = 2;
    // 2.5 rounds half to even, which gives 2.
    QTest::newRow("line width rounds halves to even")
        << shapeRecord(int(ShapeType::Rectangle), 2.5, VclColor::Black, VclColor::White) << rounded;

    ShapeStyle huge;
    huge.pen.width = 1000000;
    // A width of 1e12 is capped at 1000000 so it fits in int.
    QTest::newRow("absurd line width is kept inside int")
        << shapeRecord(int(ShapeType::Rectangle), 1e12, VclColor::Black, VclColor::White) << huge;

    ShapeStyle clear;
    clear.brushClear = true;
    QTest::newRow("fill clNone clears the brush") << shapeRecord(int(ShapeType::Rectangle), 1, VclColor::Black, VclColor::None)
                                                  << clear;

    ShapeStyle blackLine;
    blackLine.shape = ShapeType::HorzLine;
    blackLine.pen = ShapePen{VclColor::Black, 3, ShapePen::Style::Solid};
    blackLine.brushClear = true;
    // A line whose colour is clNone is drawn in black, and its brush is cleared.
    QTest::newRow("line in clNone is drawn black and unfilled")
        << shapeRecord(int(ShapeType::HorzLine), 3, VclColor::None, VclColor::Yellow) << blackLine;

    ShapeStyle redLine;
    redLine.shape = ShapeType::VertLine;
    redLine.pen = ShapePen{VclColor::Red, 2, ShapePen::Style::Solid};
    redLine.brushColor = VclColor::Red;
    // A line takes its line colour as its fill, ignoring the record's fill.
    QTest::newRow("line is filled with its line colour")
        << shapeRecord(int(ShapeType::VertLine), 2, VclColor::Red, VclColor::Yellow) << redLine;
}

void TestShapes::recordMapsOntoTheFigure()
{
    QFETCH(ObjectRecord, record);
    QFETCH(ShapeStyle, expected);
    const ShapeStyle shapeSpec = shapeStyleFromRecord(record);
    QCOMPARE(shapeSpec.shape, expected.shape);
    QCOMPARE(shapeSpec.pen.style, expected.pen.style);
    QCOMPARE(shapeSpec.pen.width, expected.pen.width);
    QCOMPARE(shapeSpec.pen.color.value(), expected.pen.color.value());
    QCOMPARE(shapeSpec.brushClear, expected.brushClear);
    // The brush colour is checked only when the fill is not clear, and the gradient colour only
    // when a gradient style is set.
    if (!expected.brushClear)
        QCOMPARE(shapeSpec.brushColor.value(), expected.brushColor.value());
    QCOMPARE(shapeSpec.gradientStyle, expected.gradientStyle);
    if (expected.gradientStyle != ShapeGradientStyle::None)
        QCOMPARE(shapeSpec.gradientColor.value(), expected.gradientColor.value());
    // Whatever the record holds, drawing it must not fail.
    QCOMPARE(renderShapeImage(shapeSpec, QSize(30, 20)).size(), QSize(30, 20));
}

void TestShapes::lineRectangleTakesTheLineWidth_data()
{
    QTest::addColumn<ObjectRecord>("record");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("horizontal line as high as its width")
        << shapeRecord(int(ShapeType::HorzLine), 3, VclColor::Black, VclColor::White) << QRect(100, 50, 80, 3);
    QTest::newRow("vertical line as wide as its width")
        << shapeRecord(int(ShapeType::VertLine), 4, VclColor::Black, VclColor::White) << QRect(100, 50, 4, 60);
    QTest::newRow("dotted horizontal line one pixel high")
        << shapeRecord(int(ShapeType::HorzLine), -1, VclColor::Black, VclColor::White) << QRect(100, 50, 80, 1);
    // For a dotted vertical line, x and width are both 300, a third of the 900 passed as the
    // second argument.
    QTest::newRow("dotted vertical line in the middle third")
        << shapeRecord(int(ShapeType::VertLine), -1, VclColor::Black, VclColor::White) << QRect(300, 50, 300, 60);
    QTest::newRow("other figures keep their rectangle")
        << shapeRecord(int(ShapeType::Ellipse), 7, VclColor::Black, VclColor::White) << QRect(100, 50, 80, 60);
}

void TestShapes::lineRectangleTakesTheLineWidth()
{
    QFETCH(ObjectRecord, record);
    QFETCH(QRect, expected);
    // The second argument, 900, is the value the dotted vertical case divides into thirds.
    QCOMPARE(shapeRectFromRecord(record, 900), expected);
}

void TestShapes::pointListTextIsReadOrIgnored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points"); // -1: ignored

    QTest::newRow("triangle") << "tri=0,0,1,0,0.5,1" << 3;
    QTest::newRow("blanks around numbers") << "x= 0.25 , 1 " << 1;
    // Everything after the first '=' is the list, so "1=2" is an item that is not a number and the
    // whole text is rejected.
    QTest::newRow("only the first = counts") << "a=0,0,1=2" << -1;
    QTest::newRow("no equals sign") << "0,0,1,1" << -1;
    QTest::newRow("odd item count") << "x=0,0,1" << -1;
    QTest::newRow("empty list") << "x=" << -1;
    QTest::newRow("not a number") << "x=0,abc" << -1;
    // The comma always separates items, so "5;1" is a single item that is not a number.
    QTest::newRow("decimal comma splits items") << "x=0,5;1" << -1;
    QTest::newRow("not a finite number") << "x=nan,0" << -1;
    QString fifty = QStringLiteral("x=");
    for (int i = 0; i < 50; ++i)
        fifty += QStringLiteral("0.1,0.2,");
    // Drops the trailing comma, which leaves exactly 50 pairs; one pair more makes 51, and that is
    // rejected.
    fifty.chop(1);
    QTest::newRow("fifty points") << fifty << 50;
    QTest::newRow("fifty-one points") << fifty + QStringLiteral(",1,1") << -1;
}

void TestShapes::pointListTextIsReadOrIgnored()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    const auto list = parseShapePointList(text);
    // A rejected text yields no list, which is counted here as −1.
    QCOMPARE(list ? int(list->size()) : -1, points);
}

void TestShapes::pointListsDrawTheSameInACommaLocale()
{
    const QSize size(120, 90);
    std::vector<QImage> before;
    for (int t = 0; t < ShapeTypeCount; ++t)
        before.push_back(renderShapeImage(makeSpec(static_cast<ShapeType>(t)), size));
    const QLocale saved;
    // German uses a decimal comma, so a built-in point list read through the locale would come out
    // different.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (int t = 0; t < ShapeTypeCount; ++t)
        QCOMPARE(renderShapeImage(makeSpec(static_cast<ShapeType>(t)), size), before[t]);
    const auto star = parseShapePointList(builtInPointListText(ShapeType::Star5));
    // The default locale is put back before the star checks, so those checks returning early
    // cannot leave it changed.
    QLocale::setDefault(saved);
    QVERIFY(star);
    QCOMPARE(star->at(1), QPointF(0.62, 0.36));
}

void TestShapes::malformedUserListKeepsThePreviousOne()
{
    ShapeStyle shapeSpec;
    QVERIFY(shapeSpec.setUserVectorString(QStringLiteral("tri=0,0,1,0,0.5,1")));
    QVERIFY(!shapeSpec.setUserVectorString(QStringLiteral("broken=0,0,1")));
    QCOMPARE(shapeSpec.userVectorString, QStringLiteral("tri=0,0,1,0,0.5,1"));
    // The failed call keeps both the previous text and its three parsed points.
    QCOMPARE(shapeSpec.userPoints.size(), size_t(3));
}

void TestShapes::outlineAndClickArea()
{
    const ShapeStyle triangle = makeSpec(ShapeType::TriangleUp);
    const QRegion outline = shapeOutline(triangle, QSize(40, 40));
    QVERIFY(outline.contains(QPoint(20, 30)));
    QVERIFY(!outline.contains(QPoint(0, 0)));
    // The click area is the whole bounds rectangle, whatever the figure's shape.
    QCOMPARE(shapeClickArea(QRect(10, 20, 40, 40)), QRegion(QRect(10, 20, 40, 40)));
}

void TestShapes::paintShapeDrawsAtTheBoundsOffset()
{
    QImage page(20, 20, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        // The painter is scoped so it has finished with the image before the pixels are read.
        paintShape(p, makeSpec(ShapeType::Rectangle), QRect(5, 6, 4, 3));
    }
    QCOMPARE(page.pixel(5, 6), Pen | 0xFF000000u);
    QCOMPARE(page.pixel(6, 7), Brush | 0xFF000000u);
    // The rectangle covers columns 5–8, so column 9 and column 4 keep the white background.
    QCOMPARE(page.pixel(9, 6), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(4, 6), qRgb(255, 255, 255));
}

void TestShapes::cacheRendersAgainOnlyWhenSomethingChanged()
{
    ShapeImageCache cache;
    ShapeStyle shapeSpec = greyGradient(ShapeType::Ellipse, ShapeGradientStyle::Rect);
    const qint64 first = cache.image(shapeSpec, QSize(50, 40)).cacheKey();
    // An unchanged cacheKey shows that the cache returned the same image instead of drawing it
    // again.
    QCOMPARE(cache.image(shapeSpec, QSize(50, 40)).cacheKey(), first);
    QCOMPARE(cache.image(shapeSpec, QSize(50, 40)), renderShapeImage(shapeSpec, QSize(50, 40)));
    shapeSpec.gradientColor = VclColor::Red;
    // Changing the gradient colour, and then the size, must each give a fresh image that matches a
    // direct render.
    QCOMPARE(cache.image(shapeSpec, QSize(50, 40)), renderShapeImage(shapeSpec, QSize(50, 40)));
    QCOMPARE(cache.image(shapeSpec, QSize(30, 40)), renderShapeImage(shapeSpec, QSize(30, 40)));
}

// Every figure, then every gradient, at 120 × 90; kept when MAVO_SHAPE_SHEET names a folder.
void TestShapes::contactSheetOfAllFigures()
{
    const QSize cell(130, 100), shape(120, 90);
    const int columns = 8;
    // Counts every figure, plus each gradient style other than the first value twice: once on a
    // rectangle and once on a star.
    const int count = ShapeTypeCount + 2 * (ShapeGradientStyleCount - 1);
    // The number of rows is rounded up so a partly filled last row still fits.
    QImage sheet(cell.width() * columns, cell.height() * ((count + columns - 1) / columns), QImage::Format_RGB32);
    sheet.fill(qRgb(235, 235, 235));
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i) {
        ShapeStyle shapeSpec;
        if (i < ShapeTypeCount) {
            shapeSpec.shape = static_cast<ShapeType>(i);
            shapeSpec.pen = ShapePen{VclColor::Navy, 2, ShapePen::Style::Solid};
            shapeSpec.brushColor = VclColor::SkyBlue;
        } else {
            const int g = i - ShapeTypeCount;
            // The first ShapeGradientStyleCount − 1 gradient cells use a rectangle and the rest
            // use a star. g % (count − 1) + 1 cycles through style values 1 onward.
            shapeSpec.shape = g < ShapeGradientStyleCount - 1 ? ShapeType::Rectangle : ShapeType::Star5;
            shapeSpec.gradientStyle = static_cast<ShapeGradientStyle>(g % (ShapeGradientStyleCount - 1) + 1);
            shapeSpec.brushColor = VclColor::Yellow;
            shapeSpec.gradientColor = VclColor::Maroon;
        }
        // Each figure sits 5 pixels inside its 130 × 100 cell, going across 8 columns and then
        // down.
        paintShape(p, shapeSpec, QRect(QPoint((i % columns) * cell.width() + 5, (i / columns) * cell.height() + 5), shape));
    }
    // The painter must end before the image is saved.
    p.end();
    QVERIFY(!sheet.isNull());
    const QByteArray dir = qgetenv("MAVO_SHAPE_SHEET");
    QTemporaryDir temp;
    // Without the variable, the sheet goes into a temporary folder that is removed when the test
    // returns.
    const QString folder = dir.isEmpty() ? temp.path() : QString::fromLocal8Bit(dir);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(sheet.save(QDir(folder).filePath(QStringLiteral("shapes.png"))));
}

// Uses a main without a GUI application, which is enough because all painting is done on QImage.
QTEST_GUILESS_MAIN(TestShapes)
#include "tst_shapes.moc"
