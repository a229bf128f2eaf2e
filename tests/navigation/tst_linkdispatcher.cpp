// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrlQuery>

#include "base/messageservice.h"
#include "navigation/clickactionrunner.h"
#include "navigation/launcher.h"
#include "navigation/linkdispatcher.h"
#include "navigation/linkpaths.h"
#include "navigation/mailaddress.h"
#include "platform/desktoplauncher.h"
#include "storage/albumrecord.h"
#include "storage/objectrecord.h"

namespace {

/** Remembers what would have been launched; answers as told. */
class RecordingLauncher : public Launcher
{
public:
    // Each call records one line of text, starting "url ", "file ", "program " or "mail ". Tests
    // compare these lines with what they expect to be launched.
    bool openUrl(const QUrl &url) override { return record(QStringLiteral("url ") + url.toString()); }
    bool openFile(const QString &path) override { return record(QStringLiteral("file ") + path); }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // Arguments are appended after a space only when there are any. A bare program records as
        // "program <path>".
        return record(QStringLiteral("program ") + program + (arguments.isEmpty() ? QString() : u' ' + arguments.join(u' ')));
    }
    bool composeMail(const QString &address, const QString &subject, const QString &body) override
    {
        return record(QStringLiteral("mail ") + address + QStringLiteral(" / ") + subject
                      + (body.isEmpty() ? QString() : QStringLiteral(" / ") + body));
    }

    QStringList calls;
    // The value that every recorded call returns. refusedLaunchSaysSo sets it to false to act as a
    // launcher that fails.
    bool succeed = true;

private:
    bool record(const QString &call)
    {
        calls << call;
        return succeed;
    }
};

// Produces prefixes such as "warning: ", so that expected message lines can be written as plain
// strings.
QString kindPrefix(MessageKind kind)
{
    return MessageService::kindName(kind) + QStringLiteral(": ");
}

QStringList messageLines(const RecordingMessageService &messages)
{
    QStringList lines;
    for (const auto &m : messages.messages())
        lines << kindPrefix(m.kind) + m.text;
    return lines;
}

// Every bit is set, so every feature is enabled. Tests remove one feature with & ~feature.
constexpr unsigned AllFeatures = ~0u;

} // namespace

class TestLinkDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void linkTypeGivesAction_data();
    void linkTypeGivesAction();
    void missingFeatureDoesNothingAndSaysNothing_data();
    void missingFeatureDoesNothingAndSaysNothing();
    void objectKindDecidesClick_data();
    void objectKindDecidesClick();
    void launchAsksBeforeRunning_data();
    void launchAsksBeforeRunning();
    void albumLinkFindsAlbumOrSaysSo_data();
    void albumLinkFindsAlbumOrSaysSo();
    void webAddressGetsPrefixAndOnlyWebSchemes_data();
    void webAddressGetsPrefixAndOnlyWebSchemes();
    void richTextAddressIsWebOrMail_data();
    void richTextAddressIsWebOrMail();
    void mailLinkKeepsOnlyAddressAndSubject_data();
    void mailLinkKeepsOnlyAddressAndSubject();
    void refusedLaunchSaysSo_data();
    void refusedLaunchSaysSo();
    void runnerLeavesWindowActionsToTheWindow();
    void mailtoUrlEncodesSubject_data();
    void mailtoUrlEncodesSubject();
    void pathBelowFolderIgnoresLetterCase_data();
    void pathBelowFolderIgnoresLetterCase();
    void fileButtonFromRecordKeepsItsFile();
    void percentAlbumPathIsOnTheProgramsVolume();
    void desktopLauncherRefusesWhatCannotRun();
    void programsAlwaysAskForConsent_data();
    void programsAlwaysAskForConsent();
    void mailAddressKeepsOnlyToSubjectAndBody_data();
    void mailAddressKeepsOnlyToSubjectAndBody();
    void desktopLauncherReportsAFailedOpener_data();
    void desktopLauncherReportsAFailedOpener();

private:
    // Creates any parent folders, writes the content and, if asked, adds execute bits for the
    // owner.
    void makeFile(const QString &name, const QByteArray &content, bool executable = false);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Builds a fresh dispatcher for each click from the current m_album, m_messages and m_options.
    // A test must therefore set those before calling it.
    ClickAction click(const ClickedObject &object);

    QTemporaryDir m_dir;
    AlbumRecord m_album;
    RecordingMessageService m_messages;
    LinkOptions m_options;
};

void TestLinkDispatcher::makeFile(const QString &name, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
}

// Each file is written with the opening bytes of its kind. Some files are also marked executable.
// The tables below expect handling to depend on that content and on the execute bit, not only on
// the file's name.
void TestLinkDispatcher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    makeFile(QStringLiteral("beach.jpg"), "\xff\xd8\xff");
    makeFile(QStringLiteral("Notes.PDF"), "%PDF-1.4");
    makeFile(QStringLiteral("song.mp3"), "ID3");
    makeFile(QStringLiteral("setup"), "\x7f" "ELF\x02\x01\x01", true);
    makeFile(QStringLiteral("show.sh"), "#!/bin/sh\necho\n", true);
    makeFile(QStringLiteral("deleteall.sh"), "#!/bin/sh\necho\n", true);
    makeFile(QStringLiteral("settings.reg"), "REGEDIT4\n");
    makeFile(QStringLiteral("format-notes.txt"), "text");
    makeFile(QStringLiteral("SETUP.EXE"), "MZ");
    makeFile(QStringLiteral("deleteall.bat"), "@echo off");
    makeFile(QStringLiteral("tool.desktop"), "[Desktop Entry]\n");
    // Memory sticks and CDs mark every file executable; that alone makes no program.
    makeFile(QStringLiteral("photo.bin"), "\xff\xd8\xff", true);
    makeFile(QStringLiteral("Other.alp"), "[General]\n");
    // Launchers in disguise and files that can run without an execute bit.
    makeFile(QStringLiteral("plain.sh"), "#!/bin/sh\necho\n");
    makeFile(QStringLiteral("unmarked"), "\x7f" "ELF\x02\x01\x01");
    makeFile(QStringLiteral("readme.txt"), "# shown as text\n\n[Desktop Entry]\nType=Application\nExec=sh\n");
    makeFile(QStringLiteral("install.py"), "import os\nos.system('true')\n");
    // A 0x80-byte buffer starting with "MZ". The byte at 0x3c is set to 0x40, and "PE\0\0" sits at
    // 0x40. The consent table expects this file to count as a Windows program despite its .dat
    // name.
    QByteArray pe(0x80, '\0');
    pe.replace(0, 2, "MZ");
    pe[0x3c] = 0x40;
    pe.replace(0x40, 4, QByteArray("PE\0\0", 4));
    makeFile(QStringLiteral("holiday.dat"), pe);
    // Only the extension of these files matters to the tests, so their content is a single byte.
    for (const char *name : {"tour.lnk", "page.hta", "show.js", "show.jse", "job.wsf", "game.jar"})
        makeFile(QLatin1String(name), "x");
    // A nested album used for the sub-folder and letter-case lookups.
    makeFile(QStringLiteral("Trips/Summer/Summer.alp"), "[General]\n");
}

