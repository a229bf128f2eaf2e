// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

#include "base/messageservice.h"
#include "navigation/launcher.h"
#include "page/objects/buttons/mediabutton.h"
#include "page/objects/pageobject.h"
#include "page/objects/pageobjectbuilder.h"
#include "page/objects/pageobjectlist.h"
#include "page/ui/mediabuttonwidget.h"
#include "page/ui/mediadisplay.h"
#include "page/ui/pageobjectcontrols.h"
#include "shell/objectmenu.h"
#include "shell/ui/pageobjectactions.h"
#include "storage/albumrecord.h"
#include "storage/objectrecord.h"
#include "storage/pagelist.h"

// Lets ObjectRecord and ObjectMenuState be QTest data columns.
Q_DECLARE_METATYPE(ObjectRecord)
Q_DECLARE_METATYPE(ObjectMenuState)

#include "../support/testsounds.h"

namespace {

/** Remembers what would have been handed to the desktop. */
class RecordingLauncher : public Launcher
{
public:
    // Each override turns a request into one text line naming the kind of call and appends it to
    // calls, always reporting success. startProgram ignores the arguments.
    bool openUrl(const QUrl &url) override { return record(QStringLiteral("url ") + url.toString()); }
    bool openFile(const QString &path) override { return record(QStringLiteral("file ") + path); }
    bool startProgram(const QString &program, const QStringList &) override
    {
        return record(QStringLiteral("program ") + program);
    }
    bool composeMail(const QString &address, const QString &subject, const QString &body) override
    {
        // The body is added only when it is not empty, so a mail without one reads "mail address /
        // subject" with nothing after the subject; the e-mail row, whose subject is empty, ends
        // with "/ ".
        return record(QStringLiteral("mail ") + address + QStringLiteral(" / ") + subject
                      + (body.isEmpty() ? QString() : QStringLiteral(" / ") + body));
    }
    // Must point to a list before any request arrives; Page sets it to its own calls.
    QStringList *calls = nullptr;

private:
    bool record(const QString &call)
    {
        calls->append(call);
        return true;
    }
};

// Writes a sine tone of the given length; the tests use a 300 ms and a 4000 ms file.
bool writeWav(const QString &path, int milliseconds)
{
    return writeSineWav(path, milliseconds, 330, 6000);
}

/** A page with objects on a surface, their controls and the click handling, recording what happens. */
struct Page {
    // Wires the actions to the recording launcher and messages, and turns the three request
    // signals into lines such as "page 5" or "album /x/y.alb", in the same calls list as the
    // launcher. Only the Exit and MediaPlayback features are on; tests that need more add them.
    // virusWarning starts true and the album folder is where relative names resolve.
    explicit Page(const QString &folder)
    {
        album.projectFolder = folder;
        album.virusWarning = true;
        launcher.calls = &calls;
        actions = std::make_unique<PageObjectActions>(controls, album, launcher, messages);
        LinkOptions options;
        options.availableFeatures = unsigned(ViewerFeature::Exit) | unsigned(ViewerFeature::MediaPlayback);
        actions->setOptions(options);
        QObject::connect(actions.get(), &PageObjectActions::pageCodeRequested,
                         [this](int code) { calls << QStringLiteral("page %1").arg(code); });
        QObject::connect(actions.get(), &PageObjectActions::albumLoadRequested,
                         [this](const QString &path) { calls << QStringLiteral("album ") + path; });
        QObject::connect(actions.get(), &PageObjectActions::viewerFunctionRequested,
                         [this](ViewerFunction f) { calls << QStringLiteral("function %1").arg(int(f)); });
        // Matches the 800 by 600 metrics that add() gives every object.
        surface.resize(800, 600);
    }
    PageObject *add(const ObjectRecord &record)
    {
        // Builds the object into list with 800 by 600 metrics and whatever pages points to at that
        // moment, so pages must be set before adding a contents object.
        PageObjectContext context;
        context.metrics = PageMetrics{800, 600, 0};
        context.pages = pages;
        return createPageObject(list, record, context);
    }
    // Hands the list to the controls, which place their widgets on surface. surface itself stays
    // hidden until a test calls surface.show().
    void show() { controls.show(list, &surface); }
    // Finds the media button widget that the actions' media control made for object.
    MediaButtonWidget *button(const PageObject *object) const { return actions->media().buttonOf(object); }
    // Formats each recorded message as its kind name, a colon and its text, for example
    // "information: Hello there".
    QStringList messageLines() const
    {
        QStringList lines;
        for (const auto &m : messages.messages())
            lines << MessageService::kindName(m.kind) + QStringLiteral(": ") + m.text;
        return lines;
    }

