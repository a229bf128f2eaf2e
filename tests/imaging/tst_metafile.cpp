// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/metafile.h"
#include "imaging/metafile/metafilepainter.h"
#include "imaging/metafile/metafiletext.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {

// Writes the low byte first, so every value in the built files is little-endian. Only the low 16
// bits of v are kept.
void putU16(QByteArray &out, quint32 v) { out.append(char(v & 0xff)); out.append(char((v >> 8) & 0xff)); }
// Writes the low half-word first, giving four little-endian bytes.
void putU32(QByteArray &out, quint32 v) { putU16(out, v & 0xffff); putU16(out, v >> 16); }

// Builds 16-bit metafiles record by record; parameters are 16-bit words as the format stores them.
class WmfBuilder
{
public:
    // The record size counts 16-bit words: two for the size itself, one for the function and one
    // per parameter, so four parameters give a size of 7. Each word is masked to 16 bits, so
    // negative values such as -40 or -1 are written in two's complement.
    WmfBuilder &record(quint16 function, std::initializer_list<int> words)
    {
        putU32(m_records, quint32(3 + words.size()));
        putU16(m_records, function);
        for (int w : words) putU16(m_records, quint32(w) & 0xffff);
        return *this;
    }
    // Appends bytes as they are, with no size prefix, so a test can write a record whose header
    // does not match its content.
    WmfBuilder &raw(const QByteArray &bytes) { m_records.append(bytes); return *this; }
    // Writes the optional placeable header, with a width by height box at 96 units per inch. Then
    // come the standard header, the records and a closing three-word record with function 0. The
    // header's file size is in words and includes its own 18 bytes, so an empty builder gives (18
    // + 6) / 2 = 12. objects is written into the standard header unchanged.
    QByteArray build(bool placeable = true, int width = 100, int height = 100, int objects = 4) const
    {
        QByteArray out;
        if (placeable) {
            putU32(out, 0x9AC6CDD7);
            putU16(out, 0);
            putU16(out, 0); putU16(out, 0); putU16(out, width); putU16(out, height);
            putU16(out, 96);
            putU32(out, 0);
            putU16(out, 0);
        }
        // Works on a copy, so build stays const and one builder can be built more than once.
        QByteArray body = m_records;
        putU32(body, 3);
        putU16(body, 0);
        putU16(out, 1); putU16(out, 9); putU16(out, 0x300);
        putU32(out, quint32((18 + body.size()) / 2));
        putU16(out, objects);
        putU32(out, 64);
        putU16(out, 0);
        out.append(body);
        return out;
    }
    // Splits a colour across two parameter words: red in the low byte and green in the high byte
    // of the first word, blue in the second. For pure red that gives 255 and 0.
    static int lo(QRgb c) { return qRed(c) | (qGreen(c) << 8); }
    static int hi(QRgb c) { return qBlue(c); }

private:
    QByteArray m_records;
};

