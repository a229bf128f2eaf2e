// SPDX-License-Identifier: GPL-3.0-or-later
// Image-index objects on the pages of an album: what they list, what
// "--render" draws of them, and what a click on a picture in the window does.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

#include "base/messageservice.h"
#include "output/rendercommand.h"
#include "page/objects/imageindex/imageindexobject.h"
#include "page/objects/pageobjectlist.h"
#include "page/pagescene.h"
#include "page/pagesnapshot.h"
#include "page/ui/pageobjectcontrols.h"
#include "storage/albumdocument.h"
#include "thumbnails/albumimageindexprovider.h"
#include "thumbnails/imageindex.h"
#include "thumbnails/thumbnailsource.h"
#include "thumbnails/ui/imageindexobjectwidget.h"
#include "thumbnails/ui/thumbnailgridview.h"

namespace {

// The page surface used for the scene, for the render and for the widget surface, so page and
// widget coordinates are the same.
const QSize Surface(800, 600);
// Where the image index lies on page 2: right of the page's own picture.
const QRect IndexRect(300, 20, 480, 560);

// Every test picture is filled with one of these colours, chosen by its base name. Each pair
// differs in some channel by far more than the tolerance of pixelsOf, so counting one colour never
// picks up another.
const QList<QPair<QString, QRgb>> Colours{
    {QStringLiteral("red"), qRgb(220, 30, 30)},      {QStringLiteral("green"), qRgb(30, 200, 40)},
    {QStringLiteral("blue"), qRgb(30, 40, 220)},     {QStringLiteral("yellow"), qRgb(230, 220, 20)},
    {QStringLiteral("cyan"), qRgb(20, 210, 220)},    {QStringLiteral("magenta"), qRgb(210, 20, 200)},
};

// Names are matched with exact case; an unknown name gives 0, which fills a picture with black.
QRgb colourOf(const QString &name)
{
    for (const auto &colour : Colours) {
        if (colour.first == name)
            return colour.second;
    }
    return 0;
}

// A 200 by 150 picture at 20, 20, so it lies left of IndexRect. Its stored folder "C:\Old\" does
// not exist; the tests expect the picture to be found beside the album.
QByteArray pictureSection(int item, const QByteArray &file)
{
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=Image\r\nLeft=20!\r\nTop=20!\r\nWidth=200!\r\n"
           "Height=150!\r\nFileName=C:\\Old\\" + file + "\r\nbOption1=False\r\nbOption2=False\r\n";
}

// Index type, display pages and sorted as the editor stores them: Angle, bOption2, bOption1.
QByteArray indexSection(int item, int type, bool pages, bool sorted, const QByteArray &folder = {})
{
    // Example: indexSection(2, 1, true, false) writes Angle=1, bOption1=False and bOption2=True.
    // The rows use type 0 for the whole album, 1 for the page's chapter and 2 for a folder, which
    // is read from RelatedFileName.
    const auto flag = [](bool on) { return on ? QByteArray("True") : QByteArray("False"); };
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=Image Index\r\nLeft=" + QByteArray::number(IndexRect.x())
        + "!\r\nTop=" + QByteArray::number(IndexRect.y()) + "!\r\nWidth=" + QByteArray::number(IndexRect.width())
        + "!\r\nHeight=" + QByteArray::number(IndexRect.height()) + "!\r\nAngle=" + QByteArray::number(type)
        + "\r\nShadowDepth=0\r\nShadowColor=clWhite\r\nRelatedFileName=" + folder + "\r\nbOption1=" + flag(sorted)
        + "\r\nbOption2=" + flag(pages) + "\r\nTransparent=True\r\n";
}

// Pixels of @p colour (within a small tolerance) inside @p area.
int pixelsOf(const QImage &image, const QRect &area, QRgb colour)
{
    // The area is clipped to the image first, so an area reaching past its edge reads no pixels
    // outside it.
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= 8 && std::abs(qGreen(p) - qGreen(colour)) <= 8
                && std::abs(qBlue(p) - qBlue(colour)) <= 8)
                ++count;
        }
    }
    return count;
}

} // namespace