    // Tests change album fields after construction; actions was built with a reference to it, so
    // those changes take effect.
    AlbumRecord album;
    const PageList *pages = nullptr; ///< what contents lists show
    RecordingMessageService messages;
    RecordingLauncher launcher;
    QStringList calls;
    PageObjectList list;
    QWidget surface;
    PageObjectControls controls;
    // Declared last, so it is destroyed first, before the controls, album, launcher and messages
    // it was given.
    std::unique_ptr<PageObjectActions> actions;
};

// Makes an object of kind at a fixed rectangle, with a link of the given type, related name and
// page; the shape without link row passes -1.
ObjectRecord linked(ObjectKind kind, int type, const QString &related = {}, int page = 0)
{
    ObjectRecord r;
    r.kind = kind;
    r.rect = QRect(10, 10, 100, 40);
    r.link = makeLink(AlbumLink::Type(type), related, page);
    return r;
}

// Makes a media or file button for file at a fixed rectangle. autostart marks it to start when the
// page opens.
ObjectRecord mediaButton(ObjectKind kind, const QString &file, bool autostart = false)
{
    ObjectRecord r;
    r.kind = kind;
    r.rect = QRect(200, 200, 50, 50);
    r.fileName = file;
    r.autostart = autostart;
    return r;
}

// Takes the status argument (the second one) of each recorded mediaStatusChanged emission, in
// order.
QList<MediaStatus> statuses(const QSignalSpy &spy)
{
    QList<MediaStatus> list;
    for (const QList<QVariant> &args : spy)
        list << args.at(1).value<MediaStatus>();
    return list;
}

} // namespace

// Each test builds its own Page in m_dir. The wav files and the files that links must find are
// made once in initTestCase.
class TestPageObjectActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickRunsTheObjectsAction_data();
    void clickRunsTheObjectsAction();
    void mouseClickOnTheControlRunsItsLink();
    void contextMenuOffersWhatTheObjectCanDo_data();
    void contextMenuOffersWhatTheObjectCanDo();
    void pictureCommandsReachTheWindow_data();
    void pictureCommandsReachTheWindow();
    void pictureMenuFollowsTheAlbumsPermissions_data();
    void pictureMenuFollowsTheAlbumsPermissions();
    void soundButtonPlaysToItsEndAsActiveMedia();
    void automaticSoundStartsWhenThePageOpens();
    void playLinkFindsItsButtonOrSaysSo();
    void stopOnTheToolbarEndsPlayback();
    void unplayableSoundSaysSoOncePerClick_data();
    void unplayableSoundSaysSoOncePerClick();
    void pageWithoutMediaKeepsTheToolbarIdle();
    void pageMediaAnnouncesItsStartAndEnd_data();
    void pageMediaAnnouncesItsStartAndEnd();
    void videoPlaysInItsFrameOnThePage();
    void pressedButtonSinksAndComesBack();
    void fileButtonProgramAsksOnClickAndOnPageOpening_data();
    void fileButtonProgramAsksOnClickAndOnPageOpening();
    void contentsRowsOpenTheirPages();

private:
    QTemporaryDir m_dir;
    QString m_shortWav;
    QString m_longWav;
};

void TestPageObjectActions::initTestCase()
{
    // Lets QSignalSpy store MediaStatus arguments.
    qRegisterMetaType<MediaStatus>();
    QVERIFY(m_dir.isValid());
    m_shortWav = m_dir.filePath(QStringLiteral("chime.wav"));
    m_longWav = m_dir.filePath(QStringLiteral("waves.wav"));
    QVERIFY(writeWav(m_shortWav, 300));
    QVERIFY(writeWav(m_longWav, 4000));
    // notes.txt and other.alb only need to exist for the found rows; they stay empty.
    QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    QFile album(m_dir.filePath(QStringLiteral("other.alb")));
    QVERIFY(album.open(QIODevice::WriteOnly));
}

void TestPageObjectActions::clickRunsTheObjectsAction_data()
{
    QTest::addColumn<ObjectRecord>("record");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("messages");

    const QString dir = m_dir.path();
    QTest::newRow("shape: next page") << linked(ObjectKind::Shape, 1) << QStringList{"page -100"} << QStringList{};
    QTest::newRow("shape: cover") << linked(ObjectKind::Shape, 3) << QStringList{"page 0"} << QStringList{};
    QTest::newRow("button: page 5") << linked(ObjectKind::Button, 0, {}, 5) << QStringList{"page 5"} << QStringList{};
    QTest::newRow("button: end of album") << linked(ObjectKind::Button, 27) << QStringList{"page -105"} << QStringList{};
    QTest::newRow("shape: web page") << linked(ObjectKind::Shape, 23, "example.org") << QStringList{"url http://example.org"}
                                     << QStringList{};
    QTest::newRow("shape: e-mail") << linked(ObjectKind::Shape, 24, "ann@example.org") << QStringList{"mail ann@example.org / "}
                                   << QStringList{};
    QTest::newRow("button: message") << linked(ObjectKind::Button, 20, "Hello there") << QStringList{}
                                     << QStringList{"information: Hello there"};
    QTest::newRow("button: album found") << linked(ObjectKind::Button, 21, "other.alb") << QStringList{"album " + dir + "/other.alb"}
                                         << QStringList{};
    QTest::newRow("button: album missing")
        << linked(ObjectKind::Button, 21, "gone.alb") << QStringList{}
        << QStringList{"information: The Album, " + dir + "/gone.alb, could not be located."};
    QTest::newRow("button: exit") << linked(ObjectKind::Button, 22) << QStringList{QStringLiteral("function %1").arg(int(ViewerFunction::Exit))}
                                  << QStringList{};
    QTest::newRow("button: launch document") << linked(ObjectKind::Button, 28, "notes.txt")
                                             << QStringList{"file " + dir + "/notes.txt"} << QStringList{};
    QTest::newRow("file button: document") << mediaButton(ObjectKind::Attachment, dir + "/notes.txt")
                                           << QStringList{"file " + dir + "/notes.txt"} << QStringList{};
    QTest::newRow("file button: missing")
        << mediaButton(ObjectKind::Attachment, dir + "/lost.txt") << QStringList{}
        << QStringList{"warning: The file, " + dir + "/lost.txt, cannot be located."};
    QTest::newRow("sound button: missing")
        << mediaButton(ObjectKind::Sound, dir + "/lost.wav") << QStringList{}
        << QStringList{"warning: The file, " + dir + "/lost.wav, cannot be located."};
    // Each of these link types, even with a file name, must produce neither a call nor a message.
    for (int type : {5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 50, 51})
        QTest::newRow(qPrintable(QStringLiteral("not yet in the viewer: %1").arg(type)))
            << linked(ObjectKind::Button, type, "x.jpg") << QStringList{} << QStringList{};
    QTest::newRow("shape without link") << linked(ObjectKind::Shape, -1) << QStringList{} << QStringList{};
}

