// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "recordingrunner.h"
#include "sharing/wallpapersetter.h"

Q_DECLARE_METATYPE(WallpaperDesktop)
Q_DECLARE_METATYPE(WallpaperStyle)

namespace {

// Builds the argument list of one gsettings set call, in the form the setter is expected to
// produce it.
QStringList gsettings(const QString &schema, const QString &key, const QString &value)
{
    return {QStringLiteral("gsettings"), QStringLiteral("set"), schema, key, value};
}

// Joins program and arguments with '|' into one string per command. A failed comparison then shows
// each command on one line, and an argument that contains spaces stays visibly one field.
QStringList flatten(const QList<ToolCommand> &commands)
{
    QStringList lines;
    for (const ToolCommand &command : commands)
        lines << (QStringList{command.program} + command.arguments).join(u'|');
    return lines;
}

// Applies the same '|' join to expected commands written as plain string lists, so both sides of a
// comparison have the same shape.
QStringList lines(const QList<QStringList> &commands)
{
    QStringList out;
    for (const QStringList &command : commands)
        out << command.join(u'|');
    return out;
}

// Builds one xfconf-query call that sets a property in the xfce4-desktop channel, creating the
// property if it is missing, with the given value type.
QStringList xfconf(const QString &property, const QString &type, const QString &value)
{
    return {QStringLiteral("xfconf-query"), QStringLiteral("--channel"), QStringLiteral("xfce4-desktop"),
            QStringLiteral("--property"), property, QStringLiteral("--create"), QStringLiteral("--type"), type,
            QStringLiteral("--set"), value};
}

// Produces a 40 by 30 image in a single colour; fileStaysInTheDataFolder checks this size again
// after reading the written file back.
QImage picture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    return image;
}

} // namespace

/** The wallpaper commands of each desktop and where the wallpaper file goes. */
class TestWallpaperSetter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void desktopIsRecognised_data();
    void desktopIsRecognised();
    void eachDesktopGetsItsOwnCommands_data();
    void eachDesktopGetsItsOwnCommands();
    void xfceSetsEveryMonitorItLists();
    void fileStaysInTheDataFolder_data();
    void fileStaysInTheDataFolder();
    void eachWallpaperGetsANewNameAndTheOldOneGoes();
    void failuresKeepThePreviousWallpaper_data();
    void failuresKeepThePreviousWallpaper();
    void olderDesktopsFallBack();
};

void TestWallpaperSetter::desktopIsRecognised_data()
{
    // The rows expect the following behaviour. Desktop names match regardless of case. The current
    // value may be a colon-separated list, and "Budgie:GNOME" counts as Budgie, not GNOME. The
    // session value is used only when the current value is empty, so "sway" with session "gnome"
    // is Unknown.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("session");
    QTest::addColumn<WallpaperDesktop>("desktop");
    QTest::newRow("GNOME") << "GNOME" << "" << WallpaperDesktop::Gnome;
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << "ubuntu" << WallpaperDesktop::Gnome;
    QTest::newRow("Budgie names GNOME too") << "Budgie:GNOME" << "" << WallpaperDesktop::Budgie;
    QTest::newRow("Cinnamon") << "X-Cinnamon" << "cinnamon" << WallpaperDesktop::Cinnamon;
    QTest::newRow("KDE") << "KDE" << "plasmawayland" << WallpaperDesktop::Kde;
    QTest::newRow("Xfce, any case") << "xfce" << "" << WallpaperDesktop::Xfce;
    QTest::newRow("MATE") << "MATE" << "mate" << WallpaperDesktop::Mate;
    QTest::newRow("session only") << "" << "xfce" << WallpaperDesktop::Xfce;
    QTest::newRow("unknown desktop") << "sway" << "gnome" << WallpaperDesktop::Unknown;
    QTest::newRow("nothing") << "" << "" << WallpaperDesktop::Unknown;
}

void TestWallpaperSetter::desktopIsRecognised()
{
    QFETCH(QString, current);
    QFETCH(QString, session);
    QFETCH(WallpaperDesktop, desktop);
    QCOMPARE(WallpaperSetter::detectDesktop(current, session), desktop);
}