// Runs before every test function and every data row, so that album, messages and options never
// carry over between rows. projectFolder ends with '/', so expected messages can write "<dir>name"
// by plain joining. albumFileName supplies the "Album.alp" quoted in consent questions.
void TestLinkDispatcher::init()
{
    m_album = AlbumRecord{};
    m_album.projectFolder = m_dir.path() + u'/';
    m_album.albumFileName = path(QStringLiteral("Album.alp"));
    m_messages.clear();
    m_options = LinkOptions{};
    m_options.availableFeatures = AllFeatures;
}

ClickAction TestLinkDispatcher::click(const ClickedObject &object)
{
    LinkDispatcher dispatcher(m_album, m_messages);
    dispatcher.setOptions(m_options);
    return dispatcher.viewModeClickObject(object);
}

// type holds the numeric AlbumLink::Type values. Relative targets come back as negative page
// codes: -100 for next, -101 for previous, -102 for the previously viewed page, -103 for the start
// of the chapter, -104 for the next chapter and -105 for the end of the album.
void TestLinkDispatcher::linkTypeGivesAction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("related");
    QTest::addColumn<QString>("action");

    QTest::newRow("no link") << -1 << 0 << "" << "Nothing";
    QTest::newRow("page number") << 0 << 7 << "" << "OpenPage(7)";
    QTest::newRow("next page") << 1 << 7 << "" << "OpenPage(-100)";
    QTest::newRow("previous page") << 2 << 0 << "" << "OpenPage(-101)";
    QTest::newRow("cover page") << 3 << 7 << "" << "OpenPage(0)";
    QTest::newRow("previously viewed page") << 4 << 0 << "" << "OpenPage(-102)";
    QTest::newRow("shelf") << 5 << 0 << "" << "RunFunction(Shelf)";
    QTest::newRow("print album") << 6 << 0 << "" << "RunFunction(PrintAlbum)";
    QTest::newRow("find") << 7 << 0 << "" << "RunFunction(FindText)";
    QTest::newRow("image index") << 8 << 0 << "" << "RunFunction(ImageIndex)";
    QTest::newRow("contents") << 9 << 0 << "" << "RunFunction(AlbumContents)";
    QTest::newRow("slideshow") << 10 << 0 << "" << "RunFunction(Slideshow)";
    QTest::newRow("full screen") << 11 << 0 << "" << "RunFunction(FullScreen)";
    QTest::newRow("background music") << 12 << 0 << "" << "RunFunction(BackgroundMusic)";
    QTest::newRow("play active media") << 13 << 0 << "" << "MediaTransport(Play)";
    QTest::newRow("play named media") << 14 << 0 << "song.mp3" << "MediaTransport(Play, song.mp3)";
    QTest::newRow("pause media") << 15 << 0 << "" << "MediaTransport(Pause)";
    QTest::newRow("stop media") << 16 << 0 << "" << "MediaTransport(Stop)";
    QTest::newRow("named image") << 17 << 0 << "beach.jpg" << "ShowImage(beach.jpg)";
    QTest::newRow("print named file") << 18 << 0 << "notes.rtf" << "PrintFile(notes.rtf)";
    QTest::newRow("quick help") << 19 << 0 << "" << "RunFunction(QuickHelp)";
    QTest::newRow("message") << 20 << 0 << "Hello there" << "ShowMessage(information: Hello there)";
    QTest::newRow("album link without album") << 21 << 0 << "" << "Nothing";
    QTest::newRow("exit") << 22 << 0 << "" << "RunFunction(Exit)";
    QTest::newRow("web page") << 23 << 0 << "www.example.org" << "OpenWebAddress(http://www.example.org)";
    QTest::newRow("e-mail") << 24 << 0 << "a@example.org" << "ComposeMail(a@example.org, )";
    QTest::newRow("start of chapter") << 25 << 0 << "" << "OpenPage(-103)";
    QTest::newRow("next chapter") << 26 << 0 << "" << "OpenPage(-104)";
    QTest::newRow("end of album") << 27 << 0 << "" << "OpenPage(-105)";
    // Types 50 and 51 act on the clicked object's own file, passed as the second argument of
    // executeLink.
    QTest::newRow("own image") << 50 << 0 << "" << "ShowImage(clicked.jpg)";
    QTest::newRow("print own image") << 51 << 0 << "" << "PrintFile(clicked.jpg)";
    // A type outside the known set, or a negative one, gives Nothing and no message.
    QTest::newRow("unknown type") << 35 << 0 << "x" << "Nothing";
    QTest::newRow("older page marker") << -55 << 0 << "x" << "Nothing";
}

void TestLinkDispatcher::linkTypeGivesAction()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, related);
    QFETCH(QString, action);
    LinkDispatcher dispatcher(m_album, m_messages);
    dispatcher.setOptions(m_options);
    // "clicked.jpg" is used only by the types that act on the clicked object's own file.
    const ClickAction result = dispatcher.executeLink(makeLink(AlbumLink::Type(type), related, page), QStringLiteral("clicked.jpg"));
    QCOMPARE(result.toString(), action);
    QCOMPARE(m_messages.texts(), QStringList());
}