void TestPageObjectActions::clickRunsTheObjectsAction()
{
    QFETCH(ObjectRecord, record);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, messages);
    Page page(m_dir.path());
    PageObject *object = page.add(record);
    QVERIFY(object);
    page.show();
    // Runs the click path directly, without mouse events, so the surface never needs to be shown.
    page.actions->viewModeClickObject(object);
    QCOMPARE(page.calls, calls);
    QCOMPARE(page.messageLines(), messages);
}

// Uses real mouse events on the shown control. A press and release both inside it count as a
// click; releasing outside does not.
void TestPageObjectActions::mouseClickOnTheControlRunsItsLink()
{
    Page page(m_dir.path());
    QVERIFY(page.add(linked(ObjectKind::Button, 2)));
    page.show();
    page.surface.show();
    QWidget *control = page.controls.control(1);
    QVERIFY(control && control->isVisible());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(page.calls, QStringList{"page -101"});
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(500, 20)); // released elsewhere: no click
    QCOMPARE(page.calls.size(), 1);
}

void TestPageObjectActions::contextMenuOffersWhatTheObjectCanDo_data()
{
    // The brace lists fill the state's fields in declaration order; the row names say which
    // combination each one stands for.
    QTest::addColumn<ObjectMenuState>("state");
    QTest::addColumn<QStringList>("captions");
    const QString none = QStringLiteral("There are no options for this object");
    QTest::newRow("shape with link") << ObjectMenuState{ObjectKind::Shape, true} << QStringList{"Go to Link"};
    QTest::newRow("shape without link") << ObjectMenuState{ObjectKind::Shape, false} << QStringList{none};
    QTest::newRow("special button") << ObjectMenuState{ObjectKind::Button} << QStringList{"Activate Button"};
    QTest::newRow("idle video") << ObjectMenuState{ObjectKind::Video}
                                << QStringList{"Play Video", "Stop Video", "Play Video in New Window"};
    QTest::newRow("video playing on the page") << ObjectMenuState{ObjectKind::Video, false, true}
                                               << QStringList{"Stop Video", "Play Video in New Window"};
    QTest::newRow("video playing in its window") << ObjectMenuState{ObjectKind::Video, false, true, true}
                                                 << QStringList{"Stop Video"};
    QTest::newRow("video, always own window") << ObjectMenuState{ObjectKind::Video, false, false, false, true}
                                              << QStringList{"Play Video", "Stop Video"};
    QTest::newRow("idle sound") << ObjectMenuState{ObjectKind::Sound} << QStringList{"Play Sound"};
    QTest::newRow("playing sound") << ObjectMenuState{ObjectKind::Sound, false, true} << QStringList{"Stop Sound"};
    QTest::newRow("file button") << ObjectMenuState{ObjectKind::Attachment} << QStringList{"Open File"};
    QTest::newRow("rich text") << ObjectMenuState{ObjectKind::RichText} << QStringList{none};
    QTest::newRow("picture, nothing available") << ObjectMenuState{ObjectKind::Image} << QStringList{none};
    QTest::newRow("picture, everything") << ObjectMenuState{ObjectKind::Image, true, false, false, false, true, true, true, true}
                                         << QStringList{"Display Image", "Save Image...", "E-mail Image...",
                                                        "Set Image as Wallpaper > Centered",
                                                        "Set Image as Wallpaper > Tiled",
                                                        "Set Image as Wallpaper > Stretched", "Print Image..."};
    QTest::newRow("picture, no export") << ObjectMenuState{ObjectKind::Image, false, false, false, false, true, true, false, true}
                                        << QStringList{"Display Image", "Print Image..."};
    QTest::newRow("rich text, print and copy") << ObjectMenuState{ObjectKind::RichText, false, false, false, false, true, true, true, true}
                                               << QStringList{"Print Text", "Copy Text to Clipboard"};
    QTest::newRow("rich text, copy only") << ObjectMenuState{ObjectKind::RichText, false, false, false, false, false, false, false, true}
                                          << QStringList{"Copy Text to Clipboard"};
    QTest::newRow("web page, print") << ObjectMenuState{ObjectKind::Html, false, false, false, false, true, true, true, true}
                                     << QStringList{"Print Image..."};
    QTest::newRow("image index") << ObjectMenuState{ObjectKind::ImageIndex} << QStringList{"Display Thumb"};
    QTest::newRow("contents list") << ObjectMenuState{ObjectKind::Contents} << QStringList{"Go to page..."};
    QTest::newRow("index") << ObjectMenuState{ObjectKind::Index} << QStringList{"Go to page..."};
}