// Each test writes a four-page album into a fresh folder and checks the index object on page 2,
// either through a scene and its widgets or through the render command.
class TestImageIndexObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void objectsListTheirPictures_data();
    void objectsListTheirPictures();
    void renderDrawsTheThumbnails_data();
    void renderDrawsTheThumbnails();
    void clickOnAPictureOpensItsPageOrThePicture_data();
    void clickOnAPictureOpensItsPageOrThePicture();
    void windowThumbnailsArriveFromTheBackground();
    void rightPressMakesTheObjectCurrentWithItsPicture();

private:
    void write(const QString &name, const QByteArray &data);
    void writePicture(const QString &name);
    /** The album: page 0 red, chapter "Harbour" pages 1 (green) and 2 (blue and the index), chapter "Beach" page 3 (yellow, red). */
    QString writeAlbum(const QByteArray &indexKeys);
    void openScene(const QByteArray &indexKeys, AlbumImageIndexProvider::Pictures pictures);
    ImageIndexObject *indexObject() const;

    // Held by pointer so that init can replace the folder and reset the scene, provider and album
    // for every test.
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingMessageService m_messages;
    std::unique_ptr<AlbumDocument> m_album;
    // Passed to each provider that openScene creates and reset in init, so no entries carry over
    // from a previous test.
    ImageIndex m_index;
    std::unique_ptr<AlbumImageIndexProvider> m_provider;
    std::unique_ptr<PageScene> m_scene;
};

void TestImageIndexObjects::initTestCase()
{
    // QSignalSpy can record objectPressed's PageObject pointer, and value<PageObject *>() read it
    // back, only once the type is registered.
    qRegisterMetaType<PageObject *>();
}

void TestImageIndexObjects::init()
{
    // A new folder per test, so pictures and pages written for an earlier row never remain.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The scene goes first, then the provider, then the album, so each is released before the
    // object it was given.
    m_scene.reset();
    m_provider.reset();
    m_album.reset();
    m_index = ImageIndex();
    m_messages.clear();
}

void TestImageIndexObjects::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write fails the test; QVERIFY and QCOMPARE only return from this helper, so the
    // caller carries on.
    QCOMPARE(file.write(data), data.size());
}

void TestImageIndexObjects::writePicture(const QString &name)
{
    QImage image(120, 90, QImage::Format_RGB32);
    // The colour comes from the base name, so "pics/cyan.png" becomes cyan.
    image.fill(colourOf(QFileInfo(name).baseName()));
    QVERIFY(image.save(m_dir->filePath(name)));
}

QString TestImageIndexObjects::writeAlbum(const QByteArray &indexKeys)
{
    QDir(m_dir->path()).mkpath(QStringLiteral("pics"));
    for (const char *name : {"red.png", "green.png", "blue.png", "yellow.png", "pics/cyan.png", "pics/magenta.png"})
        writePicture(QString::fromLatin1(name));
    write(QStringLiteral("T.alp"), "[General]\r\nAlbumVersion=50\r\n");
    write(QStringLiteral("Tpidx.dat"), "Cover   {C:\\Old\\T0000.pag}\r\nHarbour   {C:\\Old\\T0001.pag}\r\n"
                                       "[Album Page]   {C:\\Old\\T0002.pag}\r\nBeach   {C:\\Old\\T0003.pag}\r\n");
    write(QStringLiteral("T0000.pag"), pictureSection(1, "red.png") + "[PageInfo]\r\nItems=1\r\n");
    write(QStringLiteral("T0001.pag"), pictureSection(1, "green.png") + "[PageInfo]\r\nItems=1\r\n");
    // The index item follows the picture as Item_2, so Items=2 counts both.
    write(QStringLiteral("T0002.pag"), pictureSection(1, "blue.png") + indexKeys + "[PageInfo]\r\nItems=2\r\n");
    write(QStringLiteral("T0003.pag"),
          pictureSection(1, "yellow.png") + pictureSection(2, "RED.PNG") + "[PageInfo]\r\nItems=2\r\n");
    return m_dir->filePath(QStringLiteral("T.alp"));
}

