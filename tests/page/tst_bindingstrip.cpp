// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "page/bindingstrip.h"
#include "storage/filereference.h"

namespace {

// Rows: red, green, blue; the bottom-left pixel is magenta and so is (3, 0).
QImage makeTile()
{
    // A 4 x 3 opaque tile: one colour per row before the two magenta pixels are set.
    QImage tile(4, 3, QImage::Format_RGB32);
    const QRgb rows[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            tile.setPixel(x, y, rows[y]);
    }
    tile.setPixel(0, 2, qRgb(255, 0, 255));
    // (3, 0) shares the bottom-left colour, so the tests can show that every pixel of that colour
    // turns transparent, not only the corner.
    tile.setPixel(3, 0, qRgb(255, 0, 255));
    return tile;
}

} // namespace

// Tests buildBindingStrip, getBindImage and BindingStrip::load against tiles and files in a
// temporary folder.
class TestBindingStrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before every test, so each test starts with an empty folder.
    void init();
    void tilesOverlapByOneRow();
    void bottomLeftColourBecomesTransparent();
    void oneRowTileStillFillsTheStrip();
    void choosesAlbumTileOrStandardBinding();
    void noEdgeGraphicsLeavesAOnePixelStripAndNoEdges();
    void unreadableTileKeepsThePreviousStrip();

private:
    // Held by pointer so that init can replace it, which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBindingStrip::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBindingStrip::tilesOverlapByOneRow()
{
    // The tile is 3 rows high and copies step by 2. In 8 rows the even rows show a copy's red
    // first row, the odd rows its green second row, and the blue third row is always covered or
    // cut off.
    const QImage strip = buildBindingStrip(makeTile(), 8);
    QCOMPARE(strip.size(), QSize(4, 8));
    // Copies at y = 0, 2, 4, 6: each copy's last row is covered by the next copy's first.
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0)};
    for (int y = 0; y < 7; ++y)
        QCOMPARE(strip.pixel(1, y), expected[y % 2]);
    // Row 7 is the second row of the copy placed at y = 6; that copy's third row falls outside the
    // strip.
    QCOMPARE(strip.pixel(1, 7), qRgb(0, 255, 0));
}

void TestBindingStrip::bottomLeftColourBecomesTransparent()
{
    const QImage strip = buildBindingStrip(makeTile(), 8);
    QCOMPARE(qAlpha(strip.pixel(0, 7)), 0);
    // (3, 0) is magenta and lies in the first row of every copy, at y = 0, 2, 4 and 6, so each of
    // those must be transparent.
    for (int y = 0; y < 8; y += 2)
        QCOMPARE(qAlpha(strip.pixel(3, y)), 0);
    // (0, 6) is the red first row of the last copy and (2, 3) is green, and neither is the key
    // colour.
    QCOMPARE(qAlpha(strip.pixel(0, 6)), 255);
    QCOMPARE(qAlpha(strip.pixel(2, 3)), 255);
}

void TestBindingStrip::oneRowTileStillFillsTheStrip()
{
    // With one row, overlapping by a row leaves no step between copies, yet the strip must still
    // reach its last row.
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(1, 1, 1));
    tile.setPixel(1, 0, qRgb(9, 9, 9));
    const QImage strip = buildBindingStrip(tile, 50);
    QCOMPARE(strip.height(), 50);
    QCOMPARE(strip.pixel(1, 49), qRgb(9, 9, 9));
    // The bottom-left pixel of a one-row tile is (0, 0), so its colour (1, 1, 1) is made
    // transparent all the way down column 0.
    QCOMPARE(qAlpha(strip.pixel(0, 20)), 0);
    // A null tile gives a null strip rather than a strip of nothing.
    QVERIFY(buildBindingStrip(QImage(), 50).isNull());
}

void TestBindingStrip::choosesAlbumTileOrStandardBinding()
{
    const QDir dir(m_dir->path());
    const FileResolver resolver(m_dir->path());
    QFile own(dir.filePath(QStringLiteral("Leather.bmp")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();

    // Only the file name is matched, in any letter case and whatever folder the album names, and
    // the result is the file's own spelling in the resolver's folder.
    QCOMPARE(getBindImage(QStringLiteral("D:\\Work\\leather.BMP"), resolver), dir.filePath(QStringLiteral("Leather.bmp")));
    const QString standard = dir.filePath(QStringLiteral("Standard Binding.bmp"));
    // A missing file and an empty name both fall back to "Standard Binding.bmp" in the folder,
    // even though that file does not exist yet.
    QCOMPARE(getBindImage(QStringLiteral("gone.bmp"), resolver), standard);
    QCOMPARE(getBindImage(QString(), resolver), standard);

    // Found in any letter case, as albums come from Windows.
    QFile std(dir.filePath(QStringLiteral("standard binding.BMP")));
    QVERIFY(std.open(QIODevice::WriteOnly));
    std.close();
    // Once a standard binding exists under another letter case, that spelling is what gets
    // returned.
    QCOMPARE(getBindImage(QString(), resolver), dir.filePath(QStringLiteral("standard binding.BMP")));
}

void TestBindingStrip::noEdgeGraphicsLeavesAOnePixelStripAndNoEdges()
{
    // The tile is saved as the standard binding; the .bmp suffix chooses the format.
    QVERIFY(makeTile().save(m_dir->filePath(QStringLiteral("Standard Binding.bmp"))));
    const FileResolver resolver(m_dir->path());
    BindingStrip strip;
    // With the third setting false, the tile is used: the strip is its 4 pixels wide and 1000 rows
    // tall for the 700 passed in, and the edge width is the 24 given.
    QVERIFY(strip.load(BindingSettings{QString(), 24, false}, resolver, loadImageFile, 700));
    QCOMPARE(strip.width(), 4);
    QCOMPARE(strip.image().height(), 1000);
    QCOMPARE(strip.edgeWidth(), 24);

    // With the third setting true, load still succeeds but keeps no image, a strip 1 pixel wide
    // and no edge width.
    QVERIFY(strip.load(BindingSettings{QString(), 24, true}, resolver, loadImageFile, 700));
    QVERIFY(strip.image().isNull());
    QCOMPARE(strip.width(), 1);
    QCOMPARE(strip.edgeWidth(), 0);
}

void TestBindingStrip::unreadableTileKeepsThePreviousStrip()
{
    const FileResolver resolver(m_dir->path());
    BindingStrip strip;
    // This loader ignores the path it is given, so the first load succeeds without any file on
    // disk.
    const ImageFileLoader tileLoader = [](const QString &) { return makeTile(); };
    QVERIFY(strip.load(BindingSettings{}, resolver, tileLoader, 100));
    // The cache key identifies the image's data, so an equal key later shows that the very same
    // strip was kept.
    const qint64 key = strip.image().cacheKey();

    QFile bad(m_dir->filePath(QStringLiteral("Standard Binding.bmp")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("BM broken");
    bad.close();
    // loadImageFile cannot decode "BM broken", so load reports failure. The old strip stays, but
    // the new edge width of 12 is still taken.
    QVERIFY(!strip.load(BindingSettings{QString(), 12, false}, resolver, loadImageFile, 100));
    QCOMPARE(strip.image().cacheKey(), key);
    QCOMPARE(strip.edgeWidth(), 12);
}

QTEST_MAIN(TestBindingStrip)
#include "tst_bindingstrip.moc"
