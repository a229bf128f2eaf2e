// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "page/objects/buttons/buttonpictures.h"
#include "page/objects/buttons/linkglyphs.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/buttons/specialbutton.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectlist.h"
#include "storage/objectrecord.h"

#include "../support/objectimage.h"
#include "../support/pagecontext.h"

namespace {

// The page surface the objects of these tests are built for.
const PageMetrics ButtonPage{800, 600, 20};

// Builds the record that most button tests start from: the object kind, its page rect, the
// autostart flag and the own-window flag. It also sets a fixed file path whose last part,
// clip.dat, is what every kind's list caption is expected to show.
ObjectRecord buttonRecord(ObjectKind kind, const QRect &rect, bool autostart = false, bool ownWindow = false)
{
    ObjectRecord r;
    r.kind = kind;
    r.rect = rect;
    r.autostart = autostart;
    // The own-window flag is stored in options[2]. The rows below show its effect: a video with it
    // set is drawn as a 50×50 button at the rect's corner instead of filling the whole rect.
    r.options[2] = ownWindow;
    r.fileName = QStringLiteral("/album/media/clip.dat");
    return r;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name without that suffix reads through QFETCH.
class TestMediaButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonIsPlacedAndShownByKind_data();
    void buttonIsPlacedAndShownByKind();
    void hintNamesWhatTheButtonDoes_data();
    void hintNamesWhatTheButtonDoes();
    void videoOnThePageShowsItsFrame();
    void activeSoundButtonGetsRedFrame();
    void playingSoundShowsThePlayingPicture();
    void buttonPictureFileReplacesStandardPicture();
    void unreadableButtonPictureIsForgotten();
    void standardPicturesDifferAndAutostartIsHighlighted();
    void toggleLinksLetSpecialButtonStayDown_data();
    void toggleLinksLetSpecialButtonStayDown();
    void specialButtonColourNoneIsTransparent();
    void pressedSpecialButtonLooksSunk();
    void specialButtonGlyphFileReplacesCaption();
    void defaultGlyphExistsForLinkTypesWithGlyph();
};

void TestMediaButtons::buttonIsPlacedAndShownByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("autostart");
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("shown");

    // A 50×50 button is centred in this rect. x = 100 + (150 − 50) / 2 = 150 and y = 100 + (90 −
    // 50) / 2 = 120, which gives the expected QRect(150, 120, 50, 50).
    const QRect big(100, 100, 150, 90);
    QTest::newRow("sound centred in a larger rect") << int(ObjectKind::Sound) << big << false << false << QRect(150, 120, 50, 50) << true;
    QTest::newRow("file centred in a larger rect") << int(ObjectKind::Attachment) << big << false << false << QRect(150, 120, 50, 50) << true;
    // This rect is smaller than 50 both ways, so there is nothing to centre in. The button keeps
    // the rect's top-left corner and takes its full 50×50 size, reaching beyond the rect.
    QTest::newRow("sound in a small rect keeps its corner") << int(ObjectKind::Sound) << QRect(100, 100, 30, 20) << false << false
                                                             << QRect(100, 100, 50, 50) << true;
    // Centring is decided for each axis on its own. The width of 150 leaves room, so x becomes
    // 150. The height of 40 is under 50, so y stays at 100.
    QTest::newRow("sound centred one way only") << int(ObjectKind::Sound) << QRect(100, 100, 150, 40) << false << false
                                                << QRect(150, 100, 50, 50) << true;
    QTest::newRow("video on the page takes the rect") << int(ObjectKind::Video) << big << false << false << big << true;
    // A video shown on the page keeps its rect and only grows a side that is under 50. Here the
    // width goes from 30 to 50 and the height of 80 is unchanged.
    QTest::newRow("small video grows to 50") << int(ObjectKind::Video) << QRect(100, 100, 30, 80) << false << false
                                             << QRect(100, 100, 50, 80) << true;
    QTest::newRow("video in own window is a 50 button at the corner") << int(ObjectKind::Video) << big << false << true
                                                                      << QRect(100, 100, 50, 50) << true;
    // With autostart set, a sound or attachment still gets the centred geometry but is not shown
    // on the page. A video on the page stays visible; one in its own window is hidden.
    QTest::newRow("automatic sound only plays") << int(ObjectKind::Sound) << big << true << false << QRect(150, 120, 50, 50) << false;
    QTest::newRow("automatic file only runs") << int(ObjectKind::Attachment) << big << true << false << QRect(150, 120, 50, 50) << false;
    QTest::newRow("automatic video on the page stays visible") << int(ObjectKind::Video) << big << true << false << big << true;
    QTest::newRow("automatic video in own window only plays") << int(ObjectKind::Video) << big << true << true
                                                              << QRect(100, 100, 50, 50) << false;
}

