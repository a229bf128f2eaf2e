// SPDX-License-Identifier: GPL-3.0-or-later
// Page objects as a page of a real album file shows them (window and --render alike).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../support/orientedjpeg.h"
#include "base/messageservice.h"
#include "page/objects/picture/pictureobject.h"
#include "page/objects/text/labelobject.h"
#include "page/pagescene.h"
#include "page/placeholders.h"
#include "storage/albumdocument.h"

namespace {

// The height goes to setAlbum and the whole size to loadPage, as in the prefetch test.
const QSize Surface(800, 600);

// Width is passed as raw text so that rows can store "0", "0!", "0%" or "-7!" unchanged.
QByteArray labelSection(int item, const QByteArray &width, const QByteArray &caption)
{
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=Label\r\nLeft=20!\r\nTop=20!\r\nWidth=" + width
        + "\r\nHeight=40!\r\nFontName=Arial\r\nFontSize=10!\r\nCaption=" + caption + "\r\n";
}

// extra is appended after the option flags, for example a Caption2 line.
QByteArray pictureSection(int item, const QByteArray &width, const QByteArray &height, const QByteArray &file,
                          const QByteArray &extra = {})
{
    return "[Item_" + QByteArray::number(item) + "]\r\nItemType=Image\r\nLeft=20!\r\nTop=20!\r\nWidth=" + width
        + "\r\nHeight=" + height + "\r\nFileName=" + file + "\r\nbOption1=False\r\nbOption2=False\r\n" + extra;
}

// The rows of the bounding box of @p colour in @p image (exact match); empty when absent.
QRect boxOf(const QImage &image, QRgb colour, int tolerance = 0)
{
    // A pixel counts when it is fully opaque and each channel is within the tolerance of the
    // colour; with tolerance 8, (250, 5, 3) matches red. A default QRect is null, so the first |=
    // simply takes that pixel's rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && std::abs(qRed(p) - qRed(colour)) <= tolerance
                && std::abs(qGreen(p) - qGreen(colour)) <= tolerance && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestPageSceneObjects : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void albumAndPagePlaceholdersAreFilledIn_data();
    void albumAndPagePlaceholdersAreFilledIn();
    void objectsWithoutStoredSizeSizeThemselves_data();
    void objectsWithoutStoredSizeSizeThemselves();
    void captionSpacingComesFromTheAlbum();
    void albumCornerFileWinsOverTheProgramsOne_data();
    void albumCornerFileWinsOverTheProgramsOne();
    void pagePicturesKeepTheirStoredOrientation_data();
    void pagePicturesKeepTheirStoredOrientation();

private:
    void write(const QString &name, const QByteArray &data);
    /** Opens an album of a cover and two pages; @p general is added to its General section. */
    void openAlbum(const QByteArray &general = {});
    /** Shows page @p index whose file holds @p sections. */
    void showPage(int index, const QByteArray &sections, int items);
    // dynamic_cast yields null when the object at that index is of another type, so callers check
    // the pointer; at() relies on showPage having checked the count.
    template<class T> T *object(int index) const { return dynamic_cast<T *>(&m_scene->objects().at(index)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Used as the application folder, the second place a picture's corner file is looked for.
    std::unique_ptr<QTemporaryDir> m_programDir;
    RecordingMessageService m_messages;
    std::unique_ptr<AlbumDocument> m_album;
    std::unique_ptr<PageScene> m_scene;
};

// Runs before every data row as well, so each row gets new folders and a new album.
void TestPageSceneObjects::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_programDir->isValid());
    m_messages.clear();
    // The scene is reset before the album because it holds the album's raw pointer.
    m_scene.reset();
    m_album.reset();
}

void TestPageSceneObjects::write(const QString &name, const QByteArray &data)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// The index holds a cover, Rome and a ">" entry, Forum. The placeholder rows expect page 2 to
// report chapter Rome and page name Forum.
void TestPageSceneObjects::openAlbum(const QByteArray &general)
{
    write(QStringLiteral("T.alp"), "[General]\r\nAlbumVersion=50\r\n" + general);
    write(QStringLiteral("Tpidx.dat"), "Cover   {C:\\Old\\T0000.pag}\r\nRome   {C:\\Old\\T0001.pag}\r\n"
                                       ">Forum   {C:\\Old\\T0002.pag}\r\n");
    // All pages start empty; showPage later rewrites only the page it shows.
    for (const char *page : {"T0000.pag", "T0001.pag", "T0002.pag"})
        write(QLatin1String(page), "[PageInfo]\r\nItems=0\r\n");
    m_album = std::make_unique<AlbumDocument>();
    QCOMPARE(m_album->openAlbum(m_dir->filePath(QStringLiteral("T.alp")), false, {}, m_messages),
             AlbumDocument::OpenResult::Opened);
    m_scene = std::make_unique<PageScene>();
    PageObjectContext settings;
    settings.applicationFolder = m_programDir->path();
    // Object settings are handed over before setAlbum, so the application folder is known when
    // pages are loaded.
    m_scene->setObjectSettings(settings);
    m_scene->setAlbum(m_album.get(), Surface.height());
}

// The T000%1 name matches the index only for indexes 0 to 2, the pages openAlbum writes.
void TestPageSceneObjects::showPage(int index, const QByteArray &sections, int items)
{
    const QString name = QStringLiteral("T000%1.pag").arg(index);
    write(name, sections + "[PageInfo]\r\nItems=" + QByteArray::number(items) + "\r\n");
    const PageReadResult read = m_scene->loadPage(m_dir->filePath(name), index, false, Surface);
    // On failure the reader's errorString is printed.
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    QCOMPARE(m_scene->objects().count(), items);
}

void TestPageSceneObjects::albumAndPagePlaceholdersAreFilledIn_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The expected dates come from the same placeholderDate helpers and the default locale, so the
    // rows do not depend on the locale's format. The two dates equal the strings stored in the
    // album.
    const QLocale locale;
    const QDateTime created(QDate(2003, 2, 1), QTime(4, 5, 6));
    const QDateTime edited(QDate(2004, 11, 30), QTime(21, 7, 8));
    QTest::newRow("author") << 1 << "by %AUTHOR%" << "by Ann Author";
    QTest::newRow("album name") << 1 << "%ALBUM_NAME%" << "Seaside Summer";
    // The tag is written in lower case here, yet it must still be replaced.
    QTest::newRow("e-mail, any case") << 1 << "%author_email%" << "ann@example.org";
    QTest::newRow("web") << 1 << "%AUTHOR_WEB%" << "www.example.org";
    QTest::newRow("create date") << 1 << "%CREATE_DATE%" << placeholderDate(locale, created);
    QTest::newRow("edit date") << 1 << "%EDIT_DATE%" << placeholderDate(locale, edited);
    QTest::newRow("create date and time") << 1 << "%CREATE_DATETIME%" << placeholderDateTime(locale, created);
    QTest::newRow("edit date and time") << 1 << "%EDIT_DATETIME%" << placeholderDateTime(locale, edited);
    QTest::newRow("chapter of its first page") << 1 << "%CHAPTER_NAME%" << "Rome";
    QTest::newRow("chapter of a later page") << 2 << "In %CHAPTER_NAME%" << "In Rome";
    QTest::newRow("chapter of the cover") << 0 << "%CHAPTER_NAME%" << "Cover";
    QTest::newRow("page name") << 2 << "%PAGE_NAME%" << "Forum";
    // The album has three pages, yet page 2 is expected to read "of 2", so the cover is not
    // counted.
    QTest::newRow("page number and count") << 2 << "Page %PAGE_NUMBER% of %PAGE_COUNT%" << "Page 2 of 2";
}

