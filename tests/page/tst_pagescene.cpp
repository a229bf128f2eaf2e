// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "base/pagegeometry.h"
#include "page/backgroundpainter.h"
#include "page/bindingstrip.h"
#include "page/pagescenerenderer.h"
#include "page/placeholders.h"
#include "storage/filereference.h"

namespace {

// A binding tile: a white left margin (its bottom-left colour, so transparent), then stitched leather.
QImage makeTile()
{
    // Tile layout: columns 0 to 5 are white; columns 6 to 23 are leather with red 90 + 3x. On rows
    // 3 and 11 stitch pixels replace it where x % 6 < 3. Row 0 at x = 10 gives qRgb(120, 50, 30),
    // the colour the tests look for.
    QImage tile(24, 16, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int y = 0; y < 16; ++y) {
        for (int x = 6; x < 24; ++x)
            tile.setPixel(x, y, (y % 8 == 3 && x % 6 < 3) ? qRgb(230, 200, 150) : qRgb(90 + x * 3, 50, 30));
    }
    return tile;
}

// Set MAVO_PAGE_PNG_DIR to look at the pictures.
void keep(const QImage &image, const QString &name)
{
    // Without the variable nothing is written, so normal runs leave no files behind.
    const QString dir = qEnvironmentVariable("MAVO_PAGE_PNG_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestPageScene : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void surfaceShowsBackgroundStripAndNumber();
    void pageAreaFramesTheSurfaceAndStacksEdges();
    void windowAndRenderingDrawTheSameSurface();
    void lockedPageAreaIsCentredInAlbumColour();
    void everyBackgroundStyleRenders_data();
    void everyBackgroundStyleRenders();

private:
    // The scene's surface keeps raw pointers to these three members, which live as long as the
    // test object.
    PageBackgroundPainter m_background;
    BindingStrip m_strip;
    PlaceholderExpander m_placeholders;
    PageAreaScene m_scene;
};

void TestPageScene::init()
{
    // The tests compare against m_background.image(...) rather than fixed colours, so this
    // gradient can change without breaking them.
    m_background.setGradient(1, QColor(255, 255, 224), QColor(160, 200, 255));
    // The loader ignores the path and returns the in-memory tile, so the strip needs no file on
    // disk.
    const ImageFileLoader loader = [](const QString &) { return makeTile(); };
    QVERIFY(m_strip.load(BindingSettings{QString(), 20, false}, FileResolver(), loader, 600));
    setPagePlaceholders(m_placeholders, PagePlaceholderValues{3, 10, QStringLiteral("Summer")});
    // Resetting here undoes the lock, colour and current page that
    // lockedPageAreaIsCentredInAlbumColour sets, because init runs before every test.
    m_scene = PageAreaScene();
    m_scene.surface.background = &m_background;
    m_scene.surface.bindingStrip = &m_strip;
    m_scene.surface.placeholders = &m_placeholders;
    m_scene.surface.pageNumber.style = int(PageNumberSettings::Style::BottomCentre);
    m_scene.surface.pageNumber.text = QStringLiteral("Page %PAGE_NUMBER% of %PAGE_COUNT%");
    m_scene.surface.pageNumber.size = 40;
    m_scene.surface.pageContext = PageNumberContext{3, 11, true};
    m_scene.albumBackground = QColor(128, 128, 128);
    // With current page 3 of 11, eight pages are still to come;
    // pageAreaFramesTheSurfaceAndStacksEdges draws its edges from that number.
    m_scene.pageCount = 11;
}

void TestPageScene::surfaceShowsBackgroundStripAndNumber()
{
    const QSize size(400, 300);
    const QImage img = renderPageSurface(m_scene.surface, size);
    keep(img, QStringLiteral("surface"));
    QCOMPARE(img.size(), size);
    // The left border is as wide as the 24-pixel tile.
    QCOMPARE(pageSurfaceMetrics(size, &m_strip).leftBorderWidth, 24);
    // Strip on the left, with the page background showing through its white margin.
    QCOMPARE(img.pixel(10, 0), qRgb(120, 50, 30));
    // Pixels (0,0) and (3,150) fall in the tile's white margin, so the page background must show
    // there unchanged.
    QCOMPARE(img.pixel(0, 0), m_background.image(size).pixel(0, 0));
    QCOMPARE(img.pixel(3, 150), m_background.image(size).pixel(3, 150));
    QCOMPARE(img.pixel(200, 0), m_background.image(size).pixel(200, 0));
    // Some dark text pixels near the bottom centre, none at the top.
    int dark = 0;
    for (int y = 250; y < 300; ++y) {
        for (int x = 150; x < 280; ++x)
            dark += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY(dark > 10);
}

void TestPageScene::pageAreaFramesTheSurfaceAndStacksEdges()
{
    const QSize container(460, 360);
    QImage img(container, QImage::Format_RGB32);
    // Magenta is never drawn by the page area, so any magenta pixel left would be unpainted.
    img.fill(Qt::magenta);
    QPainter p(&img);
    const PageAreaLayout l = paintPageArea(p, m_scene, container);
    p.end();
    keep(img, QStringLiteral("pagearea"));
    keep(img.copy(400, 300, 60, 60).scaled(480, 480), QStringLiteral("pagearea-corner"));
    // The 460 width splits into 5 grey, 1 frame, 428 surface, 1 frame, 20 edge and 5 grey. The 360
    // height splits likewise into 5 + 1 + 328 + 1 + 20 + 5.
    QCOMPARE(l.surface, QRect(6, 6, 428, 328));
    QCOMPARE(img.pixel(0, 0), qRgb(128, 128, 128));
    QCOMPARE(img.pixel(5, 5), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(434, 100), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(100, 334), qRgb(0, 0, 0));
    // Surface x 10 is tile column 10 on row 0, which gives the leather red of 120.
    QCOMPARE(img.pixel(6 + 10, 6), qRgb(120, 50, 30));
    // 8 pages to come fill the 20-pixel edges: the first line below the frame is grey.
    QCOMPARE(img.pixel(5 + 5, 335), qRgb(128, 128, 128));
    QCOMPARE(img.pixel(5 + 4, 335), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(435, 5 + 5), qRgb(128, 128, 128));
    QCOMPARE(img.pixel(454, 354), qRgb(0, 0, 0)); // the last line turning up
    // Height 360 is below width 460, so this samples the diagonal x = y, one pixel per row.
    for (int y = 0; y < img.height(); ++y)
        QVERIFY(img.pixel(y % img.width(), y) != qRgb(255, 0, 255));
}

// Checks that the two paths paint the same pixels: the surface part of renderPageArea must equal
// renderPageSurface at the size layOutPageArea gives, using the same lock and strip edge width.
void TestPageScene::windowAndRenderingDrawTheSameSurface()
{
    const QSize container(500, 380);
    const QImage area = renderPageArea(m_scene, container);
    const PageAreaLayout l = layOutPageArea(container, m_scene.lock, m_strip.edgeWidth());
    const QImage surface = renderPageSurface(m_scene.surface, l.surface.size());
    QCOMPARE(area.copy(l.surface), surface);
}

void TestPageScene::lockedPageAreaIsCentredInAlbumColour()
{
    m_scene.lock = AlbumSizeLock{0, 75};
    m_scene.albumBackground = QColor(40, 60, 40);
    m_scene.surface.pageContext.currentPage = 9;
    const QImage img = renderPageArea(m_scene, QSize(626, 326));
    keep(img, QStringLiteral("locked"));
    // 400 x 300 centred across the 600 x 300 margin box inside the 5-pixel container border.
    QCOMPARE(img.pixel(112, 100), qRgb(40, 60, 40));
    QCOMPARE(img.pixel(113, 100), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(512, 100), qRgb(40, 60, 40));
    QCOMPARE(img.pixel(113, 13), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(113, 12), qRgb(40, 60, 40));
}

void TestPageScene::everyBackgroundStyleRenders_data()
{
    QTest::addColumn<int>("style");
    // Styles 0 to 10 inclusive give eleven data rows.
    for (int style = 0; style <= 10; ++style)
        QTest::addRow("style %d", style) << style;
}

void TestPageScene::everyBackgroundStyleRenders()
{
    QFETCH(int, style);
    m_background.setGradient(style, QColor(0, 40, 120), QColor(250, 230, 160));
    // The page number style cycles through 0 to 3 alongside, so each number position is also
    // drawn.
    m_scene.surface.pageNumber.style = style % 4;
    const QImage img = renderPageArea(m_scene, QSize(420, 320));
    // Names are zero-padded to two digits, for example style07, so they sort in order.
    keep(img, QStringLiteral("style%1").arg(style, 2, 10, QLatin1Char('0')));
    // Only a non-null image is required; the run mainly shows that no style fails to render.
    QVERIFY(!img.isNull());
}

QTEST_MAIN(TestPageScene)
#include "tst_pagescene.moc"