void TestMediaButtons::buttonIsPlacedAndShownByKind()
{
    QFETCH(int, kind);
    QFETCH(QRect, rect);
    QFETCH(bool, autostart);
    QFETCH(bool, ownWindow);
    QFETCH(QRect, expected);
    QFETCH(bool, shown);
    // The object is created through list and is never deleted in this test.
    PageObjectList list;
    PageObject *object = createPageObject(list, buttonRecord(ObjectKind(kind), rect, autostart, ownWindow),
                                          pageContext(ButtonPage));
    QVERIFY(object);
    QCOMPARE(object->kind(), ObjectKind(kind));
    QCOMPARE(object->geometry(), expected);
    QCOMPARE(object->shownOnPage(), shown);
    // For every kind, the list caption is the file name without its folder.
    QCOMPARE(object->listCaption(), QStringLiteral("clip.dat"));
}

void TestMediaButtons::hintNamesWhatTheButtonDoes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("hint");
    // The hint keeps the file name's own letter case. Attachment rows cover upper- and lower-case
    // extensions, and which one a file has decides between the "Run the program" and "Display the
    // file" wording.
    QTest::newRow("video") << int(ObjectKind::Video) << "/a/b/Film.AVI" << "Display the video, Film.AVI";
    QTest::newRow("sound") << int(ObjectKind::Sound) << "/a/song.mid" << "Play the audio file, song.mid";
    QTest::newRow("program") << int(ObjectKind::Attachment) << "/a/SETUP.EXE" << "Run the program, SETUP.EXE";
    QTest::newRow("script") << int(ObjectKind::Attachment) << "/a/go.bat" << "Run the program, go.bat";
    QTest::newRow("document") << int(ObjectKind::Attachment) << "/a/notes.txt" << "Display the file, notes.txt";
    // An empty file name must give an empty hint rather than a sentence with no name.
    QTest::newRow("no file") << int(ObjectKind::Sound) << "" << "";
}

void TestMediaButtons::hintNamesWhatTheButtonDoes()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, hint);
    QCOMPARE(MediaButton::buttonHint(ObjectKind(kind), file), hint);
}

void TestMediaButtons::videoOnThePageShowsItsFrame()
{
    ObjectRecord r = buttonRecord(ObjectKind::Video, QRect(0, 0, 200, 120));
    // For a video on the page, the style's shadow colour fills the band between the black outer
    // frame and the picture.
    r.style.shadowColor = VclColor(VclColor::Navy);
    MediaButton button(r);
    // Each test calls update with the page context before drawing and requires it to report true.
    QVERIFY(button.update(pageContext(ButtonPage)));
    const QImage image = objectImage(button);
    // The two opposite corners must be black, which shows a one-pixel frame all round. Points a
    // few pixels inside, at (5,5) and (194,60), show the navy band.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(199, 119), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 128));
    QCOMPARE(image.pixelColor(194, 60), QColor(0, 0, 128));
    QVERIFY(image.pixelColor(100, 60) != QColor(0, 0, 128)); // the picture in the middle
}

void TestMediaButtons::activeSoundButtonGetsRedFrame()
{
    MediaButton button(buttonRecord(ObjectKind::Sound, QRect(0, 0, 50, 50)));
    QVERIFY(button.update(pageContext(ButtonPage)));
    QVERIFY(objectImage(button).pixelColor(25, 0) != QColor(Qt::red));
    // setActive reports whether the state changed. The second call with the same value must return
    // false.
    QVERIFY(button.setActive(true));
    QVERIFY(!button.setActive(true));
    // The active frame is red and is checked at the middle of the top edge and the middle of the
    // left edge.
    QCOMPARE(objectImage(button).pixelColor(25, 0), QColor(Qt::red));
    QCOMPARE(objectImage(button).pixelColor(0, 25), QColor(Qt::red));

    // Being active only adds the red frame to sound buttons; an active attachment button keeps its
    // normal picture.
    MediaButton file(buttonRecord(ObjectKind::Attachment, QRect(0, 0, 50, 50)));
    QVERIFY(file.update(pageContext(ButtonPage)));
    file.setActive(true);
    QVERIFY(objectImage(file).pixelColor(25, 0) != QColor(Qt::red));
}