void TestPageObjectActions::contextMenuOffersWhatTheObjectCanDo()
{
    QFETCH(ObjectMenuState, state);
    QFETCH(QStringList, captions);
    QStringList seen;
    const QList<ObjectMenuEntry> entries = objectMenuEntries(state);
    for (const ObjectMenuEntry &entry : entries)
        seen << (entry.submenu.isEmpty() ? entry.caption : entry.submenu + QStringLiteral(" > ") + entry.caption);
    QCOMPARE(seen, captions);
}

// menuCommand -1 means a click; otherwise the named menu command runs. featuresOn adds
// ImageWindow, PrintObject and Sharing; without them, the no image window row expects nothing at
// all. Per the rows, wallpaper styles arrive as 0 for tiled, 1 for centred and 2 for stretched.
void TestPageObjectActions::pictureCommandsReachTheWindow_data()
{
    QTest::addColumn<int>("linkType");
    QTest::addColumn<QString>("related");
    QTest::addColumn<int>("menuCommand"); // -1: a click
    QTest::addColumn<bool>("featuresOn");
    QTest::addColumn<QString>("call");

    const int click = -1;
    QTest::newRow("picture without link keys shows itself") << 50 << "" << click << true << "image /p/beach.jpg";
    QTest::newRow("no image window yet: nothing") << 50 << "" << click << false << "";
    QTest::newRow("link to another picture") << 17 << "rome.jpg" << click << true << "image rome.jpg";
    QTest::newRow("picture prints itself") << 51 << "" << click << true << "print file /p/beach.jpg";
    QTest::newRow("link prints a named file") << 18 << "text.rtf" << click << true << "print file text.rtf";
    QTest::newRow("Display Image passes the picture") << -1 << "" << int(ObjectMenuCommand::DisplayImage) << true
                                                      << "image /p/beach.jpg with picture";
    QTest::newRow("Save Image") << -1 << "" << int(ObjectMenuCommand::SaveImage) << true << "save /p/beach.jpg";
    QTest::newRow("E-mail Image") << -1 << "" << int(ObjectMenuCommand::EmailImage) << true << "email /p/beach.jpg";
    QTest::newRow("wallpaper tiled") << -1 << "" << int(ObjectMenuCommand::WallpaperTiled) << true
                                     << "wallpaper /p/beach.jpg 0";
    QTest::newRow("wallpaper centred") << -1 << "" << int(ObjectMenuCommand::WallpaperCentered) << true
                                       << "wallpaper /p/beach.jpg 1";
    QTest::newRow("wallpaper stretched") << -1 << "" << int(ObjectMenuCommand::WallpaperStretched) << true
                                         << "wallpaper /p/beach.jpg 2";
    QTest::newRow("Print Image") << -1 << "" << int(ObjectMenuCommand::PrintObject) << true << "print object";
}

void TestPageObjectActions::pictureCommandsReachTheWindow()
{
    QFETCH(int, linkType);
    QFETCH(QString, related);
    QFETCH(int, menuCommand);
    QFETCH(bool, featuresOn);
    QFETCH(QString, call);

    Page page(m_dir.path());
    LinkOptions options = page.actions->options();
    if (featuresOn)
        options.availableFeatures |= unsigned(ViewerFeature::ImageWindow) | unsigned(ViewerFeature::PrintObject)
                                   | unsigned(ViewerFeature::Sharing);
    page.actions->setOptions(options);
    ObjectRecord record = linked(ObjectKind::Image, linkType, related);
    record.fileName = QStringLiteral("/p/beach.jpg");
    PageObject *picture = page.add(record);
    // Connected after add, so picture is set. Each lambda compares the object pointer with picture
    // to tell the picture from any other object.
    QObject::connect(page.actions.get(), &PageObjectActions::showImageRequested,
                     [&](const QString &name, PageObject *object) {
                         page.calls << QStringLiteral("image ") + name
                                           + (object == picture ? QStringLiteral(" with picture") : QString());
                     });
    QObject::connect(page.actions.get(), &PageObjectActions::printFileRequested,
                     [&](const QString &name) { page.calls << QStringLiteral("print file ") + name; });
    QObject::connect(page.actions.get(), &PageObjectActions::printObjectRequested, [&](PageObject *object) {
        page.calls << (object == picture ? QStringLiteral("print object") : QStringLiteral("print other"));
    });
    QObject::connect(page.actions.get(), &PageObjectActions::saveImageRequested,
                     [&](const QString &file) { page.calls << QStringLiteral("save ") + file; });
    QObject::connect(page.actions.get(), &PageObjectActions::emailImageRequested,
                     [&](const QString &file) { page.calls << QStringLiteral("email ") + file; });
    QObject::connect(page.actions.get(), &PageObjectActions::imageWallpaperRequested,
                     [&](const QString &file, int style) {
                         page.calls << QStringLiteral("wallpaper %1 %2").arg(file).arg(style);
                     });
    page.show();
    if (menuCommand < 0)
        page.actions->viewModeClickObject(picture);
    else
        page.actions->runMenuCommand(picture, ObjectMenuCommand(menuCommand));
    QCOMPARE(page.calls, call.isEmpty() ? QStringList() : QStringList{call});
    // No row may produce a message, whether something happened or not.
    QVERIFY(page.messages.messages().isEmpty());
}

