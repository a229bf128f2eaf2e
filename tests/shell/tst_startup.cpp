// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shell/branding.h"
#include "shell/commandline.h"
#include "shell/recentlist.h"
#include "shell/startupchoice.h"

// Runs with QTEST_GUILESS_MAIN, so these checks need no window: what start-up opens first, whether
// the shelf follows, the recent-album list, command-line parsing, help and version text, and the
// caption taken from custom.dat.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstAlbumComesFromArgumentFolderOrLastAlbum_data();
    void firstAlbumComesFromArgumentFolderOrLastAlbum();
    void shelfFollowsOnlyWhenOfferedAndNotShownAlready_data();
    void shelfFollowsOnlyWhenOfferedAndNotShownAlready();
    void recentListMovesReopenedAlbumToTop();
    void commandLineModes_data();
    void commandLineModes();
    void helpExplainsSwitchesPackagesAndExitStatus();
    void brandingChangesCaption();
};

// Paths that begin with '@' are expanded against one temporary folder in both the argument and the
// expected path columns. The expected path therefore matches the same files that the test body
// creates.
void TestStartup::firstAlbumComesFromArgumentFolderOrLastAlbum_data()
{
    QTest::addColumn<QString>("argument");      // "@x" = file x in the temp folder
    QTest::addColumn<bool>("albumBesideProgram");
    QTest::addColumn<int>("startUpMode");
    QTest::addColumn<bool>("shelfAvailable");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("notFound"); // the reader is told the argument names no file
    using A = StartupChoice::Action;
    // An existing .alp argument is opened exactly as given, and it is not reported as missing.
    QTest::newRow("existing argument") << "@given.alp" << true << 0 << true << int(A::OpenFile) << "@given.alp"
                                       << false;
    // The shelf switch is recognised in lower case as well. It yields ShowShelf with an empty path
    // only because the shelf is available.
    QTest::newRow("shelf switch any case") << "/shelf" << true << 0 << true << int(A::ShowShelf) << "" << false;
    QTest::newRow("shelf switch without shelf") << "/SHELF" << false << 0 << false << int(A::Nothing) << ""
                                                << false;
    // given.txt exists, but its extension is not an album's. Nothing opens, not even last.alp,
    // although this row uses start-up mode 2 and last.alp exists.
    QTest::newRow("list file ignored") << "@given.txt" << true << 2 << true << int(A::Nothing) << "" << false;
    // A missing .alp argument falls back to Beside.alb in the folder passed as the program folder.
    // The row still reports the argument as not found, so the reader can be told.
    QTest::newRow("missing argument uses album beside program") << "@nope.alp" << true << 0 << true
                                                                << int(A::OpenFile) << "@app/Beside.alb" << true;
    // An empty argument together with mode 2 opens the last album. The expected path is the same
    // last.alp that the test passes as the last-opened album.
    QTest::newRow("last album in mode 2") << "" << false << 2 << true << int(A::OpenLastAlbum) << "@last.alp"
                                          << false;
    // With neither a valid argument nor an album beside the program, the action is Nothing.
    // Whether the shelf then appears is decided by shelfLoop, which the next test checks.
    QTest::newRow("shelf otherwise") << "@nope.alp" << false << 0 << true << int(A::Nothing) << "" << true;
    // An existing folder is treated like a missing file: nothing opens and notFound is set.
    QTest::newRow("a folder is no album file") << "@app" << false << 0 << true << int(A::Nothing) << "" << true;
}