void TestImageIndexObjects::openScene(const QByteArray &indexKeys, AlbumImageIndexProvider::Pictures pictures)
{
    const QString albumFile = writeAlbum(indexKeys);
    m_album = std::make_unique<AlbumDocument>();
    // The album has to open before a provider or scene can use it.
    QCOMPARE(m_album->openAlbum(albumFile, false, {}, m_messages), AlbumDocument::OpenResult::Opened);
    m_provider = std::make_unique<AlbumImageIndexProvider>(m_index, pictures);
    m_provider->setAlbum(m_album.get());
    m_scene = std::make_unique<PageScene>();
    PageObjectContext settings;
    // The provider reaches the objects through the context, so the index object that loadPage
    // builds gets its listing from it.
    settings.imageIndex = m_provider.get();
    m_scene->setObjectSettings(settings);
    m_scene->setAlbum(m_album.get(), Surface.height());
    // Page 2 holds the index; the two objects expected are its blue picture and the index object.
    const PageReadResult read = m_scene->loadPage(m_dir->filePath(QStringLiteral("T0002.pag")), 2, false, Surface);
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    QCOMPARE(m_scene->objects().count(), 2);
    QVERIFY(indexObject());
}

// Returns the first image-index object, or null if there is none; the static_cast relies on the
// kind matching the object's class.
ImageIndexObject *TestImageIndexObjects::indexObject() const
{
    for (const auto &object : m_scene->objects()) {
        if (object->kind() == ObjectKind::ImageIndex)
            return static_cast<ImageIndexObject *>(object.get());
    }
    return nullptr;
}

void TestImageIndexObjects::objectsListTheirPictures_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("problem");

    // In page order red is listed twice, on pages 0 and 3. The folder rows have no pages, and the
    // folder of the album lists only its four pictures, not the album files or the pics subfolder.
    // A missing folder sets a problem text, while an unknown type lists nothing and sets none.
    QTest::newRow("whole album in page order") << indexSection(2, 0, true, false)
                                               << QStringList{"red", "green", "blue", "yellow", "red"}
                                               << QList<int>{0, 1, 2, 3, 3} << false;
    // "RED.PNG" on page 3 is the album's red.png: used twice, it opens the page of its first use.
    QTest::newRow("whole album sorted") << indexSection(2, 0, true, true)
                                        << QStringList{"blue", "green", "red", "red", "yellow"}
                                        << QList<int>{2, 1, 0, 0, 3} << false;
    QTest::newRow("chapter of the page") << indexSection(2, 1, true, false) << QStringList{"green", "blue"}
                                         << QList<int>{1, 2} << false;
    QTest::newRow("folder relative to the album") << indexSection(2, 2, true, false, "pics")
                                                  << QStringList{"cyan", "magenta"} << QList<int>{} << false;
    QTest::newRow("folder of the album") << indexSection(2, 2, false, false)
                                         << QStringList{"blue", "green", "red", "yellow"} << QList<int>{} << false;
    QTest::newRow("missing folder") << indexSection(2, 2, false, false, "gone") << QStringList{} << QList<int>{}
                                    << true;
    QTest::newRow("unknown index type") << indexSection(2, 7, false, false) << QStringList{} << QList<int>{} << false;
}

void TestImageIndexObjects::objectsListTheirPictures()
{
    QFETCH(QByteArray, keys);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, pages);
    QFETCH(bool, problem);

    // Every row builds the listing from the same album, changing only the index item.
    openScene(keys, AlbumImageIndexProvider::Pictures::DecodeAtOnce);
    const ImageIndexObject *object = indexObject();
    QStringList seen;
    for (const QString &file : object->listing().files) {
        // Every listed file must be absolute, whatever form the page stored it in.
        QVERIFY2(QFileInfo(file).isAbsolute(), qPrintable(file));
        seen << QFileInfo(file).completeBaseName();
    }
    QCOMPARE(seen, names);
    QCOMPARE(object->listing().pages, pages);
    QCOMPARE(object->listing().problem.startsWith(QLatin1String("Error setting folder to ")), problem);
    // The size comes from the Width and Height keys, each written with a trailing "!".
    QCOMPARE(object->geometry().size(), IndexRect.size());
    QCOMPARE(object->listCaption(), QStringLiteral("Image Index"));
}

void TestImageIndexObjects::renderDrawsTheThumbnails_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("leftOut");

    // The page's own blue picture lies outside IndexRect, so red and yellow count as left out of
    // the chapter render only if the index draws none of their pixels.
    QTest::newRow("whole album") << indexSection(2, 0, true, false) << QStringList{"red", "green", "blue", "yellow"}
                                 << QStringList{"cyan", "magenta"};
    QTest::newRow("chapter") << indexSection(2, 1, true, false) << QStringList{"green", "blue"}
                             << QStringList{"red", "yellow"};
    QTest::newRow("folder") << indexSection(2, 2, false, false, "pics") << QStringList{"cyan", "magenta"}
                            << QStringList{"red", "green", "blue", "yellow"};
}