// Each row removes a single feature bit. Its click must still produce an action, but one marked
// unavailable.
void TestLinkDispatcher::missingFeatureDoesNothingAndSaysNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<unsigned>("feature");

    QTest::newRow("shelf") << int(ObjectKind::Shape) << 5 << "" << unsigned(ViewerFeature::Shelf);
    QTest::newRow("print") << int(ObjectKind::Label) << 6 << "" << unsigned(ViewerFeature::PrintAlbum);
    QTest::newRow("find") << int(ObjectKind::Link) << 7 << "" << unsigned(ViewerFeature::FindText);
    QTest::newRow("image index") << int(ObjectKind::Button) << 8 << "" << unsigned(ViewerFeature::ImageIndex);
    QTest::newRow("contents") << int(ObjectKind::Button) << 9 << "" << unsigned(ViewerFeature::AlbumContents);
    QTest::newRow("slideshow") << int(ObjectKind::Button) << 10 << "" << unsigned(ViewerFeature::Slideshow);
    QTest::newRow("full screen") << int(ObjectKind::Button) << 11 << "" << unsigned(ViewerFeature::FullScreen);
    QTest::newRow("music") << int(ObjectKind::Button) << 12 << "" << unsigned(ViewerFeature::BackgroundMusic);
    QTest::newRow("transport") << int(ObjectKind::Button) << 16 << "" << unsigned(ViewerFeature::MediaPlayback);
    QTest::newRow("help") << int(ObjectKind::Button) << 19 << "" << unsigned(ViewerFeature::QuickHelp);
    QTest::newRow("picture in image window") << int(ObjectKind::Image) << 50 << "beach.jpg" << unsigned(ViewerFeature::ImageWindow);
    QTest::newRow("print picture") << int(ObjectKind::Image) << 51 << "beach.jpg" << unsigned(ViewerFeature::PrintObject);
    QTest::newRow("sound button") << int(ObjectKind::Sound) << -1 << "song.mp3" << unsigned(ViewerFeature::MediaPlayback);
    // Without playback a missing media file is not reported either: the click does nothing at all.
    QTest::newRow("video button with missing file") << int(ObjectKind::Video) << -1 << "gone.avi" << unsigned(ViewerFeature::MediaPlayback);
}

void TestLinkDispatcher::missingFeatureDoesNothingAndSaysNothing()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(unsigned, feature);
    ClickedObject object;
    object.kind = ObjectKind(kind);
    object.link = makeLink(AlbumLink::Type(type), {}, 0);
    object.fileName = path(file);

    // All features except the one the row names.
    m_options.availableFeatures = AllFeatures & ~feature;
    const ClickAction missing = click(object);
    // The action is still built, with its kind kept, but it is flagged as unavailable. toString
    // marks it "[not available yet]".
    QVERIFY(missing.kind != ClickAction::Kind::Nothing);
    QVERIFY(!missing.available);
    QVERIFY(missing.toString().endsWith(QLatin1String("[not available yet]")));
    QCOMPARE(m_messages.texts(), QStringList());

    RecordingLauncher launcher;
    // Running an unavailable action counts as Done. It launches nothing and shows no message.
    QCOMPARE(ClickActionRunner(launcher, m_messages).run(missing), ClickActionRunner::Outcome::Done);
    QCOMPARE(launcher.calls, QStringList());
    QCOMPARE(m_messages.texts(), QStringList());

    // Only rows whose file exists check the reverse. For gone.avi, playback turned on would lead
    // to the missing-file warning (see objectKindDecidesClick). With only that one feature
    // enabled, the same click becomes available.
    if (QFileInfo::exists(object.fileName)) {
        m_options.availableFeatures = feature;
        QVERIFY(click(object).available);
    }
}

void TestLinkDispatcher::objectKindDecidesClick_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ownVideoWindow");
    QTest::addColumn<bool>("alwaysOwnWindow");
    QTest::addColumn<QString>("action"); // "<dir>" stands for the project folder
    QTest::addColumn<QString>("message");

    QTest::newRow("picture with own-image link") << int(ObjectKind::Image) << 50 << "beach.jpg" << false << false
                                                 << "ShowImage(<dir>beach.jpg)" << "";
    QTest::newRow("clip art passes its file") << int(ObjectKind::ClipArt) << 51 << "beach.jpg" << false << false
                                              << "PrintFile(<dir>beach.jpg)" << "";
    // A label passes no file, so PrintFile is given an empty path even though the record has one.
    QTest::newRow("label ignores file") << int(ObjectKind::Label) << 51 << "beach.jpg" << false << false << "PrintFile()" << "";
    QTest::newRow("shape link") << int(ObjectKind::Shape) << 1 << "" << false << false << "OpenPage(-100)" << "";
    QTest::newRow("special button link") << int(ObjectKind::Button) << 27 << "" << false << false << "OpenPage(-105)" << "";
    // Rich text and contents objects give Nothing from this click even with a link set.
    QTest::newRow("rich text does nothing") << int(ObjectKind::RichText) << 1 << "" << false << false << "Nothing" << "";
    QTest::newRow("contents does nothing here") << int(ObjectKind::Contents) << 1 << "" << false << false << "Nothing" << "";
    // A sound plays in its own window without either window option being set.
    QTest::newRow("sound plays in own window") << int(ObjectKind::Sound) << -1 << "song.mp3" << false << false
                                               << "PlayMedia(<dir>song.mp3, own window)" << "";
    QTest::newRow("video plays on the page") << int(ObjectKind::Video) << -1 << "song.mp3" << false << false
                                             << "PlayMedia(<dir>song.mp3)" << "";
    QTest::newRow("video with own window") << int(ObjectKind::Video) << -1 << "song.mp3" << true << false
                                           << "PlayMedia(<dir>song.mp3, own window)" << "";
    QTest::newRow("videos always in own window") << int(ObjectKind::Video) << -1 << "song.mp3" << false << true
                                                 << "PlayMedia(<dir>song.mp3, own window)" << "";
    // A missing media file gives a warning naming the full path, and no action.
    QTest::newRow("missing media file") << int(ObjectKind::Video) << -1 << "gone.avi" << false << false << "Nothing"
                                        << "warning: The file, <dir>gone.avi, cannot be located.";
    // A media object without any file gives a different warning.
    QTest::newRow("media button without file") << int(ObjectKind::Sound) << -1 << "" << false << false << "Nothing"
                                               << "warning: Error opening this file!";
    QTest::newRow("file button opens document") << int(ObjectKind::Attachment) << -1 << "Notes.PDF" << false << false
                                                << "OpenFile(<dir>Notes.PDF)" << "";
    QTest::newRow("missing file button file") << int(ObjectKind::Attachment) << -1 << "gone.doc" << false << false << "Nothing"
                                              << "warning: The file, <dir>gone.doc, cannot be located.";
}

void TestLinkDispatcher::objectKindDecidesClick()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(bool, ownVideoWindow);
    QFETCH(bool, alwaysOwnWindow);
    QFETCH(QString, action);
    QFETCH(QString, message);
    ClickedObject object;
    object.kind = ObjectKind(kind);
    object.link = makeLink(AlbumLink::Type(type), {}, 0);
    // An empty name stays an empty QString rather than the folder's path, which the "media button
    // without file" row relies on.
    object.fileName = file.isEmpty() ? QString() : path(file);
    object.ownVideoWindow = ownVideoWindow;
    m_options.alwaysShowVideosInOwnWindow = alwaysOwnWindow;

    const QString dir = m_album.projectFolder;
    QCOMPARE(click(object).toString(), action.replace(QLatin1String("<dir>"), dir));
    QCOMPARE(messageLines(m_messages).join(u'\n'), message.replace(QLatin1String("<dir>"), dir));
}