void TestStartup::firstAlbumComesFromArgumentFolderOrLastAlbum()
{
    QFETCH(QString, argument);
    QFETCH(bool, albumBesideProgram);
    QFETCH(int, startUpMode);
    QFETCH(bool, shelfAvailable);
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(bool, notFound);
    // The temporary folder and everything in it are deleted when dir leaves scope at the end of
    // each row.
    QTemporaryDir dir;
    // The app subfolder is passed to choose as the program folder. Beside.alb is only placed there
    // when the row asks for it.
    QVERIFY(QDir(dir.path()).mkdir("app"));
    // These files are created empty, so the rows depend on which names exist and on their
    // extensions, not on album content.
    for (const char *name : {"given.alp", "given.txt", "last.alp"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    if (albumBesideProgram) {
        QFile f(dir.filePath("app/Beside.alb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // For example, "@given.alp" becomes <temp>/given.alp. "/shelf" and "" pass through unchanged,
    // so the shelf and empty-path rows compare literally.
    auto expand = [&](const QString &s) { return s.startsWith('@') ? dir.filePath(s.mid(1)) : s; };
    const StartupChoice c = StartupChoice::choose(expand(argument), dir.filePath("app"), startUpMode,
                                                  dir.filePath("last.alp"), shelfAvailable);
    QCOMPARE(int(c.action), action);
    // cleanPath is applied to both sides so that separator or redundant-segment differences in the
    // chosen path do not fail the check. An empty expected path stays empty.
    QCOMPARE(QDir::cleanPath(c.path), QDir::cleanPath(expand(path)));
    QCOMPARE(c.argumentNotFound, notFound);
}

// shelfLoop is expected only when the shelf is offered and was not already shown by the switch.
// This includes a missing album argument, which shows no album.
void TestStartup::shelfFollowsOnlyWhenOfferedAndNotShownAlready_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("shelfAvailable");
    QTest::addColumn<bool>("shelfLoop");
    QTest::newRow("no argument") << "" << true << true;
    QTest::newRow("shelf switch: shown already") << "/Shelf" << true << false;
    QTest::newRow("shelf switch, shelf not offered") << "/SHELF" << false << false;
    QTest::newRow("no argument, shelf not offered") << "" << false << false;
    QTest::newRow("missing album") << "/nowhere/x.alb" << true << true;
}

void TestStartup::shelfFollowsOnlyWhenOfferedAndNotShownAlready()
{
    QFETCH(QString, argument);
    QFETCH(bool, shelfAvailable);
    QFETCH(bool, shelfLoop);
    QTemporaryDir dir;
    // Start-up mode 0 and an empty last-album path are passed so that no last album can be chosen.
    // Only the argument and shelf availability vary between rows.
    const StartupChoice c = StartupChoice::choose(argument, dir.path(), 0, QString(), shelfAvailable);
    QCOMPARE(c.shelfLoop, shelfLoop);
    // ShowShelf is expected exactly when the argument begins with "/S" in any case and the shelf
    // is offered. "/Shelf" with the shelf on gives ShowShelf, while "/nowhere/x.alb" begins with
    // "/n" and never does.
    QCOMPARE(c.action == StartupChoice::Action::ShowShelf, argument.startsWith("/S", Qt::CaseInsensitive) && shelfAvailable);
}

// Records are numbered from 1, most recent first. Re-adding an entry matches existing ones
// regardless of letter case and moves the entry to the top.
void TestStartup::recentListMovesReopenedAlbumToTop()
{
    RecentList list;
    for (const char *p : {"/a.alp", "/b.alp", "/c.alp", "/d.alp", "/e.alp"})
        list.addtorecentlist(QString::fromLatin1(p));
    // The empty path must not be stored. If it were, it would sit at position 2, where /e.alp is
    // expected after /B.ALP is added.
    list.addtorecentlist(QString());
    // "/B.ALP" replaces "/b.alp" instead of adding a sixth entry, and the stored text takes the
    // new casing.
    list.addtorecentlist("/B.ALP");
    QCOMPARE(list.getRecentListrecord(1), QStringLiteral("/B.ALP"));
    QCOMPARE(list.getRecentListrecord(2), QStringLiteral("/e.alp"));
    QCOMPARE(list.entries().count(), 5);
    // Removal also ignores case, so "/e.ALP" drops "/e.alp" and "/d.alp" moves up to position 2.
    list.removefromrecentlist("/e.ALP");
    QCOMPARE(list.getRecentListrecord(2), QStringLiteral("/d.alp"));
    // Asking for a position beyond the list returns an empty string, not an error.
    QCOMPARE(list.getRecentListrecord(9), QString());
}

// Rows that do not set a size expect the default page size of 800x600. Any unknown option, a
// missing required value, or a bad size turns the whole command line into Usage.
void TestStartup::commandLineModes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("album");
    QTest::addColumn<QSize>("size");
    using M = CommandLine::Mode;
    QTest::newRow("window without argument") << QStringList{} << int(M::Window) << "" << QSize(800, 600);
    // A second plain argument after the album is ignored, while an unknown option in the same
    // place gives Usage, as a later row shows.
    QTest::newRow("window with album, extras ignored") << QStringList{"a.alp", "b"} << int(M::Window) << "a.alp"
                                                       << QSize(800, 600);
    QTest::newRow("dump") << QStringList{"--dump", "a.alb", "--page-size", "1024x768"} << int(M::Dump) << "a.alb"
                          << QSize(1024, 768);
    QTest::newRow("dump without album") << QStringList{"--dump"} << int(M::Usage) << "" << QSize(800, 600);
    // A page size with a zero dimension, such as 0x5, is rejected.
    QTest::newRow("dump bad size") << QStringList{"--dump", "a", "--page-size", "0x5"} << int(M::Usage) << ""
                                   << QSize(800, 600);
    QTest::newRow("render") << QStringList{"--render", "a", "--page", "3", "--size", "640x480", "--output", "o.png"}
                            << int(M::Render) << "a" << QSize(640, 480);
    QTest::newRow("render needs output") << QStringList{"--render", "a", "--page", "3"} << int(M::Usage) << ""
                                         << QSize(800, 600);
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << int(M::Usage) << "" << QSize(800, 600);
    QTest::newRow("unknown short option is no album") << QStringList{"-q"} << int(M::Usage) << "" << QSize(800, 600);
    QTest::newRow("unknown option after the album") << QStringList{"a.alp", "--fast"} << int(M::Usage) << ""
                                                    << QSize(800, 600);
    QTest::newRow("version") << QStringList{"--version"} << int(M::Version) << "" << QSize(800, 600);
    QTest::newRow("version short") << QStringList{"-v"} << int(M::Version) << "" << QSize(800, 600);
    QTest::newRow("help") << QStringList{"--help"} << int(M::Help) << "" << QSize(800, 600);
    QTest::newRow("help short") << QStringList{"-h"} << int(M::Help) << "" << QSize(800, 600);
    QTest::newRow("version after an album is a mistake") << QStringList{"a.alp", "-v"} << int(M::Usage) << ""
                                                         << QSize(800, 600);
    // Only arguments that begin with '-' are options, so "/SHELF" reaches the window as the album
    // argument.
    QTest::newRow("shelf switch is no option") << QStringList{"/SHELF"} << int(M::Window) << "/SHELF"
                                               << QSize(800, 600);
    // After "--", an argument beginning with '-' is taken as the album, not as an option.
    QTest::newRow("album after the end of options") << QStringList{"--", "-odd.alp"} << int(M::Window) << "-odd.alp"
                                                    << QSize(800, 600);
    // A toolkit option such as -platform consumes its value, so "offscreen" is not taken as the
    // album.
    QTest::newRow("toolkit option with its value") << QStringList{"-platform", "offscreen", "a.alp"} << int(M::Window)
                                                   << "a.alp" << QSize(800, 600);
    QTest::newRow("toolkit option without its value") << QStringList{"a.alp", "-style"} << int(M::Usage) << ""
                                                      << QSize(800, 600);
    QTest::newRow("dump with a short option") << QStringList{"--dump", "a.alp", "-x"} << int(M::Usage) << ""
                                              << QSize(800, 600);
}

void TestStartup::commandLineModes()
{
    QFETCH(QStringList, args);
    QFETCH(int, mode);
    QFETCH(QString, album);
    QFETCH(QSize, size);
    const CommandLine c = CommandLine::parse(args);
    QCOMPARE(int(c.mode), mode);
    // Usage rows carry no meaningful album or size, so only the mode is compared for them.
    if (c.mode != CommandLine::Mode::Usage) {
        QCOMPARE(c.album, album);
        QCOMPARE(c.pageSize, size);
    }
}

// The full help text must begin with the short usage text. It must then mention the shelf switch,
// album and executable packages, how packages are unpacked, exit codes, and each mode's option.
void TestStartup::helpExplainsSwitchesPackagesAndExitStatus()
{
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(CommandLine::usageText()));
    for (const char *needle : {"/SHELF", ".alb", ".exe", "unpacked", "temporary", "Exit status", "0 done", "2 usage",
                               "--version", "--dump", "--render"})
        QVERIFY2(help.contains(QLatin1String(needle)), needle);
    // The version line is the lowercase program name, one space, the version given, and a trailing
    // newline.
    QCOMPARE(CommandLine::versionText(QStringLiteral("1.2.3")), QStringLiteral("mavoview 1.2.3\n"));
}

// Without custom.dat, the caption prefix is the default name followed by " - ".
void TestStartup::brandingChangesCaption()
{
    QTemporaryDir dir;
    QCOMPARE(Branding::read(dir.path()).captionPrefix(), QStringLiteral("Mavo Album - "));
    QFile f(dir.filePath("custom.dat"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file uses CRLF line endings and an INI section. DisableOptions=yes must not count as
    // set, while DisableExtraMenu=TRUE must.
    f.write("[Customization]\r\nApplicationName=Holiday Viewer\r\nDisableOptions=yes\r\nDisableExtraMenu=TRUE\r\n");
    f.close();
    const Branding b = Branding::read(dir.path());
    QCOMPARE(b.captionPrefix(), QStringLiteral("Holiday Viewer - "));
    // ApplicationName changes only the caption; the executable name stays the same.
    QCOMPARE(b.applicationExeName, QStringLiteral("MavoView.exe"));
    QVERIFY(!b.disableOptions);
    QVERIFY(b.disableExtraMenu);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