void TestPageSceneObjects::albumAndPagePlaceholdersAreFilledIn()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    openAlbum("AlbumAuthor=Ann Author\r\nAlbumName=Seaside Summer\r\nAlbumAuthorEmail=ann@example.org\r\n"
              "AlbumAuthorWeb=www.example.org\r\nAlbumCreateDate=2003-02-01 04:05:06\r\n"
              "AlbumLastEditDate=2004-11-30 21:07:08\r\n");
    showPage(page, labelSection(1, "600!", text.toUtf8()), 1);
    const LabelObject *label = object<LabelObject>(0);
    QVERIFY(label);
    QCOMPARE(label->listCaption(), shown);
}

void TestPageSceneObjects::objectsWithoutStoredSizeSizeThemselves_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("picture");
    // Zero or negative stored sizes are expected to come back as 1, while a stored height of 40 is
    // kept.
    QTest::addColumn<QSize>("storedSize"); // what the page reader gives (and --dump shows)
    QTest::newRow("label of width 0") << labelSection(1, "0", "Harbour lights") << false << QSize(1, 40);
    QTest::newRow("label of width 0!") << labelSection(1, "0!", "Harbour lights") << false << QSize(1, 40);
    QTest::newRow("label of width 0%") << labelSection(1, "0%", "Harbour lights") << false << QSize(1, 40);
    QTest::newRow("label of negative width") << labelSection(1, "-7!", "Harbour lights") << false << QSize(1, 40);
    QTest::newRow("picture of size 0") << pictureSection(1, "0", "0", "pic.png") << true << QSize(1, 1);
    QTest::newRow("picture of width 0") << pictureSection(1, "0!", "300!", "pic.png") << true << QSize(1, 300);
    QTest::newRow("picture of height 0") << pictureSection(1, "300!", "0", "pic.png") << true << QSize(300, 1);
}