void TestPageObjectActions::pictureMenuFollowsTheAlbumsPermissions_data()
{
    QTest::addColumn<bool>("objectExport");
    QTest::addColumn<bool>("objectPrint");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("all allowed") << true << true
                                 << QStringList{"Display Image", "Save Image...", "E-mail Image...", "Centered",
                                                "Tiled", "Stretched", "Print Image..."};
    QTest::newRow("no export") << false << true << QStringList{"Display Image", "Print Image..."};
    QTest::newRow("no printing") << true << false
                                 << QStringList{"Display Image", "Save Image...", "E-mail Image...", "Centered",
                                                "Tiled", "Stretched"};
}

// All features are on, so only the album's objectExport and objectPrint flags decide which entries
// remain. Captions are read without their submenu names here.
void TestPageObjectActions::pictureMenuFollowsTheAlbumsPermissions()
{
    QFETCH(bool, objectExport);
    QFETCH(bool, objectPrint);
    QFETCH(QStringList, captions);
    Page page(m_dir.path());
    page.album.objectExport = objectExport;
    page.album.objectPrint = objectPrint;
    LinkOptions options = page.actions->options();
    options.availableFeatures |= unsigned(ViewerFeature::ImageWindow) | unsigned(ViewerFeature::PrintObject)
                               | unsigned(ViewerFeature::Sharing);
    page.actions->setOptions(options);
    ObjectRecord record = linked(ObjectKind::Image, 50);
    record.fileName = QStringLiteral("/p/beach.jpg");
    PageObject *picture = page.add(record);
    QStringList seen;
    for (const ObjectMenuEntry &entry : page.actions->menuEntries(picture))
        seen << entry.caption;
    QCOMPARE(seen, captions);
}

void TestPageObjectActions::soundButtonPlaysToItsEndAsActiveMedia()
{
    Page page(m_dir.path());
    PageObject *object = page.add(mediaButton(ObjectKind::Sound, m_shortWav));
    page.show();
    MediaButtonWidget *button = page.button(object);
    QVERIFY(button);
    QSignalSpy status(button, &MediaButtonWidget::mediaStatusChanged);
    QSignalSpy ended(button, &MediaButtonWidget::trackEnded);
    QSignalSpy failed(button, &MediaButtonWidget::playbackFailed);
    // A press makes it the active media object, the click plays it.
    emit page.controls.objectPressed(object, Qt::LeftButton, QPoint());
    QCOMPARE(page.actions->media().activeMedia(), button);
    QVERIFY(static_cast<MediaButton *>(object)->isActive());
    page.actions->viewModeClickObject(object);
    // Waits up to 12 seconds for the end. A playback failure leads to a skip rather than a
    // failure, since some machines have no usable audio.
    QVERIFY(ended.wait(12000) || !ended.isEmpty() || !failed.isEmpty());
    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot play here: ") + failed.first().at(1).toString()));
    QCOMPARE(page.messageLines(), QStringList{});
    const QList<MediaStatus> seen = statuses(status);
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), MediaStatus::Playing);
    QCOMPARE(seen.last(), MediaStatus::None);
    QCOMPARE(button->status(), MediaStatus::None);
    QVERIFY(!button->display()->isVisible()); // a sound never shows its display
    // The button stays the active media after the sound has ended.
    QCOMPARE(page.actions->media().activeMedia(), button);
}

void TestPageObjectActions::automaticSoundStartsWhenThePageOpens()
{
    Page page(m_dir.path());
    PageObject *quiet = page.add(mediaButton(ObjectKind::Sound, m_shortWav));
    PageObject *automatic = page.add(mediaButton(ObjectKind::Sound, m_longWav, true));
    page.show();
    page.surface.show();
    // The automatic sound's control is hidden on the page, while the other sound's control is
    // visible.
    QVERIFY(page.controls.control(quiet->tag())->isVisible());
    QVERIFY(!page.controls.control(automatic->tag())->isVisible());
    page.actions->activateMediaObjects(true);
    MediaButtonWidget *button = page.button(automatic);
    QCOMPARE(page.actions->media().activeMedia(), button);
    // Only the automatic sound plays. The toolbar then shows Play checked and Pause enabled.
    QTRY_COMPARE_WITH_TIMEOUT(button->status(), MediaStatus::Playing, 5000);
    QCOMPARE(page.button(quiet)->status(), MediaStatus::None);
    QVERIFY(page.actions->media().action(TransportButton::Pause)->isEnabled());
    QVERIFY(page.actions->media().action(TransportButton::Play)->isChecked());
    button->stop();
    // stop() resets the status at once, without waiting.
    QCOMPARE(button->status(), MediaStatus::None);
}