void TestWallpaperSetter::eachDesktopGetsItsOwnCommands_data()
{
    QTest::addColumn<WallpaperDesktop>("desktop");
    QTest::addColumn<WallpaperStyle>("style");
    QTest::addColumn<QStringList>("expected");

    // The folder path contains a space. The URI form percent-encodes it as %20 and is wrapped in
    // single quotes for gsettings, while the plain path is used as it stands.
    const QString file = QStringLiteral("/home/r/.local/share/Branot/Mavo Album/Wallpaper/MavoWP.bmp");
    const QString uri = QStringLiteral("'file:///home/r/.local/share/Branot/Mavo%20Album/Wallpaper/MavoWP.bmp'");
    const QString gnome = QStringLiteral("org.gnome.desktop.background");
    const QString cinnamon = QStringLiteral("org.cinnamon.desktop.background");
    const QString mate = QStringLiteral("org.mate.background");

    // GNOME and Budgie both use the GNOME schema and also set the dark-style URI. Cinnamon sets
    // only picture-uri, and MATE takes the quoted plain path under picture-filename. The styles
    // map Centered to 'centered', Tiled to 'wallpaper' and Stretched to 'stretched'.
    QTest::newRow("GNOME centred") << WallpaperDesktop::Gnome << WallpaperStyle::Centered
                                   << lines({gsettings(gnome, "picture-options", "'centered'"),
                                             gsettings(gnome, "picture-uri", uri),
                                             gsettings(gnome, "picture-uri-dark", uri)});
    QTest::newRow("GNOME tiled") << WallpaperDesktop::Gnome << WallpaperStyle::Tiled
                                 << lines({gsettings(gnome, "picture-options", "'wallpaper'"),
                                           gsettings(gnome, "picture-uri", uri),
                                           gsettings(gnome, "picture-uri-dark", uri)});
    QTest::newRow("Budgie stretched") << WallpaperDesktop::Budgie << WallpaperStyle::Stretched
                                      << lines({gsettings(gnome, "picture-options", "'stretched'"),
                                                gsettings(gnome, "picture-uri", uri),
                                                gsettings(gnome, "picture-uri-dark", uri)});
    QTest::newRow("Cinnamon tiled") << WallpaperDesktop::Cinnamon << WallpaperStyle::Tiled
                                    << lines({gsettings(cinnamon, "picture-options", "'wallpaper'"),
                                              gsettings(cinnamon, "picture-uri", uri)});
    QTest::newRow("MATE centred") << WallpaperDesktop::Mate << WallpaperStyle::Centered
                                  << lines({gsettings(mate, "picture-options", "'centered'"),
                                            gsettings(mate, "picture-filename", u'\'' + file + u'\'')});
    // KDE takes one command, with fill mode tile, pad for centred, or stretch, and the unquoted
    // file path as its last argument.
    QTest::newRow("KDE tiled") << WallpaperDesktop::Kde << WallpaperStyle::Tiled
                               << lines({{"plasma-apply-wallpaperimage", "--fill-mode", "tile", file}});
    QTest::newRow("KDE centred") << WallpaperDesktop::Kde << WallpaperStyle::Centered
                                 << lines({{"plasma-apply-wallpaperimage", "--fill-mode", "pad", file}});
    QTest::newRow("KDE stretched") << WallpaperDesktop::Kde << WallpaperStyle::Stretched
                                   << lines({{"plasma-apply-wallpaperimage", "--fill-mode", "stretch", file}});
    // An unknown desktop yields no commands at all.
    QTest::newRow("unknown desktop") << WallpaperDesktop::Unknown << WallpaperStyle::Centered << QStringList{};
}

void TestWallpaperSetter::eachDesktopGetsItsOwnCommands()
{
    QFETCH(WallpaperDesktop, desktop);
    QFETCH(WallpaperStyle, style);
    QFETCH(QStringList, expected);
    const QString file = QStringLiteral("/home/r/.local/share/Branot/Mavo Album/Wallpaper/MavoWP.bmp");
    QCOMPARE(flatten(WallpaperSetter::commands(desktop, file, style)), expected);
}