void TestImageIndexObjects::renderDrawsTheThumbnails()
{
    QFETCH(QByteArray, keys);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, leftOut);

    const QString album = writeAlbum(keys);
    const QString output = m_dir->filePath(QStringLiteral("page.png"));
    QString errors;
    QTextStream err(&errors);
    // Renders page 2 of the album into page.png; a zero result and an empty error stream are both
    // required.
    QCOMPARE(RenderCommand(err).run(album, 2, Surface, output), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const QImage image(output);
    QCOMPARE(image.size(), Surface);
    // A thumbnail of 120 x 90 fitted into the 100 x 90 box: 100 x 75 pixels of its colour.
    for (const QString &name : std::as_const(shown))
        QVERIFY2(pixelsOf(image, IndexRect, colourOf(name)) >= 7000, qPrintable(name));
    for (const QString &name : std::as_const(leftOut))
        QVERIFY2(pixelsOf(image, IndexRect, colourOf(name)) == 0, qPrintable(name));
    // Only the output was written: no thumbnails beside the album or its pictures.
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 5);
}

// item is the grid cell clicked. A page of -1 means no page is expected, only a preview of the
// named picture.
void TestImageIndexObjects::clickOnAPictureOpensItsPageOrThePicture_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("picture");

    QTest::newRow("first picture, cover") << indexSection(2, 0, true, false) << 0 << 0 << "";
    QTest::newRow("second picture, page 1") << indexSection(2, 0, true, false) << 1 << 1 << "";
    QTest::newRow("last picture, page 3") << indexSection(2, 0, true, false) << 4 << 3 << "";
    // In the sorted list cell 3 is the second red, which opens page 0, the page of its first use.
    QTest::newRow("sorted: second use opens the first") << indexSection(2, 0, true, true) << 3 << 0 << "";
    QTest::newRow("sorted: yellow on page 3") << indexSection(2, 0, true, true) << 4 << 3 << "";
    QTest::newRow("chapter: blue on this page") << indexSection(2, 1, true, false) << 1 << 2 << "";
    // With display pages off the click previews the picture instead; cell 1 of the unsorted album
    // list is green.
    QTest::newRow("without pages the picture") << indexSection(2, 0, false, false) << 1 << -1 << "green.png";
    QTest::newRow("folder shows the picture") << indexSection(2, 2, true, false, "pics") << 1 << -1 << "magenta.png";
}

void TestImageIndexObjects::clickOnAPictureOpensItsPageOrThePicture()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, item);
    QFETCH(int, page);
    QFETCH(QString, picture);

    openScene(keys, AlbumImageIndexProvider::Pictures::RememberedOnly);
    QWidget surface;
    surface.resize(Surface);
    PageObjectControls controls;
    // The maker turns each object into a widget; for the index object it yields an
    // ImageIndexObjectWidget, which the test fetches by tag.
    controls.setWidgetMaker([](PageObject &object, QWidget *parent) -> QWidget * {
        return makeImageIndexObjectWidget(object, parent);
    });
    QSignalSpy clicked(&controls, &PageObjectControls::objectClicked);
    controls.show(m_scene->objects(), &surface);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *widget = qobject_cast<ImageIndexObjectWidget *>(controls.control(indexObject()->tag()));
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    // The surface is as large as the page, so the widget lies exactly at the object's page
    // rectangle.
    QCOMPARE(widget->geometry(), indexObject()->geometry());
    QSignalSpy pages(widget, &ImageIndexObjectWidget::pageRequested);
    QSignalSpy previews(widget, &ImageIndexObjectWidget::previewRequested);

    ThumbnailGridView *grid = widget->grid();
    // Cells are counted from the first visible row, so the point is the centre of the item's cell
    // as shown now.
    const QPoint centre = grid->gridLayout().cellRect(item, grid->firstVisibleRow()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (page >= 0) {
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).toInt(), page);
        QCOMPARE(previews.count(), 0);
    } else {
        QCOMPARE(pages.count(), 0);
        QCOMPARE(previews.count(), 1);
        QCOMPARE(QFileInfo(previews.at(0).at(0).toString()).fileName(), picture);
    }
    // The object's own link never runs: the grid answers the click itself.
    QCOMPARE(clicked.count(), 0);

    // A click beside the pictures does nothing.
    const int count = int(indexObject()->listing().files.size());
    // Cell count is the first cell after the last picture, so clicking its centre hits no picture.
    const QPoint empty = grid->gridLayout().cellRect(count, grid->firstVisibleRow()).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    // The total stays at one signal, from the earlier click.
    QCOMPARE(pages.count() + previews.count(), 1);
}