void TestMediaButtons::playingSoundShowsThePlayingPicture()
{
    MediaButton button(buttonRecord(ObjectKind::Sound, QRect(0, 0, 50, 50)));
    QVERIFY(button.update(pageContext(ButtonPage)));
    const QImage idle = objectImage(button);
    // setMediaStatus returns true only when the picture changes. Stopped leaves the idle picture,
    // Playing switches to the standard unhighlighted SoundPlaying picture, Paused keeps it, and
    // None brings back exactly the idle image.
    QVERIFY(!button.setMediaStatus(MediaStatus::Stopped));
    QVERIFY(button.setMediaStatus(MediaStatus::Playing));
    QCOMPARE(objectImage(button), standardButtonPicture(ButtonPicture::SoundPlaying, false));
    QVERIFY(!button.setMediaStatus(MediaStatus::Paused)); // still the playing picture
    QVERIFY(button.setMediaStatus(MediaStatus::None));
    QCOMPARE(objectImage(button), idle);
}

// The button picture is an 80×30 solid green image, so every pixel of the drawn button can be
// checked against one colour.
void TestMediaButtons::buttonPictureFileReplacesStandardPicture()
{
    QTemporaryDir dir;
    QImage picture(80, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const QString path = dir.filePath(QStringLiteral("mybutton.png"));
    QVERIFY(picture.save(path));
    ObjectRecord r = buttonRecord(ObjectKind::Sound, QRect(100, 100, 150, 150));
    r.relatedFileName = path;
    PageObjectList list;
    PageObject *object = createPageObject(list, r, pageContext(ButtonPage));
    QVERIFY(object);
    // Centred as a 50 button, then sized to its picture.
    QCOMPARE(object->geometry(), QRect(150, 150, 80, 30));
    QCOMPARE(static_cast<MediaButton *>(object)->buttonImage(), path);
    QCOMPARE(objectImage(*object).pixelColor(40, 15), QColor(10, 200, 30));
}

// When the related picture file cannot be loaded, buttonImage is cleared and the standard
// unhighlighted File picture is drawn instead.
void TestMediaButtons::unreadableButtonPictureIsForgotten()
{
    ObjectRecord r = buttonRecord(ObjectKind::Attachment, QRect(0, 0, 50, 50));
    r.relatedFileName = QStringLiteral("/nonexistent/button.bmp");
    MediaButton button(r);
    QVERIFY(button.update(pageContext(ButtonPage)));
    QVERIFY(button.buttonImage().isEmpty());
    QCOMPARE(objectImage(button), standardButtonPicture(ButtonPicture::File, false));
}

// The loop checks every ButtonPicture value from 0 through VideoOnPage. Each picture is 50×50 with
// a transparent corner, none equals an earlier one, and its highlighted form differs from the
// plain one.
void TestMediaButtons::standardPicturesDifferAndAutostartIsHighlighted()
{
    QList<QImage> pictures;
    for (int i = 0; i <= int(ButtonPicture::VideoOnPage); ++i) {
        const QImage picture = standardButtonPicture(ButtonPicture(i), false);
        QCOMPARE(picture.size(), QSize(50, 50));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        // QList::contains compares QImage contents pixel by pixel, so this fails if two values
        // yield the same drawing.
        QVERIFY(!pictures.contains(picture));
        pictures << picture;
        QVERIFY(standardButtonPicture(ButtonPicture(i), true) != picture);
    }
    // For a video, the second argument alone switches the result between the own-window playing
    // picture and the on-page picture.
    QCOMPARE(buttonPictureFor(ObjectKind::Video, true, true), ButtonPicture::VideoOwnWindowPlaying);
    QCOMPARE(buttonPictureFor(ObjectKind::Video, false, true), ButtonPicture::VideoOnPage);
    QCOMPARE(buttonPictureFor(ObjectKind::Sound, false, false), ButtonPicture::Sound);
}

// Link types are given as raw integers and cast to AlbumLink::Type. Only the three rows named for
// toggling actions may stay down.
void TestMediaButtons::toggleLinksLetSpecialButtonStayDown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("canDown");
    QTest::newRow("slideshow") << 10 << true;
    QTest::newRow("full screen") << 11 << true;
    QTest::newRow("background music") << 12 << true;
    QTest::newRow("next page") << 1 << false;
    QTest::newRow("no link") << -1 << false;
}

void TestMediaButtons::toggleLinksLetSpecialButtonStayDown()
{
    QFETCH(int, type);
    QFETCH(bool, canDown);
    ObjectRecord r;
    r.kind = ObjectKind::Button;
    r.rect = QRect(0, 0, 100, 30);
    r.link = makeLink(AlbumLink::Type(type), {}, 0);
    SpecialButton button(r);
    QVERIFY(button.update(pageContext(ButtonPage)));
    QCOMPARE(button.canDown(), canDown);
    // setDown returns whether the down state was taken. For links that cannot stay down, it is
    // refused and isDown stays false.
    QCOMPARE(button.setDown(true), canDown);
    QCOMPARE(button.isDown(), canDown);
}