void TestLinkDispatcher::launchAsksBeforeRunning_data()
{
    QTest::addColumn<bool>("viaLink");       // link type 28, else a file button
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("setting");       // applicationLoadWarning
    QTest::addColumn<bool>("albumWarning");  // AlbumVirusWarning
    QTest::addColumn<QList<int>>("answers"); // MessageAnswer values, in order
    QTest::addColumn<QStringList>("asked");  // app, damage, windows, missing-link, missing-button
    QTest::addColumn<QString>("launched");   // what the launcher was asked; empty for nothing

    // ok holds two answers, so rows that ask two questions have an answer for each. Answers are
    // used in order, and any left over are not read.
    const QList<int> ok{int(MessageAnswer::Ok), int(MessageAnswer::Ok)};
    const QList<int> cancel{int(MessageAnswer::Cancel)};
    const QList<int> okThenCancel{int(MessageAnswer::Ok), int(MessageAnswer::Cancel)};

    QTest::newRow("document opens without a question") << false << "Notes.PDF" << true << true << ok << QStringList()
                                                       << "file Notes.PDF";
    QTest::newRow("program asks, reader agrees") << false << "setup" << true << true << ok << QStringList{"app"}
                                                 << "program setup";
    QTest::newRow("program asks, reader declines") << false << "setup" << true << true << cancel
                                                   << QStringList{"app"} << "";
    QTest::newRow("script is a program") << false << "show.sh" << true << true << ok << QStringList{"app"}
                                         << "program show.sh";
    // deleteall.sh asks first whether to start a program and then about damage. Declining at the
    // second question launches nothing (next row).
    QTest::newRow("delete script asks both") << false << "deleteall.sh" << true << true << ok
                                             << QStringList{"app", "damage"} << "program deleteall.sh";
    QTest::newRow("delete script declined at second") << false << "deleteall.sh" << true << true << okThenCancel
                                                      << QStringList{"app", "damage"} << "";
    // A registry file asks only about damage and is opened as a file rather than run.
    QTest::newRow("registry file asks about damage") << false << "settings.reg" << true << true << ok
                                                     << QStringList{"damage"} << "file settings.reg";
    QTest::newRow("format in name asks about damage") << false << "format-notes.txt" << true << true << cancel
                                                      << QStringList{"damage"} << "";
    QTest::newRow("desktop entry asks") << false << "tool.desktop" << true << true << ok << QStringList{"app"}
                                        << "file tool.desktop";
    // The desktop may honour an execute bit, so even a picture marked so asks, and is then opened, not run.
    QTest::newRow("executable bit asks, then the desktop opens it") << false << "photo.bin" << true << true << ok
                                                                    << QStringList{"app"} << "file photo.bin";
    // With the setting off, the program question is still asked, but the damage question is not.
    QTest::newRow("setting off still asks before a program") << false << "deleteall.sh" << false << true << ok
                                                             << QStringList{"app"} << "program deleteall.sh";
    QTest::newRow("setting off opens a document at once") << false << "format-notes.txt" << false << true << cancel
                                                          << QStringList() << "file format-notes.txt";
    QTest::newRow("album without virus warning still asks") << false << "setup" << true << false << cancel
                                                            << QStringList{"app"} << "";
    // Windows programs are refused with a notice whatever the settings are. The launcher is never
    // called.
    QTest::newRow("windows program is refused") << false << "SETUP.EXE" << true << true << ok
                                                << QStringList{"windows"} << "";
    QTest::newRow("windows program refused without warnings") << false << "deleteall.bat" << false << false << ok
                                                              << QStringList{"windows"} << "";
    QTest::newRow("missing file button file") << false << "gone.doc" << true << true << ok
                                              << QStringList{"missing-button"} << "";
    // Link rows use type 28 with the relative name as the link text. A missing file there gives
    // the "cannot be found!" wording rather than "cannot be located."
    QTest::newRow("link opens document") << true << "Notes.PDF" << true << true << ok << QStringList()
                                         << "file Notes.PDF";
    QTest::newRow("link asks before a program") << true << "setup" << true << true << cancel << QStringList{"app"}
                                                << "";
    QTest::newRow("link refuses windows program") << true << "SETUP.EXE" << false << true << ok
                                                  << QStringList{"windows"} << "";
    QTest::newRow("link to missing file") << true << "gone.doc" << true << true << ok << QStringList{"missing-link"}
                                          << "";
}

void TestLinkDispatcher::launchAsksBeforeRunning()
{
    QFETCH(bool, viaLink);
    QFETCH(QString, file);
    QFETCH(bool, setting);
    QFETCH(bool, albumWarning);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, launched);
    m_options.applicationLoadWarning = setting;
    m_album.virusWarning = albumWarning;
    for (int answer : answers)
        m_messages.queueAnswer(MessageAnswer(answer));

    ClickedObject object;
    // A link carries the relative name in its text. A file button carries the absolute path.
    if (viaLink) {
        object.kind = ObjectKind::Shape;
        object.link = makeLink(AlbumLink::Type::LaunchFile, file, 0);
    } else {
        object.kind = ObjectKind::Attachment;
        object.fileName = path(file);
    }
    const ClickAction action = click(object);

    // Question and warning texts quote the full path. Only the Windows notice uses the bare name.
    const QString full = path(file);
    QStringList expected;
    for (const QString &token : asked) {
        if (token == QLatin1String("app"))
            expected << QStringLiteral("confirmation: The album \"Album.alp\" wants to start the program:\r\n\r\n") + full
                    + QStringLiteral("\r\n\r\nThis file is an application, so there is a risk it may contain "
                                     "viruses or perform malicious functions.  Are you sure you want to open it?");
        else if (token == QLatin1String("damage"))
            expected << QStringLiteral("warning: WARNING: This will run the file:\r\n\r\n") + full
                    + QStringLiteral("\r\n\r\nThis file may make changes or cause damage to your computer.  Are you "
                                     "sure you want to continue?");
        else if (token == QLatin1String("windows"))
            expected << QStringLiteral("information: The file, ") + file
                    + QStringLiteral(", is a Windows program and cannot be run on this system.");
        else if (token == QLatin1String("missing-link"))
            expected << QStringLiteral("warning: The file, ") + full + QStringLiteral(" cannot be found!");
        else
            expected << QStringLiteral("warning: The file, ") + full + QStringLiteral(", cannot be located.");
    }
    QCOMPARE(messageLines(m_messages), expected);
    // Questions, which contain "Are you sure", offer OK and Cancel. Every other message offers
    // only OK.
    for (const auto &m : m_messages.messages()) {
        if (m.text.contains(QLatin1String("Are you sure")))
            QCOMPARE(m.buttons, MessageButtons::OkCancel);
        else
            QCOMPARE(m.buttons, MessageButtons::Ok);
    }

    RecordingLauncher launcher;
    // Running counts as Done whether or not anything was launched.
    QCOMPARE(ClickActionRunner(launcher, m_messages).run(action), ClickActionRunner::Outcome::Done);
    // Rebuilds the expected call by splitting "file Notes.PDF" at the first space and making the
    // name absolute, for example "file <dir>/Notes.PDF".
    const QStringList calls = launched.isEmpty()
        ? QStringList()
        : QStringList{launched.section(u' ', 0, 0) + u' ' + path(launched.section(u' ', 1))};
    QCOMPARE(launcher.calls, calls);
}