void TestImageIndexObjects::windowThumbnailsArriveFromTheBackground()
{
    // The whole album in page order, with pictures decoded in the background rather than at once.
    openScene(indexSection(2, 0, true, false), AlbumImageIndexProvider::Pictures::RememberedOnly);
    QWidget surface;
    surface.resize(Surface);
    PageObjectControls controls;
    controls.setWidgetMaker([](PageObject &object, QWidget *parent) -> QWidget * {
        return makeImageIndexObjectWidget(object, parent);
    });
    controls.show(m_scene->objects(), &surface);
    auto *widget = qobject_cast<ImageIndexObjectWidget *>(controls.control(indexObject()->tag()));
    QVERIFY(widget);
    // Keep the desktop's shared thumbnails out of the test.
    widget->grid()->source()->setSharedCache(false);

    // Before anything is decoded a still picture of the page (a page turn) shows placeholders only.
    const QImage before = renderPageSnapshot(*m_scene, Surface);
    // With nothing decoded, the index area of the snapshot has no green pixel at all.
    QCOMPARE(pixelsOf(before, IndexRect, colourOf(QStringLiteral("green"))), 0);

    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // QTRY_VERIFY keeps the event loop running until the background work is idle and the object
    // holds green's thumbnail, or it times out.
    QTRY_VERIFY(widget->grid()->source()->isIdle()
                && !indexObject()->rememberedThumbnail(m_dir->filePath(QStringLiteral("green.png"))).isNull());
    // The widget may paint later than the thumbnail arrives, so this check is also retried.
    QTRY_VERIFY(pixelsOf(widget->grab().toImage(), widget->rect(), colourOf(QStringLiteral("green"))) >= 7000);
    // Shown once, the pictures are in still pictures of the page too.
    const QImage after = renderPageSnapshot(*m_scene, Surface);
    // The snapshot now draws the thumbnail that the object remembered, without decoding anything
    // itself.
    QVERIFY(pixelsOf(after, IndexRect, colourOf(QStringLiteral("green"))) >= 7000);
}

void TestImageIndexObjects::rightPressMakesTheObjectCurrentWithItsPicture()
{
    openScene(indexSection(2, 0, true, false), AlbumImageIndexProvider::Pictures::RememberedOnly);
    QWidget surface;
    surface.resize(Surface);
    PageObjectControls controls;
    controls.setWidgetMaker([](PageObject &object, QWidget *parent) -> QWidget * {
        return makeImageIndexObjectWidget(object, parent);
    });
    QSignalSpy pressed(&controls, &PageObjectControls::objectPressed);
    controls.show(m_scene->objects(), &surface);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    auto *widget = qobject_cast<ImageIndexObjectWidget *>(controls.control(indexObject()->tag()));
    QVERIFY(widget);
    QSignalSpy pages(widget, &ImageIndexObjectWidget::pageRequested);
    ThumbnailGridView *grid = widget->grid();
    // Cell 3 of the unsorted whole-album list is yellow, on page 3.
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                      grid->gridLayout().cellRect(3, grid->firstVisibleRow()).center());
    // The press signal is waited for, in case it comes through the event loop rather than during
    // mousePress.
    QTRY_COMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<PageObject *>(), static_cast<PageObject *>(indexObject()));
    QCOMPARE(pressed.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(controls.currentObject(), static_cast<PageObject *>(indexObject()));
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                        grid->gridLayout().cellRect(3, grid->firstVisibleRow()).center());
    // The right press and release open nothing by themselves.
    QCOMPARE(pages.count(), 0);
    // "Display Thumb" then acts on the picture pressed.
    widget->activateFocusedItem();
    QCOMPARE(pages.count(), 1);
    // The focused item is the pressed cell 3, so the request is for yellow's page 3.
    QCOMPARE(pages.at(0).at(0).toInt(), 3);
}

// These tests show widgets, so a full GUI application object is needed.
QTEST_MAIN(TestImageIndexObjects)
#include "tst_imageindexobjects.moc"