// Builds enhanced metafiles on a 4-pixels-per-millimetre reference device.
class EmfBuilder
{
public:
    // The size is in bytes: 8 for type and size plus 4 per value, so a four-value record is 24
    // bytes. Values are cut to 32 bits, which lets negative numbers and float bit patterns be
    // passed as qint64.
    EmfBuilder &record(quint32 type, std::initializer_list<qint64> values)
    {
        putU32(m_records, type);
        putU32(m_records, quint32(8 + 4 * values.size()));
        for (qint64 v : values) putU32(m_records, quint32(v));
        ++m_count;
        return *this;
    }
    // The header record is 108 bytes. Bounds are in pixels, and the frame is in hundredths of a
    // millimetre at 25 per pixel. The reference device is 1000 x 1000 pixels over 250 x 250 mm.
    // The total size and record count include the header and the 20-byte closing record, hence +
    // 20 and + 2.
    QByteArray build(int width = 100, int height = 100, int handles = 4) const
    {
        QByteArray out;
        putU32(out, 1); putU32(out, 108);
        for (int v : {0, 0, width - 1, height - 1}) putU32(out, quint32(v));
        for (int v : {0, 0, width * 25, height * 25}) putU32(out, quint32(v));   // 0.01 mm
        putU32(out, 0x464D4520); putU32(out, 0x10000);
        putU32(out, quint32(108 + m_records.size() + 20));
        putU32(out, quint32(m_count + 2));
        putU16(out, handles); putU16(out, 0);
        putU32(out, 0); putU32(out, 0); putU32(out, 0);
        putU32(out, 1000); putU32(out, 1000); putU32(out, 250); putU32(out, 250);
        putU32(out, 0); putU32(out, 0); putU32(out, 0);
        putU32(out, 250000); putU32(out, 250000);
        out.append(m_records);
        // The closing record is 20 bytes long with type 14, matching the + 20 counted in the
        // header's total size.
        for (quint32 v : {14u, 20u, 0u, 16u, 20u}) putU32(out, v);
        return out;
    }
    // Packs a colour into one record value with red in the lowest byte and blue in the third.
    static qint64 color(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

private:
    QByteArray m_records;
    int m_count = 0;
};

// MAVO_CORPUS_DIR is joined to the literal at compile time, so the build must define it as a
// string literal.
QString corpus(const QString &name) { return QStringLiteral(MAVO_CORPUS_DIR "/metafiles/") + name; }

// Compares all four channels, alpha included, so a transparent pixel never matches an opaque
// colour. A tolerance of 40 lets anti-aliased or rounded colours still match.
bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Each object record is followed by a record carrying that object's index, 0 for the brush and 1
// for the pen, so the rectangle is filled without an outline. Without the placeable header, the
// window records give the same 100 x 100 logical area, so both variants must render alike.
QByteArray redRectangleWmf(bool placeable)
{
    const QRgb red = qRgb(255, 0, 0);
    WmfBuilder b;
    if (!placeable) {
        b.record(0x0103, {8});              // SetMapMode anisotropic
        b.record(0x020B, {0, 0});           // SetWindowOrg
        b.record(0x020C, {100, 100});       // SetWindowExt
    }
    b.record(0x02FC, {0, WmfBuilder::lo(red), WmfBuilder::hi(red), 0})   // solid red brush
        .record(0x012D, {0})
        .record(0x02FA, {5, 0, 0, 0, 0})    // null pen
        .record(0x012D, {1})
        .record(0x041B, {90, 90, 10, 10});  // Rectangle(10, 10, 90, 90)
    return b.build(placeable);
}

} // namespace

class TestMetafile : public QObject
{
    Q_OBJECT

private slots:
    void detectsFormatFromHeaderBytes_data();
    void detectsFormatFromHeaderBytes();
    void drawsWmfRectangleWhereTheWindowPutsIt_data();
    void drawsWmfRectangleWhereTheWindowPutsIt();
    void drawsWmfPolygonWithFillRule();
    void drawsWmfTextInTextColour();
    void wmfSaveAndRestoreBringBackTheBrush();
    void wmfIntersectClipRectLimitsDrawing();
    void drawsEmfShapesThroughMapModeAndWorldTransform();
    void emfPathIsFilledAndClipPathClips();
    void emfStretchDiBitsDrawsTheBitmap();
    void wmfStretchDibDrawsTheBitmap();
    void renderStaysInsideTargetAndKeepsPainterState();
    void reportsPhysicalSizeFromHeaders();
    void damagedPolylineContributesBoundedLines_data();
    void damagedPolylineContributesBoundedLines();
    void hostileRecordsDoNotCrash_data();
    void hostileRecordsDoNotCrash();
    void capsHugeImageSizes();
    void decodesTextByFontCharset_data();
    void decodesTextByFontCharset();
    void corpusFilesLoadOrFailCleanly_data();
    void corpusFilesLoadOrFailCleanly();
    void pillowDrawingsShowTheirShapes_data();
    void pillowDrawingsShowTheirShapes();
};

void TestMetafile::detectsFormatFromHeaderBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("format");
    QTest::newRow("placeable wmf") << redRectangleWmf(true) << int(Metafile::Format::Wmf);
    QTest::newRow("plain wmf") << redRectangleWmf(false) << int(Metafile::Format::Wmf);
    QTest::newRow("emf") << EmfBuilder().build() << int(Metafile::Format::Emf);
    // A PNG signature, empty input and a two-byte input must all be reported as Unknown.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << int(Metafile::Format::Unknown);
    QTest::newRow("empty") << QByteArray() << int(Metafile::Format::Unknown);
    QTest::newRow("short") << QByteArray("\x01\x00", 2) << int(Metafile::Format::Unknown);
}

void TestMetafile::detectsFormatFromHeaderBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(int, format);
    QCOMPARE(int(Metafile::detect(data)), format);
    // load must succeed exactly when detect recognises a format.
    QCOMPARE(Metafile::load(data).has_value(), format != int(Metafile::Format::Unknown));
}

void TestMetafile::drawsWmfRectangleWhereTheWindowPutsIt_data()
{
    QTest::addColumn<bool>("placeable");
    QTest::newRow("placeable header") << true;
    QTest::newRow("window records only") << false;
}

// The rectangle covers 10 to 90 of a 100-unit picture, so at 200 x 200 it spans pixels 20 to 180.
// The centre and (25, 25) are red, while (15, 15) and (185, 185) fall outside it on the white
// background.
void TestMetafile::drawsWmfRectangleWhereTheWindowPutsIt()
{
    QFETCH(bool, placeable);
    const auto mf = Metafile::load(redRectangleWmf(placeable));
    QVERIFY(mf);
    QCOMPARE(mf->bounds(), QRectF(0, 0, 100, 100));
    const QImage img = mf->toImage(QSize(200, 200), Qt::white);
    QCOMPARE(img.size(), QSize(200, 200));
    QVERIFY(near(img.pixel(100, 100), qRgb(255, 0, 0)));
    QVERIFY(near(img.pixel(25, 25), qRgb(255, 0, 0)));
    QVERIFY(near(img.pixel(15, 15), qRgb(255, 255, 255)));
    QVERIFY(near(img.pixel(185, 185), qRgb(255, 255, 255)));
}

void TestMetafile::drawsWmfPolygonWithFillRule()
{
    // Two nested squares in one PolyPolygon: alternate filling leaves the inner one empty.
    const QRgb green = qRgb(0, 160, 0);
    // The record holds the polygon count 2, the point counts 4 and 4, then eight x, y pairs: an
    // outer square from 0 to 100 and an inner one from 25 to 75. Pixel (10, 50) lies in the ring
    // and (50, 50) in the hole, which must stay fully transparent when no background colour is
    // passed.
    const QByteArray data = WmfBuilder()
        .record(0x02FC, {0, WmfBuilder::lo(green), WmfBuilder::hi(green), 0}).record(0x012D, {0})
        .record(0x02FA, {5, 0, 0, 0, 0}).record(0x012D, {1})
        .record(0x0538, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75})
        .build();
    const auto mf = Metafile::load(data);
    QVERIFY(mf);
    const QImage img = mf->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(10, 50), green));
    QCOMPARE(qAlpha(img.pixel(50, 50)), 0);
}

void TestMetafile::drawsWmfTextInTextColour()
{
    // The font record packs its face name two characters per word, low byte first. The text record
    // holds the length 4 and the string in two words, then y before x.
    const QByteArray data = WmfBuilder()
        .record(0x02FB, {-40, 0, 0, 0, 700, 0, 0, 0, 0, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l', 0})
        .record(0x012D, {0})
        .record(0x0209, {0, 0x00ff})        // SetTextColor blue
        .record(0x0102, {1})                // transparent background
        .record(0x0521, {4, 'M' | ('M' << 8), 'M' | ('M' << 8), 30, 10})   // TextOut "MMMM" at (10, 30)
        .build();
    const auto mf = Metafile::load(data);
    QVERIFY(mf);
    const QImage img = mf->toImage(QSize(100, 100));
    // Pixels below half opacity are skipped so that soft glyph edges do not count. Any opaque
    // pixel outside the box starting at (8, 28), or with strong red or green, counts as elsewhere
    // and must not occur. More than 100 strong blue pixels show the text was drawn in the text
    // colour.
    int blue = 0, elsewhere = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            const bool inBox = y >= 28 && y < 75 && x >= 8;
            if (!inBox || qRed(p) > 100 || qGreen(p) > 100) ++elsewhere;
            else if (qBlue(p) > 200) ++blue;
        }
    }
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
    QCOMPARE(elsewhere, 0);
}

