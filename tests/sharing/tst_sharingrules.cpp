// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "sharing/mailmessage.h"
#include "sharing/sharingrules.h"
#include "storage/albumrecord.h"

// Registers SharingCommand with Qt's metatype system so a QTest data column can hold it and QFETCH
// can read it back; MailMessage on the next line is registered for the same reason.
Q_DECLARE_METATYPE(SharingCommand)
Q_DECLARE_METATYPE(MailMessage)

/** Which sharing commands an album offers, and the e-mails they make. */
class TestSharingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs
    // that slot once per row the data slot adds.
    void commandsFollowTheAlbumsPermissions_data();
    void commandsFollowTheAlbumsPermissions();
    void nothingIsOfferedWithoutAnAlbum();
    void emailMenuShowsWhenOneEntryDoes_data();
    void emailMenuShowsWhenOneEntryDoes();
    void mailsCarryTheirSubjectsAndBodies_data();
    void mailsCarryTheirSubjectsAndBodies();
    void albumBodyNamesHowToViewThePackage();
};

// Each row names one command, at most one permission flag to clear, the path the album was opened
// from, and whether the command should then be offered. The test slot sets every other flag to
// true, so each row checks a single flag in isolation.
void TestSharingRules::commandsFollowTheAlbumsPermissions_data()
{
    QTest::addColumn<SharingCommand>("command");
    QTest::addColumn<QString>("denied"); // the permission key that turns it off; empty: none
    QTest::addColumn<QString>("openedFrom");
    QTest::addColumn<bool>("offered");

    // This path equals the album file name the test slot assigns, so rows that use it model an
    // album opened from its own project file rather than from a package.
    const QString project = QStringLiteral("/albums/Holiday/Holiday.alp");
    // Album e-mail is expected from a .alb package or a self-extracting .EXE, with the extension
    // matched regardless of case, and not from the project file; clearing pageExport must not
    // remove it.
    QTest::newRow("album e-mail from a package") << SharingCommand::EmailAlbum << "" << "/a/Holiday.alb" << true;
    QTest::newRow("album e-mail from a self-extracting file, upper case")
        << SharingCommand::EmailAlbum << "" << "/a/HOLIDAY.EXE" << true;
    QTest::newRow("no album e-mail from a project folder") << SharingCommand::EmailAlbum << "" << project << false;
    QTest::newRow("album e-mail ignores the export keys") << SharingCommand::EmailAlbum << "pageExport"
                                                          << "/a/Holiday.alb" << true;
    // Most remaining rows pair a command with the flag that should switch it off and with a nearby
    // flag that should not. For example, PageWallpaper is refused when pageExport is cleared but
    // still offered when only objectExport is cleared.
    QTest::newRow("page e-mail allowed") << SharingCommand::EmailPage << "" << project << true;
    QTest::newRow("page e-mail refused") << SharingCommand::EmailPage << "pageExport" << project << false;
    QTest::newRow("page wallpaper refused") << SharingCommand::PageWallpaper << "pageExport" << project << false;
    QTest::newRow("page wallpaper not tied to pictures") << SharingCommand::PageWallpaper << "objectExport"
                                                         << project << true;
    QTest::newRow("picture e-mail refused") << SharingCommand::EmailImage << "objectExport" << project << false;
    QTest::newRow("picture save refused") << SharingCommand::SaveImage << "objectExport" << project << false;
    QTest::newRow("picture save allowed") << SharingCommand::SaveImage << "pageExport" << project << true;
    QTest::newRow("picture wallpaper refused") << SharingCommand::ImageWallpaper << "objectExport" << project
                                               << false;
    QTest::newRow("text copy allowed") << SharingCommand::CopyText << "objectExport" << project << true;
    QTest::newRow("text copy refused") << SharingCommand::CopyText << "textCopying" << project << false;
    QTest::newRow("object print refused") << SharingCommand::PrintObject << "objectPrint" << project << false;
    QTest::newRow("object print not tied to page printing") << SharingCommand::PrintObject << "pagePrint"
                                                            << project << true;
}

void TestSharingRules::commandsFollowTheAlbumsPermissions()
{
    QFETCH(SharingCommand, command);
    QFETCH(QString, denied);
    QFETCH(QString, openedFrom);
    QFETCH(bool, offered);

    // Every flag becomes true except the one named by denied, and an empty denied leaves all five
    // true. With denied "objectExport" the loop sets pageExport true, objectExport false,
    // textCopying true, objectPrint true and pagePrint true.
    AlbumRecord album;
    album.albumFileName = QStringLiteral("/albums/Holiday/Holiday.alp");
    // keys and names are matched by index, so both arrays must keep the same order, and the loop
    // bound of 5 must match their length.
    bool *keys[] = {&album.pageExport, &album.objectExport, &album.textCopying, &album.objectPrint, &album.pagePrint};
    const char *names[] = {"pageExport", "objectExport", "textCopying", "objectPrint", "pagePrint"};
    for (int i = 0; i < 5; ++i)
        *keys[i] = denied != QLatin1String(names[i]);
    QCOMPARE(SharingRules::isOffered(command, album, openedFrom), offered);
}