void TestPageSceneObjects::objectsWithoutStoredSizeSizeThemselves()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, picture);
    QFETCH(QSize, storedSize);
    openAlbum();
    // A 40 x 30 picture: a picture with no stored size must be shown at exactly its own pixel
    // size.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir->filePath(QStringLiteral("pic.png"))));
    showPage(1, section, 1);
    // page().objects holds what the reader gave, while objects() holds what is shown; the test
    // checks both.
    QCOMPARE(m_scene->page().objects.first().rect.size(), storedSize);
    const QRect shown = m_scene->objects().at(0).geometry();
    if (picture) {
        QCOMPARE(shown.size(), QSize(40, 30));
    } else {
        // One line of text, wider than a few letters and well inside the page.
        QVERIFY2(shown.width() > 40 && shown.width() < 400, qPrintable(QString::number(shown.width())));
        QVERIFY2(shown.height() < 40, qPrintable(QString::number(shown.height())));
    }
}

void TestPageSceneObjects::captionSpacingComesFromTheAlbum()
{
    // A square picture under which a caption sits: the image shrinks by the space between them.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Each call reopens the album, which replaces both m_album and m_scene, then measures how tall
    // the red area is inside the shown picture. It returns -1 when object 0 is not a picture.
    const auto redHeight = [&](const QByteArray &general) {
        openAlbum(general);
        image.save(m_dir->filePath(QStringLiteral("square.png")));
        showPage(1, pictureSection(1, "200!", "200!", "square.png", "Caption2=Below\r\n"), 1);
        const PictureObject *picture = object<PictureObject>(0);
        return picture ? boxOf(picture->picture(), qRgb(255, 0, 0), 8).height() : -1;
    };
    const int standard = redHeight({});
    // A spacing of 6 gives the same height as no setting, so 6 is the default.
    const int six = redHeight("TextAndImageSpacing=6\r\n");
    const int none = redHeight("TextAndImageSpacing=0\r\n");
    const int wide = redHeight("TextAndImageSpacing=40\r\n");
    QVERIFY(standard > 100);
    QCOMPARE(six, standard);
    // With spacing 0 the image gains the 6 default pixels; with 40 it loses 40 - 6 = 34. One pixel
    // of rounding is allowed.
    QVERIFY(qAbs(none - (standard + 6)) <= 1);
    QVERIFY(qAbs(wide - (standard - 34)) <= 1);
    // Absurd values: no room left gives the image the whole picture; below 0 is none.
    QCOMPARE(redHeight("TextAndImageSpacing=2147483647\r\n"), 200);
    QCOMPARE(redHeight("TextAndImageSpacing=-2147483648\r\n"), none);
}