void TestMetafile::wmfSaveAndRestoreBringBackTheBrush()
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    // Index 0 is the null pen, 1 the red brush and 2 the blue brush made after the save. The first
    // rectangle, 0 to 50, is filled blue. The restore by -1 must bring back the red brush for the
    // second rectangle, 50 to 100.
    const QByteArray data = WmfBuilder()
        .record(0x02FA, {5, 0, 0, 0, 0}).record(0x012D, {0})
        .record(0x02FC, {0, WmfBuilder::lo(red), WmfBuilder::hi(red), 0}).record(0x012D, {1})
        .record(0x001E, {})                                                     // SaveDC
        .record(0x02FC, {0, WmfBuilder::lo(blue), WmfBuilder::hi(blue), 0}).record(0x012D, {2})
        .record(0x041B, {50, 50, 0, 0})
        .record(0x0127, {-1})                                                   // RestoreDC
        .record(0x041B, {100, 100, 50, 50})
        .build();
    const QImage img = Metafile::load(data)->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(25, 25), blue));
    QVERIFY(near(img.pixel(75, 75), red));
}

void TestMetafile::wmfIntersectClipRectLimitsDrawing()
{
    const QRgb red = qRgb(255, 0, 0);
    // The clip rectangle is stored in reverse order like the rectangle, keeping only x from 0 to
    // 50. The full-picture rectangle then shows red on the left and nothing on the right.
    const QByteArray data = WmfBuilder()
        .record(0x02FA, {5, 0, 0, 0, 0}).record(0x012D, {0})
        .record(0x02FC, {0, WmfBuilder::lo(red), WmfBuilder::hi(red), 0}).record(0x012D, {1})
        .record(0x0416, {100, 50, 0, 0})     // IntersectClipRect(0, 0, 50, 100)
        .record(0x041B, {100, 100, 0, 0})
        .build();
    const QImage img = Metafile::load(data)->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(25, 50), red));
    QCOMPARE(qAlpha(img.pixel(75, 50)), 0);
}

void TestMetafile::drawsEmfShapesThroughMapModeAndWorldTransform()
{
    // MM_ANISOTROPIC: window 1000 x 1000 onto a 100 x 100 pixel viewport, then a
    // world transform shifting by 500 logical units to the right.
    const QRgb orange = qRgb(255, 128, 0);
    // The transform entries are 32-bit floats, so their bit patterns are copied into integers that
    // the builder writes unchanged.
    const qint64 shift = [] { float f = 500; quint32 bits; memcpy(&bits, &f, 4); return qint64(bits); }();
    const qint64 one = [] { float f = 1; quint32 bits; memcpy(&bits, &f, 4); return qint64(bits); }();
    // The rectangle from 0 to 500 logical units is shifted to 500 to 1000. The window-to-viewport
    // scale of 1 / 10 turns that into pixels 50 to 100 across and 0 to 50 down, so only the
    // top-right quarter is orange.
    const QByteArray data = EmfBuilder()
        .record(17, {8}).record(9, {1000, 1000}).record(11, {100, 100})
        .record(39, {1, 0, EmfBuilder::color(orange), 0}).record(37, {1})
        .record(37, {qint64(0x80000008)})                               // NULL_PEN
        .record(35, {one, 0, 0, one, shift, 0})                         // SetWorldTransform
        .record(43, {0, 0, 500, 500})                                   // Rectangle
        .build();
    const auto mf = Metafile::load(data);
    QVERIFY(mf);
    // The 100 pixels at 4 per mm are 25 mm, and 25 / 25.4 × 96 ≈ 94.5, reported as 94.
    QCOMPARE(mf->size(), QSize(94, 94));   // 25 mm at 96 dpi
    const QImage img = mf->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(75, 25), orange));
    QCOMPARE(qAlpha(img.pixel(25, 25)), 0);
    QCOMPARE(qAlpha(img.pixel(75, 75)), 0);
}

void TestMetafile::emfPathIsFilledAndClipPathClips()
{
    const QRgb blue = qRgb(0, 0, 255);
    // The points (0, 0), (50, 0), (50, 100) and (0, 100) outline the left half, which becomes the
    // clip. The rectangle covers the top half, so only the top-left quarter is blue, and (75, 25)
    // and (25, 75) stay transparent.
    const QByteArray data = EmfBuilder()
        .record(39, {1, 0, EmfBuilder::color(blue), 0}).record(37, {1})
        .record(37, {qint64(0x80000008)})
        .record(59, {}).record(27, {0, 0}).record(54, {50, 0}).record(54, {50, 100}).record(54, {0, 100})
        .record(61, {}).record(60, {})
        .record(67, {5})                                                // SelectClipPath(RGN_COPY)
        .record(43, {0, 0, 100, 50})                                    // clipped to the left half
        .build();
    const QImage img = Metafile::load(data)->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(25, 25), blue));
    QCOMPARE(qAlpha(img.pixel(75, 25)), 0);
    QCOMPARE(qAlpha(img.pixel(25, 75)), 0);
}

