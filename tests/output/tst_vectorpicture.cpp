// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <optional>

#include "imaging/metafile/metafile.h"
#include "output/vectorpicture.h"

class TestVectorPicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawings_data();
    void drawings();
    void metafiles_data();
    void metafiles();
    void differentReferenceRefused();
};

namespace {

using Drawing = std::function<void(QPainter &)>;

// Paints the drawing into a transparent premultiplied image of size times scale, with the painter
// scaled to match; 180x100 at scale 2 gives 360x200.
QImage raster(const Drawing &draw, const QSize &size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

} // namespace

// Registers the std::function type, so a drawing can be a data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Drawing)

void TestVectorPicture::drawings_data()
{
    QTest::addColumn<Drawing>("draw");
    QTest::addColumn<bool>("vector");

    QTest::newRow("figures") << Drawing([](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkBlue, 3));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QRectF(10, 10, 80, 50));
        p.drawRect(QRectF(100, 20, 60, 40));
        p.drawLine(QPointF(0, 90), QPointF(180, 70));
    }) << true;
    QTest::newRow("moved and turned") << Drawing([](QPainter &p) {
        p.translate(90, 50);
        p.rotate(30);
        p.fillRect(QRectF(-40, -20, 80, 40), Qt::darkGreen);
    }) << true;
    // A hatched brush cannot be written as SVG: the picture stays pixels.
    QTest::newRow("hatched brush") << Drawing([](QPainter &p) {
        p.fillRect(QRectF(0, 0, 180, 100), QBrush(Qt::red, Qt::DiagCrossPattern));
    }) << false;
}

void TestVectorPicture::drawings()
{
    QFETCH(Drawing, draw);
    QFETCH(bool, vector);
    const QSize size(180, 100);
    // Passes the drawing, its size and a twice-size raster as the reference. An empty result means
    // the picture stays pixels.
    const QByteArray svg = vectorPictureSvg(draw, size, raster(draw, size, 2));
    QCOMPARE(!svg.isEmpty(), vector);
    if (vector) {
        // The viewBox must equal the drawing's size in its own units, whatever the reference's
        // resolution.
        QVERIFY(svg.contains("<svg") && svg.contains("viewBox=\"0 0 180 100\""));
        // An embedded <image> would be pixels inside the SVG, which does not count as vectors.
        QVERIFY2(!svg.contains("<image"), svg.constData());
        QVERIFY(QSvgRenderer(svg).isValid());
    }
}

void TestVectorPicture::metafiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("example sun (WMF)") << QStringLiteral(MAVO_EXAMPLE_DIR "/sun.wmf");
    QTest::newRow("corpus WMF") << QStringLiteral(MAVO_CORPUS_DIR "/metafiles/pillow_drawing.wmf");
    QTest::newRow("corpus EMF") << QStringLiteral(MAVO_CORPUS_DIR "/metafiles/pillow_drawing.emf");
}

void TestVectorPicture::metafiles()
{
    QFETCH(QString, path);
    if (!QFileInfo::exists(path))
        QSKIP("sample file not present");
    const std::optional<Metafile> metafile = Metafile::loadFile(path);
    QVERIFY(metafile);
    // Keeps the page at most 400 by 400, so the test rasters stay small for large metafiles.
    const QSize size = metafile->size().boundedTo(QSize(400, 400));
    // The lambda captures metafile and size by reference, and both live until the end of this
    // function.
    const Drawing draw = [&](QPainter &p) { metafile->render(&p, QRectF(QPointF(0, 0), QSizeF(size))); };
    const QByteArray svg = vectorPictureSvg(draw, size, raster(draw, size, 2));
    QVERIFY2(!svg.isEmpty(), "the metafile did not come out as SVG");
    // At least one real vector shape must appear, so an SVG holding only a bare root fails.
    QVERIFY(svg.contains("<path") || svg.contains("<polygon") || svg.contains("<polyline") || svg.contains("<rect")
            || svg.contains("<ellipse"));
}

void TestVectorPicture::differentReferenceRefused()
{
    const Drawing draw = [](QPainter &p) { p.fillRect(QRect(0, 0, 50, 50), Qt::blue); };
    // The reference is a red square while the drawing is blue, so the two cannot match.
    const QImage other = raster([](QPainter &p) { p.fillRect(QRect(0, 0, 50, 50), Qt::red); }, QSize(50, 50), 1);
    QVERIFY(vectorPictureSvg(draw, QSize(50, 50), other).isEmpty());
    // The same drawing at scale 1 is accepted, so the reference need not be twice the drawing's
    // size.
    QVERIFY(!vectorPictureSvg(draw, QSize(50, 50), raster(draw, QSize(50, 50), 1)).isEmpty());
}

QTEST_MAIN(TestVectorPicture)
#include "tst_vectorpicture.moc"