void TestSharingRules::nothingIsOfferedWithoutAnAlbum()
{
    // A default-constructed AlbumRecord stands for no album loaded. The loop walks the integer
    // values 0 through PrintObject, so it covers every command only while the enum values are
    // contiguous from 0 and PrintObject is last.
    const AlbumRecord none;
    for (int command = 0; command <= int(SharingCommand::PrintObject); ++command)
        QVERIFY(!SharingRules::isOffered(SharingCommand(command), none, QStringLiteral("/a/x.alb")));
}

// The menu should appear when at least one of its entries would: the page e-mail through
// pageExport, or the album e-mail through a package path. The "neither" row clears pageExport and
// opens the project file, so neither entry applies.
void TestSharingRules::emailMenuShowsWhenOneEntryDoes_data()
{
    QTest::addColumn<bool>("pageExport");
    QTest::addColumn<QString>("openedFrom");
    QTest::addColumn<bool>("shown");
    QTest::newRow("page e-mail only") << true << "/a/x.alp" << true;
    QTest::newRow("album e-mail only") << false << "/a/x.alb" << true;
    QTest::newRow("neither") << false << "/a/x.alp" << false;
}

void TestSharingRules::emailMenuShowsWhenOneEntryDoes()
{
    QFETCH(bool, pageExport);
    QFETCH(QString, openedFrom);
    QFETCH(bool, shown);
    // Only albumFileName and pageExport are set; every other permission field keeps AlbumRecord's
    // default value.
    AlbumRecord album;
    album.albumFileName = QStringLiteral("/a/x.alp");
    album.pageExport = pageExport;
    QCOMPARE(SharingRules::isEmailMenuShown(album, openedFrom), shown);
}

void TestSharingRules::mailsCarryTheirSubjectsAndBodies_data()
{
    QTest::addColumn<MailMessage>("message");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("attachments");

    // For page mails the subject is the album name and page name after a fixed prefix, and the
    // body names the page and the album. The single attachment is the exact path given, so a
    // suffix such as _2 passes through unchanged.
    QTest::newRow("cover page") << MailMessage::forPage("Holiday", "Cover Page", "/tmp/m/Cover Page.jpg")
                                << "Photo Album: Holiday, Cover Page" << "Cover Page from my album, Holiday."
                                << QStringList{"/tmp/m/Cover Page.jpg"};
    QTest::newRow("page 3") << MailMessage::forPage("Holiday", "Page 3", "/tmp/m/Page 3_2.jpg")
                            << "Photo Album: Holiday, Page 3" << "Page 3 from my album, Holiday."
                            << QStringList{"/tmp/m/Page 3_2.jpg"};
    // The bool argument of forImage selects the subject: the bare file name when false and the
    // full path when true. The body is empty in both cases.
    QTest::newRow("picture from the page") << MailMessage::forImage("/albums/h/beach.jpg", false) << "beach.jpg"
                                           << "" << QStringList{"/albums/h/beach.jpg"};
    QTest::newRow("picture from the image window") << MailMessage::forImage("/albums/h/beach.jpg", true)
                                                   << "/albums/h/beach.jpg" << "" << QStringList{"/albums/h/beach.jpg"};
    // Album rows compare against albumBody itself, with the self-extracting text for the .EXE
    // attachment and the package text for .alb. The exact wording is pinned separately in
    // albumBodyNamesHowToViewThePackage.
    QTest::newRow("album package") << MailMessage::forAlbum("Holiday", "/a/Holiday.alb") << "Photo Album: Holiday"
                                   << MailMessage::albumBody(false) << QStringList{"/a/Holiday.alb"};
    QTest::newRow("self-extracting album") << MailMessage::forAlbum("Holiday", "/a/Holiday.EXE")
                                           << "Photo Album: Holiday" << MailMessage::albumBody(true)
                                           << QStringList{"/a/Holiday.EXE"};
}

// The three fields are compared directly, so the attachments must match in both order and count.
void TestSharingRules::mailsCarryTheirSubjectsAndBodies()
{
    QFETCH(MailMessage, message);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QStringList, attachments);
    QCOMPARE(message.subject, subject);
    QCOMPARE(message.body, body);
    QCOMPARE(message.attachments, attachments);
}

void TestSharingRules::albumBodyNamesHowToViewThePackage()
{
    // Both bodies end with the same closing paragraph, which starts with three newlines and ends
    // with albumMakerAddress. Only the package variant puts the viewer download address before
    // that closing paragraph.
    const QString tail = QStringLiteral("\n\n\nFor more information on creating your own Digital Albums, please view:\n\n")
        + MailMessage::albumMakerAddress();
    QCOMPARE(MailMessage::albumBody(true),
             QStringLiteral("The attached file is a self-extracting Mavo Album file. Double-click the file to view it.")
                 + tail);
    QCOMPARE(MailMessage::albumBody(false),
             QStringLiteral("The attached file is in Mavo Album (ALB) format. To view it you will need to download the "
                            "free Mavo Album Viewer from:\n\n")
                 + MailMessage::viewerDownloadAddress() + tail);
}

QTEST_GUILESS_MAIN(TestSharingRules)
#include "tst_sharingrules.moc"