void TestMetafile::emfStretchDiBitsDrawsTheBitmap()
{
    // A 2 x 1 24-bit bitmap (blue, red) stretched over the whole picture.
    EmfBuilder b;
    // Offsets count from the record start. The 8 bytes of type and size plus 18 values of 4 bytes
    // put the bitmap header at 80, and the pixels follow its 40 bytes at 120. The 8 pixel bytes
    // are two 3-byte pixels padded to a 4-byte row.
    const qint64 bmiOffset = 8 + 72, bitsOffset = bmiOffset + 40;
    // The bitmap header packs 1 plane and 24 bits per pixel into one value. The pixel bytes are
    // read blue, green, red, so the left pixel is blue and the right one red, each stretched over
    // 50 columns.
    b.record(81, {0, 0, 99, 99, 0, 0, 0, 0, 2, 1, bmiOffset, 40, bitsOffset, 8, 0, 0x00CC0020, 100, 100,
                  40, 2, 1, 1 | (24 << 16), 0, 8, 0, 0, 0, 0,
                  0xff | (0x00 << 8) | (0x00 << 16) | (0x00 << 24), 0xff00, 0});
    const QImage img = Metafile::load(b.build())->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(20, 50), qRgb(0, 0, 255)));
    QVERIFY(near(img.pixel(80, 50), qRgb(255, 0, 0)));
}

void TestMetafile::wmfStretchDibDrawsTheBitmap()
{
    // The same 2 x 1 bitmap (blue, red) in a StretchDIB record over the whole window.
    const QByteArray data = WmfBuilder()
        .record(0x0F43, {0x0020, 0x00CC, 0, 1, 2, 0, 0, 100, 100, 0, 0,
                         40, 0, 2, 0, 1, 0, 1, 24, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0x00ff, 0x0000, 0xff00, 0x0000})
        .build();
    const QImage img = Metafile::load(data)->toImage(QSize(100, 100));
    QVERIFY(near(img.pixel(20, 50), qRgb(0, 0, 255)));
    QVERIFY(near(img.pixel(80, 50), qRgb(255, 0, 0)));
}

void TestMetafile::renderStaysInsideTargetAndKeepsPainterState()
{
    // The painter is moved 100 pixels right and given a green pen before rendering. render must
    // draw only into the translated target and leave the pen and transform as it found them.
    const auto mf = Metafile::load(redRectangleWmf(true));
    QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(100, 0);
    p.setPen(Qt::green);
    mf->render(&p, QRectF(0, 0, 100, 100));
    QCOMPARE(p.pen().color(), QColor(Qt::green));
    QCOMPARE(p.transform(), QTransform::fromTranslate(100, 0));
    p.end();
    // The target's centre lands at (150, 50) on the image, and the untouched left half stays
    // white.
    QVERIFY(near(img.pixel(150, 50), qRgb(255, 0, 0)));
    QVERIFY(near(img.pixel(50, 50), qRgb(255, 255, 255)));
}

void TestMetafile::reportsPhysicalSizeFromHeaders()
{
    // 100 units at 96 per inch are 100 / 96 × 25.4 ≈ 26.458 mm. Without the placeable header there
    // is no physical size, yet the pixel size still comes from the window. The EMF at 0.25 mm per
    // pixel gives 200 × 0.25 = 50 by 25 mm.
    const auto wmf = Metafile::load(redRectangleWmf(true));   // 100 units at 96 per inch
    QCOMPARE(wmf->size(), QSize(100, 100));
    QVERIFY(qAbs(wmf->physicalSizeMm().width() - 26.458) < 0.01);
    const auto plain = Metafile::load(redRectangleWmf(false));
    QVERIFY(plain->physicalSizeMm().isEmpty());
    QCOMPARE(plain->size(), QSize(100, 100));
    const auto emf = Metafile::load(EmfBuilder().build(200, 100));
    QCOMPARE(emf->physicalSizeMm(), QSizeF(50, 25));
}