void TestPageObjectActions::playLinkFindsItsButtonOrSaysSo()
{
    Page page(m_dir.path());
    PageObject *sound = page.add(mediaButton(ObjectKind::Sound, m_longWav));
    // Link type 14 names a sound to play. The test's outcomes show the name is matched against the
    // page's sound buttons.
    PageObject *playOther = page.add(linked(ObjectKind::Shape, 14, "other.wav"));
    PageObject *playMine = page.add(linked(ObjectKind::Shape, 14, "WAVES.WAV"));
    page.show();
    page.actions->viewModeClickObject(playOther);
    QCOMPARE(page.messageLines(),
             QStringList{"information: The multimedia file, other.wav, could not be found on the page!"});
    QCOMPARE(page.actions->media().activeMedia(), nullptr);

    page.actions->viewModeClickObject(playMine); // the name matches without regard to case
    MediaButtonWidget *button = page.button(sound);
    QCOMPARE(page.actions->media().activeMedia(), button);
    QTRY_COMPARE_WITH_TIMEOUT(button->status(), MediaStatus::Playing, 5000);
    button->stop();

    page.messages.clear();
    // With no match but an active media from the last click, the active one plays instead of a
    // message being shown.
    page.actions->viewModeClickObject(playOther); // no match, but an active one: that one plays
    QCOMPARE(page.messageLines(), QStringList{});
    QTRY_COMPARE_WITH_TIMEOUT(button->status(), MediaStatus::Playing, 5000);
    button->stop();
}

void TestPageObjectActions::stopOnTheToolbarEndsPlayback()
{
    Page page(m_dir.path());
    PageObject *sound = page.add(mediaButton(ObjectKind::Sound, m_longWav));
    page.show();
    PageMediaControl &media = page.actions->media();
    // Nothing is active yet, so Play on the toolbar takes the first media button.
    media.btnplayClick(TransportButton::Play); // the first media button becomes active and plays
    MediaButtonWidget *button = page.button(sound);
    QCOMPARE(media.activeMedia(), button);
    QTRY_COMPARE_WITH_TIMEOUT(button->status(), MediaStatus::Playing, 5000);
    QVERIFY(static_cast<MediaButton *>(sound)->isPlaying());
    media.btnplayClick(TransportButton::Pause);
    QTRY_COMPARE_WITH_TIMEOUT(button->status(), MediaStatus::Paused, 3000);
    // While paused, the Pause action is checked and disabled; Stop ends playback at once and is
    // left checked.
    QVERIFY(!media.action(TransportButton::Pause)->isEnabled());
    QVERIFY(media.action(TransportButton::Pause)->isChecked());
    media.btnplayClick(TransportButton::Stop);
    QCOMPARE(button->status(), MediaStatus::None);
    QVERIFY(!static_cast<MediaButton *>(sound)->isPlaying());
    QVERIFY(media.action(TransportButton::Stop)->isChecked());
}

void TestPageObjectActions::unplayableSoundSaysSoOncePerClick_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << QByteArray(4096, '\x5a');
    // The explicit length of 16 keeps the zero bytes inside the literal, which would otherwise end
    // the string early.
    QByteArray header("RIFF\x24\x10\x00\x00WAVEfmt ", 16);
    header += QByteArray(16, '\xff'); // a format no decoder knows
    QTest::newRow("broken header") << header + QByteArray(2048, '\0');
    QTest::newRow("empty") << QByteArray();
}