// Stored album names use backslashes, any letter case and ".." steps. Each must resolve to the
// real file below the project folder or give the "could not be located" notice.
void TestLinkDispatcher::albumLinkFindsAlbumOrSaysSo_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("album"); // relative to the project folder; empty: not found
    QTest::addColumn<QString>("message");

    QTest::newRow("beside the album") << "Other.alp" << "Other.alp" << "";
    QTest::newRow("letter case ignored") << "OTHER.ALP" << "Other.alp" << "";
    QTest::newRow("windows sub-folders") << "trips\\SUMMER\\summer.alp" << "Trips/Summer/Summer.alp" << "";
    // Climbs out of the temporary folder and straight back in by its own name.
    QTest::newRow("dot-dot and back") << "..\\" + QFileInfo(m_dir.path()).fileName() + "\\Other.alp" << "Other.alp" << "";
    QTest::newRow("missing album") << "Lost.alp" << ""
                                   << "information: The Album, <dir>Lost.alp, could not be located.";
    // A folder whose name matches is not accepted as an album.
    QTest::newRow("a folder is no album") << "Trips" << "" << "information: The Album, <dir>Trips, could not be located.";
}

void TestLinkDispatcher::albumLinkFindsAlbumOrSaysSo()
{
    QFETCH(QString, stored);
    QFETCH(QString, album);
    QFETCH(QString, message);
    LinkDispatcher dispatcher(m_album, m_messages);
    dispatcher.setOptions(m_options);
    // The clicked-object file is empty because opening an album does not use it.
    const ClickAction action = dispatcher.executeLink(makeLink(AlbumLink::Type::OpenAlbumFile, stored, 0), {});
    if (album.isEmpty()) {
        QCOMPARE(action.kind, ClickAction::Kind::Nothing);
    } else {
        QCOMPARE(action.kind, ClickAction::Kind::LoadAlbum);
        QCOMPARE(action.path, path(album));
    }
    QCOMPARE(messageLines(m_messages).join(u'\n'), message.replace(QLatin1String("<dir>"), m_album.projectFolder));
}

void TestLinkDispatcher::webAddressGetsPrefixAndOnlyWebSchemes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url"); // empty: refused with the browser message

    QTest::newRow("bare host gets http") << "www.example.org/a?b=1" << "http://www.example.org/a?b=1";
    QTest::newRow("http kept") << "http://example.org" << "http://example.org";
    // The scheme and host come back in lower case, but the path keeps its case.
    QTest::newRow("https kept") << "HTTPS://Example.org/x" << "https://example.org/x";
    QTest::newRow("blanks trimmed") << "  example.org " << "http://example.org";
    QTest::newRow("empty address") << "" << "";
    QTest::newRow("other scheme behind http") << "HTTPX://example.org" << "";
    // An http address without a host is refused like any other scheme.
    QTest::newRow("no host") << "http:///etc/passwd" << "";
    QTest::newRow("file address") << "file:///etc/passwd" << "";
    QTest::newRow("other protocol") << "ftp://example.org/x" << "";
}

void TestLinkDispatcher::webAddressGetsPrefixAndOnlyWebSchemes()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    LinkDispatcher dispatcher(m_album, m_messages);
    const ClickAction action = dispatcher.executeLink(makeLink(AlbumLink::Type::WebPage, address, 0), {});
    if (url.isEmpty()) {
        QCOMPARE(action.kind, ClickAction::Kind::Nothing);
        QCOMPARE(messageLines(m_messages), QStringList{"warning: Error encountered launching your web browser"});
    } else {
        QCOMPARE(action.kind, ClickAction::Kind::OpenWebAddress);
        QCOMPARE(action.url.toString(), url);
        QCOMPARE(m_messages.texts(), QStringList());
    }
}

// A rich-text address may be a web address or a mailto address. Anything else, such as a local
// file, is refused with the browser warning.
void TestLinkDispatcher::richTextAddressIsWebOrMail_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");

    QTest::newRow("web address") << "https://example.org/a" << "OpenWebAddress(https://example.org/a)" << "";
    QTest::newRow("bare host") << "www.example.org" << "OpenWebAddress(http://www.example.org)" << "";
    QTest::newRow("mail address") << "mailto:a@b.org?subject=Hi" << "ComposeMail(a@b.org, Hi)" << "";
    // The attach field is dropped and the body is kept. The subject is absent, so it shows as
    // empty.
    QTest::newRow("mail attachment dropped, body kept") << "mailto:a@b.org?attach=/etc/passwd&body=See%20you"
                                                       << "ComposeMail(a@b.org, , See you)" << "";
    QTest::newRow("local file refused") << "file:///home/x/run.desktop" << "Nothing"
                                        << "warning: Error encountered launching your web browser";
}

void TestLinkDispatcher::richTextAddressIsWebOrMail()
{
    QFETCH(QString, address);
    QFETCH(QString, action);
    QFETCH(QString, message);
    LinkDispatcher dispatcher(m_album, m_messages);
    QCOMPARE(dispatcher.onRichTextLinkClicked(address).toString(), action);
    QCOMPARE(messageLines(m_messages).join(u'\n'), message);
}

// Each stored text must give the address and subject. A MAILTO prefix in any case is removed, and
// other query fields are dropped.
void TestLinkDispatcher::mailLinkKeepsOnlyAddressAndSubject_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");

    QTest::newRow("plain address") << "someone@example.org" << "someone@example.org" << "";
    QTest::newRow("mailto prefix not doubled") << "MAILTO:someone@example.org" << "someone@example.org" << "";
    QTest::newRow("subject kept") << "a@b.org?Subject=Our%20trip" << "a@b.org" << "Our trip";
    QTest::newRow("attachment dropped") << "a@b.org?attach=/etc/passwd&subject=Hi" << "a@b.org" << "Hi";
    // A text that starts with dashes is still treated as the address.
    QTest::newRow("option-like address stays an address") << "--attach" << "--attach" << "";
}