void TestMetafile::damagedPolylineContributesBoundedLines_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<bool>("cut");
    // The fixed seed keeps the garbage row the same on every run. Casting to qint16 spreads its
    // points over -32768 to 32767, far outside the 1600 x 1200 output. The wave stays inside the
    // output, while the star's rays of length 1000 from (800, 600) reach past its edges.
    QRandomGenerator random(11);
    QPolygonF garbage, wave, star;
    for (int i = 0; i < 20000; ++i) {
        garbage << QPointF(qint16(random.generate()), qint16(random.generate()));
        wave << QPointF(i * 1600.0 / 20000, 600 + 500 * std::sin(i / 300.0));
    }
    for (int i = 0; i < 100; ++i)   // lines from the centre to the edge and back
        star << QPointF(800, 600) << QPointF(800 + 1000 * std::cos(i), 600 + 1000 * std::sin(i));
    QTest::newRow("20000 garbage 16-bit points") << garbage << true;
    QTest::newRow("sound wave of 20000 points") << wave << false;
    QTest::newRow("sound star of 100 rays") << star << false;
}

// A damaged record's points are scattered over the 16-bit range, so every
// segment crosses the picture and drawing time explodes; the lines a shape
// contributes inside the output are cut at a fixed multiple of its size,
// while sound drawings keep every point.
void TestMetafile::damagedPolylineContributesBoundedLines()
{
    QFETCH(QPolygonF, points);
    QFETCH(bool, cut);
    const QRectF output(0, 0, 1600, 1200);
    QPainterPath path;
    path.addPolygon(points);
    // The budget is MaxCrossings times the output's width plus height, here MaxCrossings × 2800.
    const qreal budget = MetafilePainter::MaxCrossings * (output.width() + output.height());
    const QPainterPath bounded = MetafilePainter::boundedForOutput(path, QTransform(), output);
    QVERIFY(MetafilePainter::lengthInside(bounded, QTransform(), output) <= budget);
    QCOMPARE(bounded.elementCount() < path.elementCount(), cut);
    // For cut rows the unbounded path must exceed twice the budget, so passing the check above
    // means lines were really removed.
    if (cut)
        QVERIFY(MetafilePainter::lengthInside(path, QTransform(), output) > 2 * budget);
    // The bound is taken where the lines land: the same shape drawn at a tenth
    // of the size is bounded by the smaller output.
    const QPainterPath small = MetafilePainter::boundedForOutput(path, QTransform::fromScale(0.1, 0.1),
                                                                 QRectF(0, 0, 160, 120));
    QVERIFY(MetafilePainter::lengthInside(small, QTransform::fromScale(0.1, 0.1), QRectF(0, 0, 160, 120))
            <= budget / 10);
}