void TestMediaButtons::specialButtonColourNoneIsTransparent()
{
    ObjectRecord r;
    r.kind = ObjectKind::Button;
    r.rect = QRect(0, 0, 100, 30);
    // The flat style without a border is used so that the pixel two rows below the top shows the
    // fill and not a border line.
    r.horizontal = int(SpecialButton::ButtonStyle::FlatNoBorder);
    r.style.shadowColor = VclColor(VclColor::None);
    SpecialButton button(r);
    QVERIFY(button.update(pageContext(ButtonPage)));
    // With the None colour the button reports itself transparent and draws nothing at that pixel
    // (alpha 0). With Yellow, the same pixel takes the album colour.
    QVERIFY(button.isTransparent());
    QCOMPARE(objectImage(button).pixelColor(50, 2).alpha(), 0);

    r.style.shadowColor = VclColor(VclColor::Yellow);
    SpecialButton yellow(r);
    QVERIFY(yellow.update(pageContext(ButtonPage)));
    QCOMPARE(yellow.albumColor(), QColor(255, 255, 0));
    QCOMPARE(objectImage(yellow).pixelColor(50, 2), QColor(255, 255, 0));
}

void TestMediaButtons::pressedSpecialButtonLooksSunk()
{
    ObjectRecord r;
    r.kind = ObjectKind::Button;
    r.rect = QRect(0, 0, 120, 40);
    r.caption = QStringLiteral("Next");
    r.link = makeLink(AlbumLink::Type::NextPage, {}, 0);
    r.style.shadowColor = VclColor(VclColor::Silver);
    PageObjectList list;
    // The builder is used so that the caption and hint come from the link. The static_cast below
    // depends on it returning a SpecialButton for the Button kind.
    PageObject *created = createPageObject(list, r, pageContext(ButtonPage));
    QVERIFY(created);
    auto &button = static_cast<SpecialButton &>(*created);
    // The list caption and the hint describe the link's action, not the record's caption "Next".
    QCOMPARE(button.listCaption(), QStringLiteral("Go to the next page"));
    QCOMPARE(button.hint(), QStringLiteral("Go to the next page"));
    const QImage up = objectImage(button);
    // The raised look has a white top-left edge. After setPressed, that pixel turns dark grey
    // (64,64,64), and the two images must differ.
    QCOMPARE(up.pixelColor(0, 0), QColor(Qt::white)); // raised: light top-left edge
    QVERIFY(button.setPressed(true));
    const QImage down = objectImage(button);
    QCOMPARE(down.pixelColor(0, 0), QColor(64, 64, 64)); // sunk: dark top-left edge
    QVERIFY(up != down);
}

void TestMediaButtons::specialButtonGlyphFileReplacesCaption()
{
    QTemporaryDir dir;
    QImage glyph(20, 20, QImage::Format_RGB32);
    glyph.fill(QColor(200, 0, 200));
    const QString path = dir.filePath(QStringLiteral("glyph.png"));
    QVERIFY(glyph.save(path));
    ObjectRecord r;
    r.kind = ObjectKind::Button;
    // The 20×20 glyph sits in a 60×40 button. Its colour at the centre point (30,20) shows that
    // the glyph is drawn centred in place of the caption "Hidden".
    r.rect = QRect(0, 0, 60, 40);
    r.caption = QStringLiteral("Hidden");
    r.relatedFileName = path;
    SpecialButton button(r);
    QVERIFY(button.update(pageContext(ButtonPage)));
    QCOMPARE(button.glyphFilename(), path);
    QCOMPARE(objectImage(button).pixelColor(30, 20), QColor(200, 0, 200));
}

void TestMediaButtons::defaultGlyphExistsForLinkTypesWithGlyph()
{
    // The None link type has no default glyph. Every type value from 0 through 28 must have one at
    // the requested 24×24 size.
    QVERIFY(linkGlyph(AlbumLink::Type::None, 24).isNull());
    for (int type = 0; type <= 28; ++type) {
        const QImage glyph = linkGlyph(AlbumLink::Type(type), 24);
        QVERIFY2(!glyph.isNull(), qPrintable(QString::number(type)));
        QCOMPARE(glyph.size(), QSize(24, 24));
    }
    // Glyphs for opposite actions must not be the same image.
    QVERIFY(linkGlyph(AlbumLink::Type::NextPage, 24) != linkGlyph(AlbumLink::Type::PreviousPage, 24));
}

// QTEST_MAIN supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestMediaButtons)
#include "tst_mediabuttons.moc"