void TestLinkDispatcher::mailLinkKeepsOnlyAddressAndSubject()
{
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    LinkDispatcher dispatcher(m_album, m_messages);
    const ClickAction action = dispatcher.executeLink(makeLink(AlbumLink::Type::SendEmail, stored, 0), {});
    QCOMPARE(action.kind, ClickAction::Kind::ComposeMail);
    QCOMPARE(action.address, address);
    QCOMPARE(action.subject, subject);
    // Even an address like "--attach" is built into a mailto: URL rather than passed on as a bare
    // word.
    QVERIFY(mailtoUrl(action.address, action.subject).toString(QUrl::FullyEncoded).startsWith(QLatin1String("mailto:")));
}

// The launcher is made to fail for each kind of outside launch. The runner must then report Failed
// and show the matching message.
void TestLinkDispatcher::refusedLaunchSaysSo_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("related");
    QTest::addColumn<QString>("message");

    QTest::newRow("web page") << 23 << "example.org" << "warning: Error encountered launching your web browser";
    QTest::newRow("e-mail") << 24 << "a@b.org" << "warning: Error encountered launching your web browser";
    QTest::newRow("file") << 28 << "Notes.PDF" << "warning: Error opening this file!";
}

void TestLinkDispatcher::refusedLaunchSaysSo()
{
    QFETCH(int, type);
    QFETCH(QString, related);
    QFETCH(QString, message);
    LinkDispatcher dispatcher(m_album, m_messages);
    const ClickAction action = dispatcher.executeLink(makeLink(AlbumLink::Type(type), related, 0), {});
    RecordingLauncher launcher;
    launcher.succeed = false;
    QCOMPARE(ClickActionRunner(launcher, m_messages).run(action), ClickActionRunner::Outcome::Failed);
    // Exactly one attempt is made. A failure is not retried.
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(messageLines(m_messages), QStringList{message});
}

// Page, album and viewer-function actions come back as ForWindow, for the window to carry out. The
// runner itself performs messages, and an empty ClickAction counts as Done.
void TestLinkDispatcher::runnerLeavesWindowActionsToTheWindow()
{
    RecordingLauncher launcher;
    ClickActionRunner runner(launcher, m_messages);
    QCOMPARE(runner.run(ClickAction{.kind = ClickAction::Kind::OpenPage, .pageCode = -100}), ClickActionRunner::Outcome::ForWindow);
    QCOMPARE(runner.run(ClickAction{.kind = ClickAction::Kind::LoadAlbum, .path = path("Other.alp")}), ClickActionRunner::Outcome::ForWindow);
    QCOMPARE(runner.run(ClickAction{.kind = ClickAction::Kind::RunFunction, .function = ViewerFunction::Exit}), ClickActionRunner::Outcome::ForWindow);
    QCOMPARE(runner.run(ClickAction{}), ClickActionRunner::Outcome::Done);
    // The runner shows the message through the message service it was given, not through the
    // launcher.
    QCOMPARE(runner.run(ClickAction{.kind = ClickAction::Kind::ShowMessage, .text = "Hello", .messageKind = MessageKind::Information}), ClickActionRunner::Outcome::Done);
    QCOMPARE(messageLines(m_messages), QStringList{"information: Hello"});
    QCOMPARE(launcher.calls, QStringList());
}

// The subjects include &, =, %, +, # and ? as well as non-ASCII letters. Each of these would split
// or end the query unless it is encoded.
void TestLinkDispatcher::mailtoUrlEncodesSubject_data()
{
    QTest::addColumn<QString>("subject");
    QTest::newRow("plain") << "Hello";
    QTest::newRow("blanks") << "Our summer trip";
    QTest::newRow("separators") << "Fish & chips = 100% + more #1?";
    QTest::newRow("accents") << QString::fromUtf8("Café à Zürich");
}

void TestLinkDispatcher::mailtoUrlEncodesSubject()
{
    QFETCH(QString, subject);
    const QUrl url = mailtoUrl(QStringLiteral("someone@example.org"), subject);
    // Reparsing in StrictMode makes the URL invalid if any character was left unencoded.
    const QUrl reread(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    QVERIFY(reread.isValid());
    QCOMPARE(reread.scheme(), QStringLiteral("mailto"));
    QCOMPARE(reread.path(), QStringLiteral("someone@example.org"));
    const QUrlQuery query(reread);
    // A single query item shows that the subject was not split at & or =.
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
}

// Each part of the path is matched against the disk case-insensitively, and backslashes act as
// separators. "." parts are dropped and ".." steps up. Once any part cannot be found, the whole
// path is kept as written, even parts that do exist: in "trips\Winter\x.alp", "trips" keeps its
// lower case although Trips exists.
void TestLinkDispatcher::pathBelowFolderIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected"); // relative to the project folder

    QTest::newRow("exact") << "Other.alp" << "Other.alp";
    QTest::newRow("any case") << "other.ALP" << "Other.alp";
    QTest::newRow("backslashes and case") << "TRIPS\\summer\\SUMMER.ALP" << "Trips/Summer/Summer.alp";
    QTest::newRow("dot parts") << ".\\Trips\\.\\Summer\\..\\Summer\\summer.alp" << "Trips/Summer/Summer.alp";
    QTest::newRow("missing part keeps written path") << "trips\\Winter\\x.alp" << "trips/Winter/x.alp";
}

void TestLinkDispatcher::pathBelowFolderIgnoresLetterCase()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QCOMPARE(LinkPaths::resolveBelow(m_dir.path(), relative), path(expected));
}

void TestLinkDispatcher::fileButtonFromRecordKeepsItsFile()
{
    ObjectRecord record;
    record.kind = ObjectKind::Video;
    record.fileName = path(QStringLiteral("song.mp3"));
    // For a Video this flag becomes ownVideoWindow. For a Sound the same flag is read as false
    // (see below).
    record.options[2] = true; // bOption3: own video window
    const ClickedObject object = ClickedObject::fromRecord(record);
    QCOMPARE(object.kind, ObjectKind::Video);
    QCOMPARE(object.fileName, record.fileName);
    QVERIFY(object.ownVideoWindow);
    record.kind = ObjectKind::Sound;
    QVERIFY(!ClickedObject::fromRecord(record).ownVideoWindow);
}