// Each row declares counts, sizes or offsets beyond what its record or file holds, or uses extreme
// values such as huge extents or NaN. Loading may fail, but a file that does load must render to a
// non-null image.
void TestMetafile::hostileRecordsDoNotCrash_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("wmf polygon count beyond record")
        << WmfBuilder().record(0x0324, {30000, 1, 2, 3, 4}).build();
    QTest::newRow("wmf record longer than file")
        << WmfBuilder().raw(QByteArray("\xff\xff\xff\x7f\x24\x03", 6)).build();
    QTest::newRow("wmf polypolygon counts beyond record")
        << WmfBuilder().record(0x0538, {60000, 65535, 65535}).build();
    // The header is built with 0 objects, so both records name objects that do not exist.
    QTest::newRow("wmf select and delete unknown objects")
        << WmfBuilder().record(0x012D, {65535}).record(0x01F0, {40000}).build(true, 100, 100, 0);
    QTest::newRow("wmf text longer than record") << WmfBuilder().record(0x0A32, {0, 0, 32000, 6, 1, 2}).build();
    QTest::newRow("wmf bitmap header only")
        << WmfBuilder().record(0x0F43, {0x20, 0xcc, 0, 1, 1, 0, 0, 10, 10, 0, 0, 40, 0, 30000, 0, 30000, 0, 1, 32}).build();
    QTest::newRow("wmf restore far beyond saves") << WmfBuilder().record(0x0127, {-30000}).record(0x0127, {30000}).build();
    QTest::newRow("wmf zero window extent") << WmfBuilder().record(0x020C, {0, 0}).record(0x041B, {1, 1, 0, 0}).build();
    QTest::newRow("emf handle far out of range")
        << EmfBuilder().record(39, {0x7fffffff, 0, 0, 0}).record(37, {0x7ffffff0}).build();
    QTest::newRow("emf polyline count beyond record") << EmfBuilder().record(87, {0, 0, 0, 0, 0x7fffffff, 1}).build();
    QTest::newRow("emf polypolygon counts beyond record")
        << EmfBuilder().record(8, {0, 0, 0, 0, 0x40000000, 0x7fffffff, 5}).build();
    QTest::newRow("emf text offsets outside record")
        << EmfBuilder().record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7fffffff, 0x7ffffff0, 0, 0, 0, 0, 0, 0x7ffffff0}).build();
    QTest::newRow("emf bitmap offsets outside record")
        << EmfBuilder().record(81, {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0x7ffffff0, 40, 0x7ffffff0, 4, 0, 0xcc0020, 10, 10}).build();
    QTest::newRow("emf huge bitmap header")
        << EmfBuilder().record(81, {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 80, 40, 120, 4, 0, 0xcc0020, 10, 10,
                                    40, 0x7fffffff, 0x7fffffff, 1 | (32 << 16), 0, 0, 0, 0, 0, 0, 0}).build();
    QTest::newRow("emf nan transform")
        << EmfBuilder().record(35, {0x7fc00000, 0, 0, 0x7fc00000, 0, 0}).record(43, {0, 0, 10, 10}).build();
    // 3000 identical records come before a single restore by -1.
    QTest::newRow("emf deep save stack") << [] {
        EmfBuilder b;
        for (int i = 0; i < 3000; ++i) b.record(33, {});
        return b.record(34, {-1}).build();
    }();
    QTest::newRow("emf wide pen on a shape millions of pixels wide")
        << EmfBuilder().record(17, {8}).record(11, {5600, 3800})
               .record(38, {1, 0, 400, 0, 0}).record(37, {1})
               .record(86, {0, 0, 0, 0, 4, 0x7fff7fff, qint64(0x80007fff), qint64(0x80008000), 0x7fff8000})
               .build();
    QTest::newRow("emf gradient millions of pixels wide")
        << EmfBuilder().record(17, {8}).record(11, {5600, 3800})
               .record(118, {0, 0, 0, 0, 2, 1, 0, -32768, -32768, 0xff00, 0, 32767, 32767, 0, 0xff00, 0, 1})
               .build();
    // The header takes 108 bytes and the rectangle record 24, so cutting at 120 ends the file
    // inside that record, with no closing record.
    QTest::newRow("emf truncated in the middle") << EmfBuilder().record(43, {0, 0, 10, 10}).build().left(120);
}

void TestMetafile::hostileRecordsDoNotCrash()
{
    QFETCH(QByteArray, data);
    const auto mf = Metafile::load(data);
    if (mf)
        QVERIFY(!mf->toImage(QSize(64, 64)).isNull());
}

void TestMetafile::capsHugeImageSizes()
{
    // 30000 pixels at 0.25 mm are 7500 mm. The size is capped to 8192 x 4096, keeping the 2 : 1
    // shape, and an even larger toImage request is capped the same way.
    const auto mf = Metafile::load(EmfBuilder().build(30000, 15000));   // 7.5 m wide
    QVERIFY(mf);
    QCOMPARE(mf->size(), QSize(8192, 4096));
    QCOMPARE(mf->toImage(QSize(100000, 50000)).size(), QSize(8192, 4096));
}

void TestMetafile::decodesTextByFontCharset_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("text");
    // Charset 0 must give the euro sign, and 204 and 128 select Cyrillic and Japanese decoding.
    // Charset 2 turns letters into Greek only for the face Symbol, while other faces keep their
    // bytes.
    QTest::newRow("ansi euro sign") << QByteArray("\x80 5") << 0 << QString() << QStringLiteral(u"€ 5");
    QTest::newRow("cyrillic") << QByteArray("\xcc\xe8\xf0") << 204 << QString() << QStringLiteral(u"Мир");
    QTest::newRow("shift-jis") << QByteArray("\x93\xfa\x96\x7b") << 128 << QString() << QStringLiteral(u"日本");
    QTest::newRow("symbol font greek") << QByteArray("abp") << 2 << QStringLiteral("Symbol") << QStringLiteral(u"αβπ");
    QTest::newRow("other symbol font keeps bytes") << QByteArray("ab") << 2 << QStringLiteral("Wingdings") << QStringLiteral("ab");
}