void TestPageSceneObjects::albumCornerFileWinsOverTheProgramsOne_data()
{
    QTest::addColumn<bool>("inAlbum");
    QTest::addColumn<bool>("inProgram");
    QTest::addColumn<QString>("albumName"); // the corner file's name beside the album
    QTest::addColumn<QRgb>("expected");
    // Gold must win whenever a file exists beside the album, whatever its letter case; blue shows
    // only when the program folder alone holds one.
    const QRgb gold = qRgb(220, 180, 40), blue = qRgb(30, 60, 200);
    QTest::newRow("beside the album") << true << false << "Gold Corner.bmp" << gold;
    QTest::newRow("beside the album, other letter case") << true << false << "gold corner.BMP" << gold;
    QTest::newRow("both: the album's") << true << true << "Gold Corner.bmp" << gold;
    QTest::newRow("program folder only") << false << true << "Gold Corner.bmp" << blue;
}

void TestPageSceneObjects::albumCornerFileWinsOverTheProgramsOne()
{
    QFETCH(bool, inAlbum);
    QFETCH(bool, inProgram);
    QFETCH(QString, albumName);
    QFETCH(QRgb, expected);
    const auto corner = [](QRgb colour) {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(colour);
        image.setPixel(0, 0, qRgb(255, 255, 255)); // the see-through colour
        return image;
    };
    openAlbum();
    if (inAlbum)
        QVERIFY(corner(qRgb(220, 180, 40)).save(m_dir->filePath(albumName), "BMP"));
    if (inProgram)
        QVERIFY(corner(qRgb(30, 60, 200)).save(QDir(m_programDir->path()).filePath("Gold Corner.bmp"), "BMP"));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir->filePath(QStringLiteral("framed.png"))));
    // RelatedFileName points into a folder that does not exist, so the corner can only be found by
    // its file name, beside the album or in the program folder.
    showPage(1,
             "[Item_1]\r\nItemType=Image\r\nLeft=20!\r\nTop=20!\r\nWidth=200!\r\nHeight=200!\r\n"
             "FileName=framed.png\r\nRelatedFileName=C:\\Program Files\\Viewer\\Gold Corner.bmp\r\n"
             "bOption1=True\r\nbOption2=False\r\n",
             1);
    const PictureObject *picture = object<PictureObject>(0);
    QVERIFY(picture);
    const QImage shown = picture->picture();
    // The corner covers part of the red, so the union of both colours' boxes gives the picture's
    // full extent.
    const QRect red = boxOf(shown, qRgb(255, 0, 0), 8) | boxOf(shown, expected, 8);
    QVERIFY(!red.isEmpty());
    // The corner covers the picture's top-left corner.
    QCOMPARE(shown.pixel(red.topLeft() + QPoint(4, 4)), expected);
}

void TestPageSceneObjects::pagePicturesKeepTheirStoredOrientation_data()
{
    QTest::addColumn<int>("orientation");
    // For every tag the shown picture must be 80 x 40, with a red left half and a blue right half.
    for (int orientation : {1, 3, 6, 8})
        QTest::addRow("EXIF orientation %d", orientation) << orientation;
}

void TestPageSceneObjects::pagePicturesKeepTheirStoredOrientation()
{
    QFETCH(int, orientation);
    openAlbum();
    write(QStringLiteral("turned.jpg"), orientedJpeg(halvesPicture(80, 40), orientation));
    showPage(1, pictureSection(1, "0", "0", "turned.jpg"), 1);
    const PictureObject *picture = object<PictureObject>(0);
    QVERIFY(picture && picture->imageLoaded());
    const QImage shown = picture->picture();
    QCOMPARE(shown.size(), QSize(80, 40));
    // Thresholds of 200 and 60 leave room for JPEG compression error.
    QVERIFY(qRed(shown.pixel(10, 20)) > 200 && qBlue(shown.pixel(10, 20)) < 60);
    QVERIFY(qBlue(shown.pixel(70, 20)) > 200 && qRed(shown.pixel(70, 20)) < 60);
}

QTEST_MAIN(TestPageSceneObjects)
#include "tst_pagesceneobjects.moc"