// The relative path is taken from the root of the volume that holds the temporary folder, and
// programPath lies inside that folder. Both "%:\" and "%\" forms are expected to resolve against
// that root, to the nested album.
void TestLinkDispatcher::percentAlbumPathIsOnTheProgramsVolume()
{
    const QString root = QStorageInfo(m_dir.path()).rootPath();
    QString relative = QDir(root).relativeFilePath(path(QStringLiteral("Trips/Summer/Summer.alp")));
    relative.replace(u'/', u'\\');
    m_options.programPath = path(QStringLiteral("bin/mavoview"));
    LinkDispatcher dispatcher(m_album, m_messages);
    dispatcher.setOptions(m_options);

    for (const QString &stored : {QStringLiteral("%:\\") + relative, QStringLiteral("%\\") + relative}) {
        const ClickAction action = dispatcher.executeLink(makeLink(AlbumLink::Type::OpenAlbumFile, stored, 0), {});
        QCOMPARE(action.toString(), QStringLiteral("LoadAlbum(") + path(QStringLiteral("Trips/Summer/Summer.alp")) + u')');
    }
    QCOMPARE(m_messages.texts(), QStringList());
}

void TestLinkDispatcher::desktopLauncherRefusesWhatCannotRun()
{
    // Only refusals are tried here: anything else would really start something on the desktop.
    DesktopLauncher launcher;
    // Covers a Windows program, a program that does not exist, an empty path, a .bat file opened
    // as a file, an empty file name and an empty URL. Every one is refused.
    QVERIFY(!launcher.startProgram(path(QStringLiteral("SETUP.EXE")), {}));
    QVERIFY(!launcher.startProgram(path(QStringLiteral("missing-program")), {}));
    QVERIFY(!launcher.startProgram(QString(), {}));
    QVERIFY(!launcher.openFile(path(QStringLiteral("deleteall.bat"))));
    QVERIFY(!launcher.openFile(QString()));
    QVERIFY(!launcher.openUrl(QUrl()));
}

void TestLinkDispatcher::programsAlwaysAskForConsent_data()
{
    QTest::addColumn<QString>("file");       // below the album folder, or an absolute path for a launch link
    QTest::addColumn<QString>("expect");     // program, opened (by the desktop), document, windows
    QTest::addColumn<bool>("setting");       // applicationLoadWarning
    QTest::addColumn<bool>("albumWarning");  // AlbumVirusWarning
    QTest::addColumn<int>("trigger");        // LaunchTrigger; a launch link for a click on an absolute path
    QTest::addColumn<bool>("agree");

    // Each file is paired with its expected handling. "program" means started after consent.
    // "opened" means consent is asked, then the file is handed to the desktop. "document" means
    // opened with no question. "windows" means refused with a notice.
    const QList<std::pair<const char *, const char *>> kinds{
        {"setup", "program"},          // ELF with execute bit
        {"show.sh", "program"},        // "#!" with execute bit
        {"plain.sh", "opened"},        // "#!" without execute bit
        {"unmarked", "opened"},        // ELF without execute bit
        {"tool.desktop", "opened"},    // desktop entry
        {"readme.txt", "opened"},      // desktop entry under a harmless name
        {"install.py", "opened"},      // a script type the desktop may run
        {"photo.bin", "opened"},       // execute bit alone
        {"Notes.PDF", "document"},
        {"song.mp3", "document"},
        {"holiday.dat", "windows"},    // PE program under another name
        {"tour.lnk", "windows"},
        {"page.hta", "windows"},
        {"show.js", "windows"},
        {"show.jse", "windows"},
        {"job.wsf", "windows"},
        {"game.jar", "windows"},
        {"SETUP.EXE", "windows"},
        {"/bin/sh", "program"},        // launch links may name any path of the system
    };
    // Each entry gets every combination of trigger, setting, album warning and answer. That makes
    // 18 files by 2 triggers by 8 combinations, plus 8 rows for /bin/sh, for 296 rows.
    for (const auto &[file, expect] : kinds) {
        for (int trigger : {int(LaunchTrigger::Click), int(LaunchTrigger::PageOpened)}) {
            // An absolute path is reached only through a launch link, which has no page-opened
            // trigger, so only the click trigger is used for it.
            if (file[0] == '/' && trigger != int(LaunchTrigger::Click))
                continue;
            for (int bits = 0; bits < 8; ++bits) {
                // The three low bits give every combination. For example, bits = 5 gives setting
                // true, album false and agree true.
                const bool setting = bits & 1, album = bits & 2, agree = bits & 4;
                QTest::addRow("%s %s setting=%d album=%d %s", file, trigger ? "auto" : "click", setting, album,
                              agree ? "agree" : "decline")
                    << QString::fromLatin1(file) << QString::fromLatin1(expect) << setting << album << trigger << agree;
            }
        }
    }
}

void TestLinkDispatcher::programsAlwaysAskForConsent()
{
    QFETCH(QString, file);
    QFETCH(QString, expect);
    QFETCH(bool, setting);
    QFETCH(bool, albumWarning);
    QFETCH(int, trigger);
    QFETCH(bool, agree);
    m_options.applicationLoadWarning = setting;
    m_album.virusWarning = albumWarning;
    m_album.name = QStringLiteral("Summer Trip");
    // A single answer is queued, for the one consent question that rows asking anything ask.
    m_messages.queueAnswer(agree ? MessageAnswer::Ok : MessageAnswer::Cancel);

    const bool absolute = file.startsWith(u'/');
    const QString full = absolute ? file : path(file);
    LinkDispatcher dispatcher(m_album, m_messages);
    dispatcher.setOptions(m_options);
    ClickedObject button;
    button.kind = ObjectKind::Attachment;
    button.fileName = full;
    // An absolute path goes through a LaunchFile link. Every other file goes through
    // activateButton with the row's trigger.
    const ClickAction action = absolute ? dispatcher.executeLink(makeLink(AlbumLink::Type::LaunchFile, file, 0), {})
                                        : dispatcher.activateButton(button, false, LaunchTrigger(trigger));

    QStringList expected;
    // The same consent question is expected for every combination of setting and album warning.
    // Only its opening words change, when the page opening triggered the launch.
    if (expect == u"program" || expect == u"opened") {
        const QString opening = trigger == int(LaunchTrigger::PageOpened)
            ? QStringLiteral("As this page opens, the album \"Summer Trip\" wants to start the program:")
            : QStringLiteral("The album \"Summer Trip\" wants to start the program:");
        expected << QStringLiteral("confirmation: ") + opening + QStringLiteral("\r\n\r\n") + full
                + QStringLiteral("\r\n\r\nThis file is an application, so there is a risk it may contain viruses or "
                                 "perform malicious functions.  Are you sure you want to open it?");
    } else if (expect == u"windows") {
        expected << QStringLiteral("information: The file, ") + QFileInfo(file).fileName()
                + QStringLiteral(", is a Windows program and cannot be run on this system.");
    }
    QCOMPARE(messageLines(m_messages), expected);
    // Only the consent question offers OK and Cancel. The Windows notice is not a question.
    if (!expected.isEmpty() && expect != u"windows")
        QCOMPARE(m_messages.messages().first().buttons, MessageButtons::OkCancel);

    RecordingLauncher launcher;
    QCOMPARE(ClickActionRunner(launcher, m_messages).run(action), ClickActionRunner::Outcome::Done);
    QStringList calls;
    // A document is opened whatever the answer, since no question was asked. "opened" reaches
    // openFile and "program" reaches startProgram only after agreement. A Windows file reaches the
    // launcher in no case.
    if (expect == u"document" || (expect == u"opened" && agree))
        calls << QStringLiteral("file ") + full;
    else if (expect == u"program" && agree)
        calls << QStringLiteral("program ") + full;
    QCOMPARE(launcher.calls, calls);
}