void TestMetafile::decodesTextByFontCharset()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, charset);
    QFETCH(QString, face);
    QFETCH(QString, text);
    QCOMPARE(MetafileText::decode(bytes, charset, face), text);
}

void TestMetafile::corpusFilesLoadOrFailCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loads");
    // corpus with an empty name gives the folder itself, and the whole test is skipped when that
    // folder is absent.
    const QDir dir(corpus(QString()));
    if (!dir.exists())
        QSKIP("corpus not available");
    const QStringList files = dir.entryList({QStringLiteral("*.wmf"), QStringLiteral("*.emf")}, QDir::Files, QDir::Name);
    // Files starting with adversarial_ or containing emfplus_only may fail to load, while every
    // other file must load.
    for (const QString &f : files)
        QTest::newRow(qPrintable(f)) << f << !(f.startsWith(QLatin1String("adversarial_")) || f.contains(QLatin1String("emfplus_only")));
}

void TestMetafile::corpusFilesLoadOrFailCleanly()
{
    QFETCH(QString, file);
    QFETCH(bool, loads);
    QString error;
    const auto mf = Metafile::loadFile(corpus(file), &error);
    // Files whose picture exists only as GDI+ records are refused rather than shown blank.
    if (loads)
        QVERIFY2(mf, qPrintable(error));
    if (file.contains(QLatin1String("emfplus_only")))
        QVERIFY(!mf);
    if (file.contains(QLatin1String("emfplus_dual")))
        QVERIFY(mf && mf->hasEmfPlus());
    // A failed load must leave a non-empty error. A loaded file must have a non-empty size and
    // render to a non-null image.
    if (!mf) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY(!mf->size().isEmpty());
    const QImage img = mf->toImage(QSize(), Qt::white);
    QVERIFY(!img.isNull());
    // Set MAVO_METAFILE_DUMP to a folder to look at the renderings.
    if (const QByteArray dump = qgetenv("MAVO_METAFILE_DUMP"); !dump.isEmpty())
        img.save(QString::fromLocal8Bit(dump) + QLatin1Char('/') + file + QStringLiteral(".png"));
}

void TestMetafile::pillowDrawingsShowTheirShapes_data()
{
    // Both files hold a red disc with a black outline on white; the WMF's
    // window shows only its upper-left part, reaching into the bottom-right corner.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // The WMF is expected at 110 x 110 with the disc reaching (95, 95). The EMF's size is not
    // checked, because its row passes an invalid QSize.
    QTest::newRow("wmf") << QStringLiteral("pillow_drawing.wmf") << QSize(110, 110) << QPoint(95, 95) << QPoint(8, 8);
    QTest::newRow("emf") << QStringLiteral("pillow_drawing.emf") << QSize() << QPoint(53, 53) << QPoint(3, 3);
}

void TestMetafile::pillowDrawingsShowTheirShapes()
{
    QFETCH(QString, file);
    if (!QFile::exists(corpus(file)))
        QSKIP("corpus file not available");
    QFETCH(QSize, size);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    const auto mf = Metafile::loadFile(corpus(file));
    QVERIFY(mf);
    if (size.isValid())
        QCOMPARE(mf->size(), size);
    const QImage img = mf->toImage(QSize(), Qt::white);
    QVERIFY(near(img.pixel(inside), qRgb(255, 0, 0)));
    QVERIFY(near(img.pixel(outside), qRgb(255, 255, 255)));
    // The outline: somewhere on the row through the inside point a dark pixel.
    bool dark = false;
    // Scans the whole row through the inside point for a pixel with red below 80. The red fill and
    // the white background both have red 255, so only the outline can pass.
    for (int x = 0; x < img.width() && !dark; ++x)
        dark = qRed(img.pixel(x, inside.y())) < 80;
    QVERIFY(dark);
}

// Unlike the GUI-less macro in the zoom test, QTEST_MAIN creates a GUI application, which drawing
// text with fonts needs.
QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