void TestPageObjectActions::unplayableSoundSaysSoOncePerClick()
{
    // A sound that cannot play must say so, once for each click, and
    // leave the toolbar as it is when nothing plays.
    QFETCH(QByteArray, content);
    // The file name comes from the data tag with spaces turned into dashes, so the garbage row
    // writes broken-garbage.wav.
    const QString path = m_dir.filePath(QStringLiteral("broken-%1.wav").arg(QTest::currentDataTag()).replace(' ', '-'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Page page(m_dir.path());
    PageObject *sound = page.add(mediaButton(ObjectKind::Sound, path));
    page.show();
    MediaButtonWidget *button = page.button(sound);
    QVERIFY(button);
    PageMediaControl &media = page.actions->media();
    // Two clicks must give exactly two warnings. Each names the file or is the generic open error,
    // and each leaves Play enabled but unchecked, with Pause and Stop disabled.
    for (int click = 1; click <= 2; ++click) {
        page.actions->viewModeClickObject(sound);
        QTRY_COMPARE_WITH_TIMEOUT(page.messages.messages().size(), click, 15000);
        QTest::qWait(300); // nothing more arrives for the same click
        QCOMPARE(page.messages.messages().size(), click);
        QCOMPARE(page.messages.messages().last().kind, MessageKind::Warning);
        QVERIFY2(page.messages.messages().last().text.contains(QFileInfo(path).fileName())
                     || page.messages.messages().last().text == LinkDispatcher::openErrorText(),
                 qPrintable(page.messages.messages().last().text));
        QVERIFY(button->status() != MediaStatus::Playing);
        QVERIFY(!static_cast<MediaButton *>(sound)->isPlaying());
        QVERIFY(media.action(TransportButton::Play)->isEnabled());
        QVERIFY(!media.action(TransportButton::Play)->isChecked());
        QVERIFY(!media.action(TransportButton::Pause)->isEnabled());
        QVERIFY(!media.action(TransportButton::Stop)->isEnabled());
    }
}

void TestPageObjectActions::pageMediaAnnouncesItsStartAndEnd_data()
{
    // What the background music hears: it holds on a start and plays on after an end,
    // so every start must be followed by an end, whether the sound played or not.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("autostart");
    QTest::addColumn<bool>("plays");
    QTest::newRow("click, plays to its end") << QStringLiteral("chime.wav") << false << true;
    QTest::newRow("automatic start") << QStringLiteral("chime.wav") << true << true;
    QTest::newRow("click, file missing") << QStringLiteral("lost.wav") << false << false;
    QTest::newRow("automatic start, file missing") << QStringLiteral("lost.wav") << true << false;
}

void TestPageObjectActions::pageMediaAnnouncesItsStartAndEnd()
{
    QFETCH(QString, file);
    QFETCH(bool, autostart);
    QFETCH(bool, plays);
    Page page(m_dir.path());
    PageObject *sound = page.add(mediaButton(ObjectKind::Sound, m_dir.filePath(file), autostart));
    page.show();
    PageMediaControl &media = page.actions->media();
    QStringList heard;
    // The lambdas capture heard by reference; it lives to the end of this function, and the
    // signals fire only while it does.
    connect(&media, &PageMediaControl::mediaStarting, this, [&heard] { heard << QStringLiteral("start"); });
    connect(&media, &PageMediaControl::mediaEnded, this, [&heard] { heard << QStringLiteral("end"); });
    MediaButtonWidget *button = page.button(sound);
    QSignalSpy failed(button, &MediaButtonWidget::playbackFailed);
    if (autostart)
        page.actions->activateMediaObjects(true);
    else
        page.actions->viewModeClickObject(sound);
    // A missing file that does not even try to start may say nothing at all.
    QVERIFY(!heard.isEmpty() || !plays);
    if (!heard.isEmpty()) {
        QCOMPARE(heard.first(), QStringLiteral("start"));
        // The end may arrive long after the start, so the last entry is polled for up to 12
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(heard.last(), QStringLiteral("end"), 12000);
    }
    if (plays && !failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot play here: ") + failed.first().at(1).toString()));
    QCOMPARE(button->status(), MediaStatus::None);

    // Leaving the page ends whatever it played.
    heard.clear();
    // For every row, even one that announced nothing before, pageShown must emit mediaEnded
    // exactly once.
    media.pageShown();
    QCOMPARE(heard, QStringList{QStringLiteral("end")});
}

void TestPageObjectActions::pageWithoutMediaKeepsTheToolbarIdle()
{
    // A link shape and a file button give the page no media.
    Page page(m_dir.path());
    page.add(linked(ObjectKind::Shape, 1));
    page.add(mediaButton(ObjectKind::Attachment, m_dir.path() + "/notes.txt"));
    page.show();
    QVERIFY(!page.actions->media().mediaOnPage());
    page.actions->media().btnplayClick(TransportButton::Play);
    QCOMPARE(page.messageLines(), QStringList{"information: No multimedia file is currently selected!"});
    // Play with no media must open nothing, not even the file button's document.
    QVERIFY(page.calls.isEmpty());
}

void TestPageObjectActions::videoPlaysInItsFrameOnThePage()
{
    const QString film = QStringLiteral(MAVO_EXAMPLE_DIR "/boat.avi");
    if (!QFile::exists(film))
        QSKIP("the example album's video is not built");
    Page page(m_dir.path());
    ObjectRecord record = mediaButton(ObjectKind::Video, film);
    // The record's rectangle becomes the display's geometry on the surface.
    record.rect = QRect(100, 50, 320, 240);
    record.options[0] = true; // stretched to the frame
    PageObject *video = page.add(record);
    page.show();
    page.surface.show();
    MediaButtonWidget *button = page.button(video);
    QSignalSpy ended(button, &MediaButtonWidget::trackEnded);
    QSignalSpy failed(button, &MediaButtonWidget::playbackFailed);
    page.actions->viewModeClickObject(video);
    QVERIFY(button->display());
    QCOMPARE(button->display()->geometry(), QRect(100, 50, 320, 240));
    QVERIFY(button->display()->isVisible());
    QVERIFY(!button->display()->ownVideoWindow());
    // The natural size may take a moment to appear. A failure before then leads to a skip.
    QTRY_VERIFY_WITH_TIMEOUT(button->display()->naturalVideoSize().isValid() || !failed.isEmpty(), 8000);
    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot play here: ") + failed.first().at(1).toString()));
    QCOMPARE(button->display()->naturalVideoSize(), QSize(320, 240));
    // A 320 by 240 video in a 320 by 240 frame fills it from the origin.
    QCOMPARE(button->display()->videoRect(), QRect(0, 0, 320, 240));
    QVERIFY(ended.wait(15000) || !ended.isEmpty());
    QVERIFY(!button->display()->isVisible()); // the frame shows again once the video ended
    QCOMPARE(page.messageLines(), QStringList{});
}

void TestPageObjectActions::pressedButtonSinksAndComesBack()
{
    Page page(m_dir.path());
    PageObject *file = page.add(mediaButton(ObjectKind::Attachment, m_dir.path() + "/notes.txt"));
    page.show();
    page.surface.show();
    QWidget *control = page.controls.control(file->tag());
    const QPoint resting = control->pos();
    // Pressing at local 48,48 moves the control one pixel down and to the right. Local 47,47 at
    // release is therefore the same screen point, so the press and release form a click that opens
    // the file.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(48, 48));
    QCOMPARE(control->pos(), resting + QPoint(1, 1));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(47, 47)); // the same screen point
    QCOMPARE(control->pos(), resting);
    QCOMPARE(page.calls, QStringList{"file " + m_dir.path() + "/notes.txt"});
}

void TestPageObjectActions::fileButtonProgramAsksOnClickAndOnPageOpening_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("agree");
    QTest::newRow("click, reader agrees") << false << true;
    QTest::newRow("click, reader declines") << false << false;
    QTest::newRow("page opens, reader agrees") << true << true;
    QTest::newRow("page opens, reader declines") << true << false;
}

void TestPageObjectActions::fileButtonProgramAsksOnClickAndOnPageOpening()
{
    QFETCH(bool, automatic);
    QFETCH(bool, agree);
    // A shell script marked executable, so the file button treats it as a program.
    const QString script = m_dir.filePath(QStringLiteral("start.sh"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

    // The reader's default settings (no launch warnings) and an album that switches its warning off.
    Page page(m_dir.path());
    page.album.name = QStringLiteral("Trip");
    page.album.virusWarning = false;
    page.messages.queueAnswer(agree ? MessageAnswer::Ok : MessageAnswer::Cancel);
    PageObject *button = page.add(mediaButton(ObjectKind::Attachment, script, automatic));
    page.show();
    page.surface.show();
    if (automatic) {
        page.actions->activateMediaObjects(true);
    } else {
        QWidget *control = page.controls.control(button->tag());
        QVERIFY(control && control->isVisible());
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 10));
    }
    // The opening line differs between a click and the page opening. Its parts are joined by blank
    // lines made of \r\n pairs.
    const QString opening = automatic ? QStringLiteral("As this page opens, the album \"Trip\" wants to start the program:")
                                      : QStringLiteral("The album \"Trip\" wants to start the program:");
    QCOMPARE(page.messageLines(),
             QStringList{QStringLiteral("confirmation: ") + opening + QStringLiteral("\r\n\r\n") + script
                         + QStringLiteral("\r\n\r\nThis file is an application, so there is a risk it may contain "
                                          "viruses or perform malicious functions.  Are you sure you want to open it?")});
    // Declining must start nothing at all.
    QCOMPARE(page.calls, agree ? QStringList{QStringLiteral("program ") + script} : QStringList{});
}

void TestPageObjectActions::contentsRowsOpenTheirPages()
{
    PageList pages;
    // Lines hold a title and, in braces, the page file. The line's position gives its page number:
    // Cover 0, Zebras 1, Apples 2.
    pages.setLines({QStringLiteral("Cover   {C:\\A\\T0000.pag}"), QStringLiteral("Zebras   {C:\\A\\T0001.pag}"),
                    QStringLiteral("Apples   {C:\\A\\T0002.pag}")});
    Page page(m_dir.path());
    page.pages = &pages;
    ObjectRecord r;
    r.kind = ObjectKind::Index; // sorted: Apples, Cover, Zebras
    r.rect = QRect(10, 10, 200, 120);
    r.style.angle = 1;
    r.style.shadowDepth = 20;
    r.options[0] = false; // opened by a double click
    PageObject *index = page.add(r);
    QVERIFY(index);
    page.show();
    QWidget *control = page.controls.control(index->tag());
    QVERIFY(control);
    // Rows are 20 pixels high below the border, so row 2's centre sits at y = 2 + 40 + 10 = 52.
    auto rowCentre = [](int row) { return QPoint(20, 2 + row * 20 + 10); }; // inside the two-pixel border

    QCOMPARE(page.actions->menuEntries(index).size(), 1);
    QCOMPARE(page.actions->menuEntries(index).first().command, ObjectMenuCommand::GoToPage);
    page.actions->runMenuCommand(index, ObjectMenuCommand::GoToPage); // no row picked yet
    QCOMPARE(page.calls, QStringList());

    QTest::mouseClick(control, Qt::LeftButton, {}, rowCentre(2));
    QCOMPARE(page.calls, QStringList()); // a single click only picks the row
    page.actions->runMenuCommand(index, ObjectMenuCommand::GoToPage);
    QCOMPARE(page.calls, QStringList{"page 1"});

    page.calls.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseDClick(control, Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseRelease(control, Qt::LeftButton, {}, rowCentre(0));
    QCOMPARE(page.calls, QStringList{"page 2"});
    QCOMPARE(page.messageLines(), QStringList());
}

QTEST_MAIN(TestPageObjectActions)
#include "tst_pageobjectactions.moc"