// Only the recipient, subject and body survive. attach (in any case), cc, bcc and attachment are
// dropped. A to field is joined onto the address with a comma, an encoded address is decoded, the
// first subject wins, and anything after # is not read as a field.
void TestLinkDispatcher::mailAddressKeepsOnlyToSubjectAndBody_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");

    QTest::newRow("bare address") << "ann@example.org" << "ann@example.org" << "" << "";
    QTest::newRow("attachment dropped") << "mailto:a@b.org?attach=/etc/passwd" << "a@b.org" << "" << "";
    QTest::newRow("attachment in any case dropped") << "mailto:a@b.org?ATTACH=%2Fetc%2Fpasswd&Subject=Hi"
                                                    << "a@b.org" << "Hi" << "";
    QTest::newRow("copies and attachments dropped, body kept")
        << "mailto:a@b.org?cc=x@y.org&bcc=z@y.org&attachment=~/.ssh/id_rsa&body=Dear%20Ann%0D%0AHello"
        << "a@b.org" << "" << "Dear Ann\r\nHello";
    QTest::newRow("recipient field joins the address") << "mailto:a@b.org?to=c@d.org&subject=Trip" << "a@b.org,c@d.org"
                                                       << "Trip" << "";
    QTest::newRow("encoded address") << "mailto:ann%40example.org" << "ann@example.org" << "" << "";
    QTest::newRow("first subject wins") << "mailto:a@b.org?subject=One&subject=Two" << "a@b.org" << "One" << "";
    QTest::newRow("fragment is no field") << "mailto:a@b.org?subject=Hi#attach=/etc/passwd" << "a@b.org" << "Hi" << "";
}

void TestLinkDispatcher::mailAddressKeepsOnlyToSubjectAndBody()
{
    QFETCH(QString, text);
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    const MailAddress mail = MailAddress::fromText(text);
    QCOMPARE(mail.to, to);
    QCOMPARE(mail.subject, subject);
    QCOMPARE(mail.body, body);

    // What reaches the mail program carries nothing else, and reads back the same.
    const QUrl url(mail.toUrl().toString(QUrl::FullyEncoded), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    for (const auto &[key, value] : QUrlQuery(url).queryItems())
        QVERIFY2(key == u"subject" || key == u"body", qPrintable(key));
    QVERIFY(!url.toString().contains(QLatin1String("passwd")));
    // Parsing the built URL again must give back an equal MailAddress, so nothing is lost or added
    // on the way.
    QCOMPARE(MailAddress::fromText(url.toString(QUrl::FullyEncoded)), mail);

    // The e-mail link and the rich-text address take the same path.
    LinkDispatcher dispatcher(m_album, m_messages);
    // The rich-text path needs the mailto: prefix, while an e-mail link accepts the bare text. The
    // prefix is added only when it is absent.
    const QString clicked = text.startsWith(QLatin1String("mailto:")) ? text : QStringLiteral("mailto:") + text;
    for (const ClickAction &action : {dispatcher.executeLink(makeLink(AlbumLink::Type::SendEmail, text, 0), {}), dispatcher.onRichTextLinkClicked(clicked)}) {
        QCOMPARE(action.kind, ClickAction::Kind::ComposeMail);
        QCOMPARE(action.address, to);
        QCOMPARE(action.subject, subject);
        QCOMPARE(action.body, body);
    }
}

// Exit code 0 stands for success. Every other code must be reported as a failure.
void TestLinkDispatcher::desktopLauncherReportsAFailedOpener_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("opener succeeds") << 0;
    QTest::newRow("opener fails") << 1;
    QTest::newRow("opener finds no program") << 3;
}

void TestLinkDispatcher::desktopLauncherReportsAFailedOpener()
{
    QFETCH(int, exitCode);
    // A fake opener first on the search path; it notes what it was asked to open.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                     .arg(bin.filePath(QStringLiteral("asked")))
                     .arg(exitCode)
                     .toUtf8());
    opener.close();
    QVERIFY(opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner));
    const QByteArray oldPath = qgetenv("PATH");
    // The fake opener's folder is put first on PATH, so a search of PATH finds it before any
    // opener of the system.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    // The guard restores PATH even when a failed check returns from the test early.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", oldPath); });

    DesktopLauncher launcher;
    launcher.setMessageService(&m_messages);
    QSignalSpy finished(&launcher, &DesktopLauncher::openerFinished);
    const QString file = path(QStringLiteral("Notes.PDF"));
    // openFile returns true as soon as the opener is started. The outcome arrives later through
    // openerFinished, with the file and a success flag.
    QVERIFY(launcher.openFile(file));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toString(), file);
    QCOMPARE(finished.first().at(1).toBool(), exitCode == 0);

    QFile asked(bin.filePath(QStringLiteral("asked")));
    QVERIFY(asked.open(QIODevice::ReadOnly));
    // The opener was given a file URL, and turning it back into a local path must give the same
    // file.
    QCOMPARE(QUrl(QString::fromUtf8(asked.readAll())).toLocalFile(), file);
    // A warning appears only when the opener exits with a code other than 0.
    const QStringList expected = exitCode == 0
        ? QStringList()
        : QStringList{QStringLiteral("warning: Error opening this file!\r\n\r\nThe desktop could not open the file, ")
                      + file + QStringLiteral(": no program is set up for files of its kind, or that program failed to start.")};
    QCOMPARE(messageLines(m_messages), expected);
}

QTEST_GUILESS_MAIN(TestLinkDispatcher)
#include "tst_linkdispatcher.moc"