void TestWallpaperSetter::xfceSetsEveryMonitorItLists()
{
    QTemporaryDir data;
    RecordingRunner runner;
    const QString monitor0 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image");
    const QString monitor1 = QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace0/last-image");
    // The listing has four lines. Only the two monitor properties ending in /last-image are
    // expected to be used, so the color-style property and /last-image-elsewhere are skipped.
    runner.answer(WallpaperSetter::xfcePropertyListCommand(),
                  ToolResult{true, 0,
                             monitor0 + QStringLiteral("\n/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n")
                                 + monitor1 + QStringLiteral("\n/last-image-elsewhere\n")});
    // The file name is appended to folder() directly, so folder() is expected to end with a
    // separator.
    WallpaperSetter setter(runner, data.path());
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Stretched, WallpaperDesktop::Xfce));
    const QString file = setter.folder() + QStringLiteral("MavoWP.bmp");
    // The first command is the --list query. Then, for each listed monitor in listing order,
    // image-style is set on the same workspace path (int 3 for Stretched), and last-image is set
    // to the file path.
    const QStringList expected = lines({
        QStringList{"xfconf-query", "--channel", "xfce4-desktop", "--list"},
        xfconf("/backdrop/screen0/monitorHDMI-1/workspace0/image-style", "int", "3"),
        xfconf(monitor0, "string", file),
        xfconf("/backdrop/screen0/monitoreDP-1/workspace0/image-style", "int", "3"),
        xfconf(monitor1, "string", file),
    });
    QCOMPARE(flatten(runner.commands), expected);
}

void TestWallpaperSetter::fileStaysInTheDataFolder_data()
{
    // Root, root written in an odd form, a relative path and an empty path must all be refused.
    // "DATA" is a marker that the test slot replaces with a real temporary folder.
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<bool>("usable");
    QTest::newRow("root") << "/" << false;
    QTest::newRow("root spelt oddly") << "//./" << false;
    QTest::newRow("relative") << "data" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("data folder") << "DATA" << true; // replaced by a temporary folder
}

void TestWallpaperSetter::fileStaysInTheDataFolder()
{
    QFETCH(QString, dataFolder);
    QFETCH(bool, usable);
    QTemporaryDir data;
    if (dataFolder == QLatin1String("DATA"))
        dataFolder = data.path();
    RecordingRunner runner;
    WallpaperSetter setter(runner, dataFolder);
    QString error;
    const bool set = setter.setWallpaper(picture(), WallpaperStyle::Centered, WallpaperDesktop::Gnome, &error);
    QCOMPARE(set, usable);
    // When the folder is refused, folder() is empty, no command was run and an error message is
    // set. This means the check happens before anything is written or run.
    if (!usable) {
        QVERIFY(setter.folder().isEmpty());
        QVERIFY(runner.commands.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    const QString file = setter.folder() + QStringLiteral("MavoWP.bmp");
    // The file must lie inside the absolute data folder, and it must be a BMP by its content, not
    // just its name. It must also keep the picture's 40 by 30 size. The first GNOME command sets
    // picture-options to 'centered'.
    QVERIFY(file.startsWith(QDir(data.path()).absolutePath() + u'/'));
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(QImageReader(file).format(), QByteArray("bmp"));
    QCOMPARE(QImage(file).size(), QSize(40, 30));
    QVERIFY(runner.commands.first().arguments.join(u' ').contains(QStringLiteral("'centered'")));
}

void TestWallpaperSetter::eachWallpaperGetsANewNameAndTheOldOneGoes()
{
    QTemporaryDir data;
    RecordingRunner runner;
    WallpaperSetter setter(runner, data.path());
    // The file names alternate. The first set writes MavoWP.bmp, the second writes MavoWP_2.bmp
    // and removes the first, and the third writes MavoWP.bmp again and removes MavoWP_2.bmp.
    const QString first = setter.folder() + QStringLiteral("MavoWP.bmp");
    const QString second = setter.folder() + QStringLiteral("MavoWP_2.bmp");
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Tiled, WallpaperDesktop::Kde));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Tiled, WallpaperDesktop::Kde));
    // The desktop would not reload a file of the same name: the second is another file, the first is gone.
    QVERIFY(QFileInfo::exists(second));
    QVERIFY(!QFileInfo::exists(first));
    // KDE's command ends with the file path, so its last argument shows which of the two files was
    // handed to the desktop.
    QCOMPARE(runner.commands.last().arguments.last(), second);
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Tiled, WallpaperDesktop::Kde));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));
    // Files of other names in the folder are left alone.
    QFile other(setter.folder() + QStringLiteral("notes.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    // A fourth set, made after notes.txt exists, must leave that file in place.
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Tiled, WallpaperDesktop::Kde));
    QVERIFY(QFileInfo::exists(other.fileName()));
}

void TestWallpaperSetter::failuresKeepThePreviousWallpaper_data()
{
    QTest::addColumn<WallpaperDesktop>("desktop");
    QTest::addColumn<QString>("failingProgram");
    QTest::addColumn<int>("exitCode");
    // Each row makes the second set fail. Unknown has no commands to run, and gsettings exits with
    // code 1. For Xfce, an xfconf-query that succeeds with empty output lists no monitor. An
    // exitCode of -1 makes the first ToolResult field false, which models a program that could not
    // be started.
    QTest::newRow("unknown desktop") << WallpaperDesktop::Unknown << "" << 0;
    QTest::newRow("gsettings refuses") << WallpaperDesktop::Gnome << "gsettings" << 1;
    QTest::newRow("xfconf lists no monitor") << WallpaperDesktop::Xfce << "xfconf-query" << 0;
    QTest::newRow("xfconf missing") << WallpaperDesktop::Xfce << "xfconf-query" << -1;
}

void TestWallpaperSetter::failuresKeepThePreviousWallpaper()
{
    QFETCH(WallpaperDesktop, desktop);
    QFETCH(QString, failingProgram);
    QFETCH(int, exitCode);
    QTemporaryDir data;
    RecordingRunner runner;
    WallpaperSetter setter(runner, data.path());
    // A first successful MATE set leaves MavoWP.bmp on disk as the current wallpaper.
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Centered, WallpaperDesktop::Mate));
    const QString previous = setter.folder() + QStringLiteral("MavoWP.bmp");
    if (!failingProgram.isEmpty())
        runner.answer(failingProgram, ToolResult{exitCode >= 0, exitCode, {}});
    QString error;
    QVERIFY(!setter.setWallpaper(picture(), WallpaperStyle::Centered, desktop, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo::exists(previous));
    // After the failure only MavoWP.bmp may remain in the folder. This means the file written for
    // the failed attempt must not be left behind, and the previous wallpaper must not be removed.
    QCOMPARE(QDir(setter.folder()).entryList(QDir::Files), QStringList{QStringLiteral("MavoWP.bmp")});
}

void TestWallpaperSetter::olderDesktopsFallBack()
{
    QTemporaryDir data;
    RecordingRunner runner;
    WallpaperSetter setter(runner, data.path());
    const QString file = setter.folder() + QStringLiteral("MavoWP.bmp");
    // Plasma without fill modes: the picture is set plainly.
    runner.answer(ToolCommand{"plasma-apply-wallpaperimage", {"--fill-mode", "pad", file}}, ToolResult{true, 1, {}});
    // Exit code 1 from the fill-mode call makes the setter retry with the path alone, and the set
    // still reports success.
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Centered, WallpaperDesktop::Kde));
    QCOMPARE(flatten(runner.commands),
             lines({{"plasma-apply-wallpaperimage", "--fill-mode", "pad", file},
                    {"plasma-apply-wallpaperimage", file}}));

    // GNOME without the dark-style key: the light one is enough.
    runner.commands.clear();
    // nextFileName gives the name the coming set will use. The URI is built from it, encoded and
    // quoted the way the setter does, so the canned answer matches that exact command.
    const QString next = setter.nextFileName();
    const QString uri = u'\'' + QUrl::fromLocalFile(next).toString(QUrl::FullyEncoded) + u'\'';
    runner.answer(ToolCommand{"gsettings", {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}},
                  ToolResult{true, 1, {}});
    QVERIFY(setter.setWallpaper(picture(), WallpaperStyle::Centered, WallpaperDesktop::Gnome));
    // The expected three commands are picture-options, picture-uri and the failing
    // picture-uri-dark. The set still succeeds, and no further command follows.
    QCOMPARE(runner.commands.size(), 3);
}

// No clipboard or window is touched here, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestWallpaperSetter)
#include "tst_wallpapersetter.moc"
