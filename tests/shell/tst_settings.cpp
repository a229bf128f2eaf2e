// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <functional>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/messageservice.h"
#include "shell/settings.h"
#include "shell/settingsstore.h"
#include "shell/windowplacement.h"
#include "storage/inifile.h"

namespace {

// Marks an absent bound in the placement table; opt() turns it into std::nullopt, so INT_MIN
// itself cannot appear as a real coordinate in a row.
constexpr int Missing = INT_MIN;
// Screen size for every read unless a test sets env.screen; the clamping limits in the tables
// follow from it, e.g. 1920-100 = 1820 for the largest left.
const QSize Screen(1920, 1080);

std::optional<int> opt(int v)
{
    return v == Missing ? std::nullopt : std::optional<int>(v);
}

// On a failed open QVERIFY2 records a failure and returns from this helper only, so the calling
// test keeps running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare alike.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** A settings file with the given "Name=value" lines in its main group. */
QByteArray iniWith(const QByteArray &lines)
{
    // The lines go after the [General] header; a row may include its own header such as [Warning],
    // which then takes the lines that follow it.
    return "[General]\n" + lines + "\n";
}

/** Renders one setting as text so that a single table can check values of any type. */
QString probe(const Settings &s, const QString &what)
{
    // Built once on first use. Numbers and booleans are rendered with QString::number, so true
    // reads as "1"; colours use their text name, and the main window becomes one combined string.
    static const QHash<QString, std::function<QString(const Settings &)>> Probes{
        {"defaultJPEGQuality", [](const Settings &s) { return QString::number(s.defaultJPEGQuality); }},
        {"thumbscanFolderWidth", [](const Settings &s) { return QString::number(s.thumbscanFolderWidth); }},
        {"thumbScanHeight", [](const Settings &s) { return QString::number(s.thumbScanHeight); }},
        {"thumbScanLeft", [](const Settings &s) { return QString::number(s.thumbScanLeft); }},
        {"thumbScanWidth", [](const Settings &s) { return QString::number(s.thumbScanWidth); }},
        {"thumbScanTop", [](const Settings &s) { return QString::number(s.thumbScanTop); }},
        {"showPreview", [](const Settings &s) { return QString::number(s.showPreview); }},
        {"menuVisible", [](const Settings &s) { return QString::number(s.menuVisible); }},
        {"add2Shelf", [](const Settings &s) { return QString::number(s.add2Shelf); }},
        {"tbrMMVisible", [](const Settings &s) { return QString::number(s.tbrMMVisible); }},
        {"indexPageHeight", [](const Settings &s) { return QString::number(s.indexPageHeight); }},
        {"startUpMode", [](const Settings &s) { return QString::number(s.startUpMode); }},
        {"uiSkin", [](const Settings &s) { return QString::number(s.uiSkin); }},
        {"richTextStyleColor", [](const Settings &s) { return s.richTextStyleColor.toText(); }},
        {"standardTextStyle.font", [](const Settings &s) { return s.standardTextStyle.font; }},
        {"standardTextStyle.size", [](const Settings &s) { return QString::number(s.standardTextStyle.size); }},
        {"linkTextStyle.color", [](const Settings &s) { return s.linkTextStyle.color.toText(); }},
        {"headingTextStyle.shadowColor", [](const Settings &s) { return s.headingTextStyle.shadowColor.toText(); }},
        {"defAlbumCornerName", [](const Settings &s) { return s.defAlbumCornerName; }},
        {"sfxPath", [](const Settings &s) { return s.sfxPath; }},
        {"extractedFilesAction", [](const Settings &s) { return QString::number(s.extractedFilesAction); }},
        {"warning0", [](const Settings &s) { return QString::number(s.warningVisible[0]); }},
        {"mainWindow", [](const Settings &s) {
             const QRect &r = s.mainWindow.bounds;
             // Gives e.g. "1,2 300x200 max 1" for left 1, top 2, 300 by 200, maximised.
             return QStringLiteral("%1,%2 %3x%4 max %5").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())
                 .arg(s.mainWindow.maximised);
         }},
        {"warning67", [](const Settings &s) { return QString::number(s.warningVisible[67]); }},
    };
    const auto it = Probes.constFind(what);
    // An unknown name yields a text naming it, so a misspelt table entry fails the comparison with
    // a readable value.
    return it == Probes.constEnd() ? QStringLiteral("<no probe %1>").arg(what) : (*it)(s);
}

} // namespace

// Tests of SettingsStore reading and writing, of the checks applied to each value as it is read,
// and of the placement rule for the main window; each test function gets a fresh temporary folder
// from init.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void windowPlacementUsesAllFourBoundsOrNone_data();
    void windowPlacementUsesAllFourBoundsOrNone();
    void valuesAreCheckedOnReading_data();
    void valuesAreCheckedOnReading();
    void headingGroupIsReadAsOne_data();
    void headingGroupIsReadAsOne();
    void transitionSelectionAndDurationAreReadAsAPair_data();
    void transitionSelectionAndDurationAreReadAsAPair();
    void unreadableExtendedFormatFlagRebuildsFormatList_data();
    void unreadableExtendedFormatFlagRebuildsFormatList();
    void lastOpenedShelfIsClearedWhenNotUsable_data();
    void lastOpenedShelfIsClearedWhenNotUsable();
    void missingCornerFileGivesStandardCorner();
    void recentAlbumsAreReadOldestFirstWithoutDuplicates();

    void freshUserGetsDefaultsAndWritesThemAsText();
    void everyValueSurvivesWriteAndRead();
    void maximisedImageIndexWindowSurvivesWriteAndRead();
    void windowBoundsAreWrittenOnlyForANormalWindow_data();
    void windowBoundsAreWrittenOnlyForANormalWindow();
    void closedAlbumsPageTurnSettingsBecomeUserDefaults();
    void writingKeepsValuesOfOthersAndLeavesNoTemporaryFiles();
    void malformedFileStillReadsAndIsRewrittenCleanly();
    void applicationPathGoesToCommonFileOnlyWithSfxList();
    void unwritableCommonFileSkipsTheRest();
    void unwritableFolderReportsFailure();
    void unwritableFileKeepsOldContents();
    void unreadableFileGivesDefaultsAndMessage_data();
    void unreadableFileGivesDefaultsAndMessage();
    void toolbarStateRoundTrips();
    void defaultFilesLiveUnderTheConfigFolder();

private:
    SettingsStore storeIn(const QString &folder) const;
    // Matches the settings file of storeIn(m_dir->filePath("config")), for tests that prepare or
    // inspect that file directly.
    QString settingsPath() const { return m_dir->filePath("config/Mavo Album.ini"); }
    QString commonPath() const { return m_dir->filePath("config/Common.ini"); }
    QString appFolder() const { return m_dir->filePath("app"); }
    // Writes ini as the settings file of a new folder and reads it through a store, filling in the
    // default screen when env leaves it empty.
    Settings readWith(const QByteArray &ini, const SettingsEnvironment &env = {});

    // Recreated in init and deleted in cleanup, so no file written by one test is seen by the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects what the store reports; cleared in init, so each test checks only its own messages.
    RecordingMessageService m_messages;
    // Counts readWith calls to name a new folder each time; it is not reset between tests, which
    // keeps the names unique for the whole run.
    int m_reads = 0;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The application folder must exist because every store is given it; some tests place
    // sfxlist.dat in it.
    QVERIFY(QDir(m_dir->path()).mkpath("app"));
    m_messages.clear();
}

void TestSettings::cleanup()
{
    // Destroying the QTemporaryDir removes the folder and everything the test wrote into it.
    m_dir.reset();
}

// Settings and common files sit side by side in the given folder, while the application folder is
// the same for every store, so a file placed in app/ is seen by any store.
SettingsStore TestSettings::storeIn(const QString &folder) const
{
    return SettingsStore(folder + "/Mavo Album.ini", folder + "/Common.ini", appFolder());
}

Settings TestSettings::readWith(const QByteArray &ini, const SettingsEnvironment &env)
{
    // A folder per call: QSettings caches a file it has seen by path, size and time.
    const QString folder = m_dir->filePath(QStringLiteral("read%1").arg(++m_reads));
    QDir().mkpath(folder);
    writeFile(folder + "/Mavo Album.ini", ini);
    SettingsEnvironment e = env;
    // An empty screen means the caller left it unset, so the 1920x1080 default applies.
    if (e.screen.isEmpty())
        e.screen = Screen;
    return storeIn(folder).read(m_messages, e);
}

// With no saved bounds a 680x590 window is centred: (1920-680)/2 = 620 and (1080-590)/2 = 245.
// Saved bounds are kept only when all four are present and each passes: height 99 fails while
// 100x100 is kept, width and height may reach the screen size plus 50, left must be at least -7,
// and left and top may be at most the screen size minus 100. One failing bound discards all four.
void TestSettings::windowPlacementUsesAllFourBoundsOrNone_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("expected");

    const QRect centred(620, 245, 680, 590);
    QTest::newRow("fresh user: 680x590 centred") << Screen << Missing << Missing << Missing << Missing << centred;
    QTest::newRow("saved bounds kept") << Screen << 10 << 20 << 800 << 600 << QRect(10, 20, 800, 600);
    QTest::newRow("height 99 discards all four") << Screen << 10 << 20 << 800 << 99 << centred;
    QTest::newRow("one bound missing discards all") << Screen << 10 << Missing << 800 << 600 << centred;
    QTest::newRow("height screen+50 kept") << Screen << 0 << 0 << 800 << 1130 << QRect(0, 0, 800, 1130);
    QTest::newRow("height screen+51 discarded") << Screen << 0 << 0 << 800 << 1131 << centred;
    QTest::newRow("width 100 kept") << Screen << 0 << 0 << 100 << 100 << QRect(0, 0, 100, 100);
    QTest::newRow("width screen+51 discarded") << Screen << 0 << 0 << 1971 << 600 << centred;
    QTest::newRow("left -7 kept") << Screen << -7 << -7 << 800 << 600 << QRect(-7, -7, 800, 600);
    QTest::newRow("left -8 discarded") << Screen << -8 << 0 << 800 << 600 << centred;
    QTest::newRow("left screen-100 kept") << Screen << 1820 << 980 << 800 << 600 << QRect(1820, 980, 800, 600);
    QTest::newRow("left screen-99 discarded") << Screen << 1821 << 0 << 800 << 600 << centred;
    QTest::newRow("top screen-99 discarded") << Screen << 0 << 981 << 800 << 600 << centred;
    // INT_MAX must be rejected like any other width above 1920+50.
    QTest::newRow("huge width does not wrap") << Screen << 0 << 0 << INT_MAX << 600 << centred;
    // A screen 500 high still gets 680x590, centred even though the top becomes negative:
    // (800-680)/2 = 60 and (500-590)/2 = -45.
    QTest::newRow("screen 500 high is roomy") << QSize(800, 500) << Missing << Missing << Missing << Missing
                                              << QRect(60, -45, 680, 590);
    // Below 500 high the default shrinks to 560x475: (800-560)/2 = 120 and (499-475)/2 = 12.
    QTest::newRow("screen 499 high: 560x475") << QSize(800, 499) << Missing << Missing << Missing << Missing
                                              << QRect(120, 12, 560, 475);
    // Halving uses integer division toward zero: (555-560)/2 = -2 and (400-475)/2 = -37, not -3
    // and -38.
    QTest::newRow("halves round toward zero") << QSize(555, 400) << Missing << Missing << Missing << Missing
                                              << QRect(-2, -37, 560, 475);
}

void TestSettings::windowPlacementUsesAllFourBoundsOrNone()
{
    QFETCH(QSize, screen);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, expected);
    // Missing becomes std::nullopt through opt, so the rule sees which bounds were saved at all.
    QCOMPARE(WindowPlacementRule::validated(opt(left), opt(top), opt(width), opt(height), screen), expected);
}

// Each row reads a file holding only the given lines and checks one setting through probe. JPEG
// quality below 5 falls back to 85. The folder width keeps -1, 10 and 400 and turns 0, 5 and 401
// into 170. Image-index bounds are clamped, not reset: height to 100..1080, left to -7..1820,
// width to 150..1920 with -1 kept, top to at most 980.
void TestSettings::valuesAreCheckedOnReading_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    QTest::newRow("JPEG quality 3 gives 85") << QByteArray("DefaultJPEGQuality=3") << "defaultJPEGQuality" << "85";
    QTest::newRow("JPEG quality 5 stays") << QByteArray("DefaultJPEGQuality=5") << "defaultJPEGQuality" << "5";
    QTest::newRow("JPEG quality 100 stays") << QByteArray("DefaultJPEGQuality=100") << "defaultJPEGQuality" << "100";
    QTest::newRow("folder width -1 stays") << QByteArray("ThumbscanFolderWidth=-1") << "thumbscanFolderWidth" << "-1";
    QTest::newRow("folder width 5 gives 170") << QByteArray("ThumbscanFolderWidth=5") << "thumbscanFolderWidth" << "170";
    QTest::newRow("folder width 10 stays") << QByteArray("ThumbscanFolderWidth=10") << "thumbscanFolderWidth" << "10";
    QTest::newRow("folder width 400 stays") << QByteArray("ThumbscanFolderWidth=400") << "thumbscanFolderWidth"
                                            << "400";
    QTest::newRow("folder width 401 gives 170") << QByteArray("ThumbscanFolderWidth=401") << "thumbscanFolderWidth"
                                                << "170";
    QTest::newRow("folder width 0 gives 170") << QByteArray("ThumbscanFolderWidth=0") << "thumbscanFolderWidth"
                                              << "170";
    QTest::newRow("index height clamped up") << QByteArray("ThumbScanHeight=50") << "thumbScanHeight" << "100";
    QTest::newRow("index height clamped to screen") << QByteArray("ThumbScanHeight=5000") << "thumbScanHeight"
                                                    << "1080";
    QTest::newRow("index left clamped to -7") << QByteArray("ThumbScanLeft=-100") << "thumbScanLeft" << "-7";
    QTest::newRow("index left clamped to screen-100") << QByteArray("ThumbScanLeft=5000") << "thumbScanLeft"
                                                      << "1820";
    QTest::newRow("index width clamped up") << QByteArray("ThumbScanWidth=10") << "thumbScanWidth" << "150";
    QTest::newRow("index width -1 (maximised) stays") << QByteArray("ThumbScanWidth=-1") << "thumbScanWidth" << "-1";
    QTest::newRow("index width -2 clamped up") << QByteArray("ThumbScanWidth=-2") << "thumbScanWidth" << "150";
    QTest::newRow("index width clamped to screen") << QByteArray("ThumbScanWidth=3000") << "thumbScanWidth" << "1920";
    QTest::newRow("index top clamped to screen-100") << QByteArray("ThumbScanTop=2000") << "thumbScanTop" << "980";
    QTest::newRow("index defaults") << QByteArray() << "thumbScanWidth" << "624";
    // Booleans accept only True or False, in any letter case; yes and 0 count as unreadable and
    // give the setting's own default, which is true for ShowPreview and Add2Shelf and false for
    // tbrMMVisible.
    QTest::newRow("boolean yes gives default True") << QByteArray("ShowPreview=yes") << "showPreview" << "1";
    QTest::newRow("boolean yes gives default False") << QByteArray("tbrMMVisible=yes") << "tbrMMVisible" << "0";
    QTest::newRow("boolean any letter case") << QByteArray("MenuVisible=fAlSe") << "menuVisible" << "0";
    QTest::newRow("boolean 0 is not False") << QByteArray("Add2Shelf=0") << "add2Shelf" << "1";
    // An integer must be wholly numeric: 12abc is rejected and IndexPageHeight keeps its default
    // of 440.
    QTest::newRow("integer with garbage gives default") << QByteArray("IndexPageHeight=12abc") << "indexPageHeight"
                                                        << "440";
    QTest::newRow("integer read") << QByteArray("UISkin=0") << "uiSkin" << "0";
    QTest::newRow("start-up mode missing is 0") << QByteArray() << "startUpMode" << "0";
    QTest::newRow("start-up mode not a number is 0") << QByteArray("StartUpMode=last") << "startUpMode" << "0";
    QTest::newRow("start-up mode 2") << QByteArray("StartUpMode=2") << "startUpMode" << "2";
    // A colour is read as a name or as a $-prefixed number and is rendered by name when one
    // exists; any other text falls back to clBlack.
    QTest::newRow("colour by name") << QByteArray("RichTextStyleColor=clRed") << "richTextStyleColor" << "clRed";
    QTest::newRow("colour by number") << QByteArray("RichTextStyleColor=$00FF0000") << "richTextStyleColor"
                                      << "clBlue";
    QTest::newRow("colour invalid gives default") << QByteArray("RichTextStyleColor=reddish") << "richTextStyleColor"
                                                  << "clBlack";
    // An empty stored font name is not kept; the default font replaces it.
    QTest::newRow("style font stored empty is Arial") << QByteArray("StandardTextStyleFont=")
                                                      << "standardTextStyle.font" << "Arial";
    QTest::newRow("style font read") << QByteArray("StandardTextStyleFont=Verdana") << "standardTextStyle.font"
                                     << "Verdana";
    QTest::newRow("style size not a number is 10") << QByteArray("StandardTextStyleSize=big")
                                                   << "standardTextStyle.size" << "10";
    // Each text style has its own default colours, so a missing value falls back per style.
    QTest::newRow("link style defaults to navy") << QByteArray() << "linkTextStyle.color" << "clNavy";
    QTest::newRow("style shadow colour defaults to gray") << QByteArray() << "headingTextStyle.shadowColor"
                                                          << "clGray";
    // Text and integer values pass through as stored, or take their default (2 for
    // ExtractedFilesAction) when missing.
    QTest::newRow("carried text read") << QByteArray("SFXPath=/opt/sfx") << "sfxPath" << "/opt/sfx";
    QTest::newRow("carried integer default") << QByteArray() << "extractedFilesAction" << "2";
    // The four bounds and the maximised flag make up the main window; in the next row height 99
    // fails the placement rule, giving the centred default, and the missing MavoAlbumMax reads as
    // 0.
    QTest::newRow("saved bounds read") << QByteArray("MavoAlbumLeft=1\nMavoAlbumTop=2\nMavoAlbumWidth=300\n"
                                                     "MavoAlbumHeight=200\nMavoAlbumMax=True")
                                       << "mainWindow" << "1,2 300x200 max 1";
    QTest::newRow("saved height 99 discards all bounds")
        << QByteArray("MavoAlbumLeft=1\nMavoAlbumTop=2\nMavoAlbumWidth=300\nMavoAlbumHeight=99")
        << "mainWindow" << "620,245 680x590 max 0";
    // Key names match in any letter case, but when two spellings exist the exact one, UISkin, wins
    // over uiskin.
    QTest::newRow("names in any letter case") << QByteArray("uiskin=1") << "uiSkin" << "1";
    QTest::newRow("exact spelling wins") << QByteArray("uiskin=1\nUISkin=0") << "uiSkin" << "0";
    // Warning flags live in a Warning group whose group and key names also match in any case;
    // unreadable text such as no gives True.
    QTest::newRow("warning flag in any letter case") << QByteArray("[warning]\nwarning_67_visible=False")
                                                     << "warning67" << "0";
    QTest::newRow("warning flag read") << QByteArray("[Warning]\nWarning_67_Visible=False") << "warning67" << "0";
    QTest::newRow("warning flag garbage is True") << QByteArray("[Warning]\nWarning_0_Visible=no") << "warning0"
                                                  << "1";
}

void TestSettings::valuesAreCheckedOnReading()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const Settings s = readWith(iniWith(lines));
    QCOMPARE(probe(s, what), expected);
    // Falling back to a default or clamping is silent: no row may produce a message.
    QVERIFY(m_messages.messages().isEmpty());
}

// The automatic heading is read all or nothing: the flag must be readable and all three texts
// present, otherwise each of the four takes its default (false, Red Ribbon.wmf, %FILENAME%,
// empty).
void TestSettings::headingGroupIsReadAsOne_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("autoAdd");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    const QByteArray texts("defHeadingObject=Star.wmf\nAutoAddUpperText=Top\nAutoAddLowerText=Bottom");
    QTest::newRow("whole group read") << ("AutoAddHeading=True\n" + texts) << true << "Star.wmf" << "Top" << "Bottom";
    QTest::newRow("strict boolean in any case") << ("AutoAddHeading=false\n" + texts) << false << "Star.wmf" << "Top"
                                                << "Bottom";
    QTest::newRow("yes resets the group") << ("AutoAddHeading=yes\n" + texts) << false << "Red Ribbon.wmf"
                                          << "%FILENAME%" << "";
    QTest::newRow("missing flag resets the group") << texts << false << "Red Ribbon.wmf" << "%FILENAME%" << "";
    QTest::newRow("missing text resets the group")
        << QByteArray("AutoAddHeading=True\ndefHeadingObject=Star.wmf\nAutoAddUpperText=Top") << false
        << "Red Ribbon.wmf" << "%FILENAME%" << "";
}

void TestSettings::headingGroupIsReadAsOne()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, autoAdd);
    QFETCH(QString, object);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    const Settings s = readWith(iniWith(lines));
    QCOMPARE(s.autoAddHeading, autoAdd);
    QCOMPARE(s.defHeadingObject, object);
    QCOMPARE(s.autoAddUpperText, upper);
    QCOMPARE(s.autoAddLowerText, lower);
}

// Selection and duration are taken together; if the duration is not a number or the selection is
// missing, both get the built-in selection and duration 1.
void TestSettings::transitionSelectionAndDurationAreReadAsAPair_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("duration");

    const QString builtIn = PageTurnSettings::defaultTransitionSelection();
    QTest::newRow("both read") << QByteArray("AlbumTransitionSelection=0101\nAlbumTransitionDuration=3") << "0101" << 3;
    QTest::newRow("duration not a number") << QByteArray("AlbumTransitionSelection=0101\nAlbumTransitionDuration=x")
                                           << builtIn << 1;
    QTest::newRow("selection missing") << QByteArray("AlbumTransitionDuration=3") << builtIn << 1;
    QTest::newRow("both missing") << QByteArray() << builtIn << 1;
}

void TestSettings::transitionSelectionAndDurationAreReadAsAPair()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, selection);
    QFETCH(int, duration);
    const Settings s = readWith(iniWith(lines));
    QCOMPARE(s.storedPageTurn.albumTransitionSelection, selection);
    QCOMPARE(s.storedPageTurn.albumTransitionDuration, duration);
    // After reading, the page-turn settings in use start equal to the stored ones.
    QCOMPARE(s.currentPageTurn, s.storedPageTurn);
}

// The extended-format flag decides whether the stored format list is used. When the flag is
// missing it becomes true and the list is rebuilt from the playable extensions, each written as
// *.ext; whether or not it came with a leading dot or star. With the flag set to 1, which is not a
// readable boolean, and nothing playable, the flag ends false and the list empty.
void TestSettings::unreadableExtendedFormatFlagRebuildsFormatList_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("playable");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("formats");

    QTest::newRow("flag read, list kept") << QByteArray("ExtendedFormatSupport=True\nSupportedMCIFormats=\"*.wav;\"")
                                          << QStringList{"mp3"} << true << "*.wav;";
    QTest::newRow("missing flag, formats found") << QByteArray("SupportedMCIFormats=\"*.wav;\"")
                                                 << QStringList{"mp3", ".ogg", "*.wav"} << true
                                                 << "*.mp3;*.ogg;*.wav;";
    QTest::newRow("garbage flag, nothing playable") << QByteArray("ExtendedFormatSupport=1\nSupportedMCIFormats=\"*.wav;\"")
                                                    << QStringList() << false << "";
}

void TestSettings::unreadableExtendedFormatFlagRebuildsFormatList()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, playable);
    QFETCH(bool, extended);
    QFETCH(QString, formats);
    SettingsEnvironment env;
    env.mediaExtensions = playable;
    const Settings s = readWith(iniWith(lines), env);
    QCOMPARE(s.extendedFormatSupport, extended);
    QCOMPARE(s.supportedMCIFormats, formats);
}

// The last shelf is kept only if its file exists, its name is not CDShelf.SHELF, the program is
// not on removable media and no CD shelf exists; failing any one of these clears it to empty.
void TestSettings::lastOpenedShelfIsClearedWhenNotUsable_data()
{
    QTest::addColumn<QString>("shelf");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("cdShelf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("existing shelf kept") << "/home/u/My.shelf" << true << false << false << "/home/u/My.shelf";
    QTest::newRow("missing file cleared") << "/home/u/My.shelf" << false << false << false << "";
    QTest::newRow("CD shelf name cleared") << "/media/cd/CDShelf.SHELF" << true << false << false << "";
    QTest::newRow("program on removable drive") << "/home/u/My.shelf" << true << true << false << "";
    QTest::newRow("CD shelf in use") << "/home/u/My.shelf" << true << false << true << "";
}

void TestSettings::lastOpenedShelfIsClearedWhenNotUsable()
{
    QFETCH(QString, shelf);
    QFETCH(bool, exists);
    QFETCH(bool, removable);
    QFETCH(bool, cdShelf);
    QFETCH(QString, expected);
    SettingsEnvironment env;
    // Only the stored path is reported as existing, and only in rows where exists is set.
    env.fileExists = [&](const QString &path) { return exists && path == shelf; };
    env.executableOnRemovableMedia = removable;
    env.cdShelfExists = cdShelf;
    const Settings s = readWith(iniWith("LastOpenedShelf=" + shelf.toUtf8()), env);
    QCOMPARE(s.lastOpenedShelf, expected);
}

// A corner name survives only if cornerExists accepts it; an unknown or empty name gives Standard
// Corner.
void TestSettings::missingCornerFileGivesStandardCorner()
{
    SettingsEnvironment env;
    env.cornerExists = [](const QString &name) { return name == QLatin1String("Gold Corner"); };
    QCOMPARE(readWith(iniWith("defAlbumCornerName=Gold Corner"), env).defAlbumCornerName, QString("Gold Corner"));
    QCOMPARE(readWith(iniWith("defAlbumCornerName=Lost Corner"), env).defAlbumCornerName,
             QString("Standard Corner"));
    QCOMPARE(readWith(iniWith("defAlbumCornerName="), env).defAlbumCornerName, QString("Standard Corner"));
}

// Recent4 is read first and Recent1 last, each added as the newest; Recent2 is empty and skipped,
// and /A/OLD.ALB matches /a/old.alb ignoring case, so the older entry is dropped and the new
// spelling becomes the newest.
void TestSettings::recentAlbumsAreReadOldestFirstWithoutDuplicates()
{
    const Settings s =
        readWith(iniWith("Recent4=/a/old.alb\nRecent3=/a/Mid.alb\nRecent2=\nRecent1=/A/OLD.ALB\n"));
    QCOMPARE(s.recentAlbums.entries(), QStringList({"/a/Mid.alb", "/A/OLD.ALB"}));
    // getRecentListrecord counts from the newest, starting at 1; a number past the two entries
    // gives an empty string.
    QCOMPARE(s.recentAlbums.getRecentListrecord(1), QString("/A/OLD.ALB"));
    QCOMPARE(s.recentAlbums.getRecentListrecord(2), QString("/a/Mid.alb"));
    QCOMPARE(s.recentAlbums.getRecentListrecord(3), QString());
}

// A store over a folder that does not exist yet reads defaults without any message; the only
// difference from a default Settings is the centred window bounds.
void TestSettings::freshUserGetsDefaultsAndWritesThemAsText()
{
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    const Settings s = store.read(m_messages, Screen);
    QVERIFY(m_messages.messages().isEmpty());
    Settings expected;
    expected.mainWindow.bounds = QRect(620, 245, 680, 590);
    QCOMPARE(s, expected);
    QCOMPARE(s.startUpMode, 0);

    SettingsExitState exit;
    exit.window = s.mainWindow;
    exit.executablePath = "/opt/mavo/mavoview";
    exit.productVersion = "5.1";
    // Writing creates the missing folder and succeeds without a message.
    QVERIFY(store.write(s, exit, m_messages));
    QVERIFY(m_messages.messages().isEmpty());

    // The values are stored as the plain strings other readers of the file expect.
    const IniFile ini(store.settingsFile());
    QVERIFY(ini.isLoaded());
    const QString g("General");
    // Booleans are written as True and False, colours by name and numbers in decimal.
    QCOMPARE(ini.readString(g, "ShowPreview"), QString("True"));
    QCOMPARE(ini.readString(g, "tbrMMVisible"), QString("False"));
    QCOMPARE(ini.readString(g, "PrinterOutputDPI"), QString("3"));
    QCOMPARE(ini.readString(g, "MavoAlbumWidth"), QString("680"));
    QCOMPARE(ini.readString(g, "MavoAlbumLeft"), QString("620"));
    QCOMPARE(ini.readString(g, "MavoAlbumMax"), QString("False"));
    QCOMPARE(ini.readString(g, "LinkTextStyleColor"), QString("clNavy"));
    QCOMPARE(ini.readString(g, "RichTextStyleBGColor"), QString("clWhite"));
    QCOMPARE(ini.readString(g, "AutoAddUpperText"), QString("%FILENAME%"));
    // The default transition selection is written in full, 163 characters.
    QCOMPARE(ini.readString(g, "AlbumTransitionSelection").size(), 163);
    // Version combines a fixed product name with exit.productVersion; ViewerEXEPath comes from
    // exit.executablePath.
    QCOMPARE(ini.readString(g, "Version"), QString("Mavo Album 5.1"));
    QCOMPARE(ini.readString(g, "ViewerInstalled"), QString("True"));
    QCOMPARE(ini.readString(g, "SaveDebugLog"), QString("False"));
    QCOMPARE(ini.readString(g, "ViewerEXEPath"), QString("/opt/mavo/mavoview"));
    QCOMPARE(ini.readString(g, "Recent1", "<none>"), QString());
    QCOMPARE(ini.readString(g, "StartUpMode"), QString("0"));
    // Warning flags 0 to 67 are written, and none past 67.
    QCOMPARE(ini.readString("Warning", "Warning_0_Visible"), QString("True"));
    QCOMPARE(ini.readString("Warning", "Warning_67_Visible"), QString("True"));
    QVERIFY(!ini.hasKey("Warning", "Warning_68_Visible"));
    // No common file appears because the application folder holds no sfxlist.dat.
    QVERIFY(!QFile::exists(store.commonFile()));
}

// Sets many fields away from their defaults, writes, reads back and expects equality; the shelf
// file is created so the last-shelf check on reading keeps it.
void TestSettings::everyValueSurvivesWriteAndRead()
{
    const QString shelf = m_dir->filePath("app/Mine.shelf");
    writeFile(shelf, "[Shelf]\n");

    Settings s;
    s.largeToolbarImages = false;
    s.printerOutputDPI = 1;
    s.userSSDelayPercent = -20;
    s.pageTurnEffect = 1;
    s.mainWindow = {QRect(30, 40, 900, 700), false};
    s.thumbScanHeight = 300;
    s.thumbScanLeft = -7;
    s.thumbscanFolderWidth = -1;
    s.thumbScanWidth = 500;
    s.thumbScanTop = 50;
    // Text values include characters that the QSettings INI format treats specially: commas, a
    // leading @ and an @Rect(...) form, semicolons, = signs, surrounding spaces, backslashes and
    // non-ASCII letters.
    s.currentAlbumFolder = QString::fromUtf8("/home/ü/Albums, old");
    s.lastOpenedAlbum = "/home/u/@trip.alb";
    // Four recent albums are added oldest first; the last name holds a semicolon and spaces.
    for (const char *p : {"/a/1.alb", "/a/2.alb", "/a/3.alb", "/a/4 ; semi.alb"})
        s.recentAlbums.addtorecentlist(QString::fromLatin1(p));
    s.defaultJPEGQuality = 70;
    s.currentPageTurn = {2, false, "0110", 4};
    s.storedPageTurn = s.currentPageTurn;
    s.contentsWidth = 200;
    s.diskCacheMaxCacheCount = 9999;
    s.lastOpenedShelf = shelf;
    s.startUpMode = 2;
    s.supportedMCIFormats = "*.mp3;*.ogg;";
    s.extendedFormatSupport = true;
    s.defAlbumCornerName = "Gold Corner";
    s.sfxPath = "C:\\Program Files\\SFX\\";
    s.editor = "@Rect(1 2 3 4)";
    s.tipsOnStart = false;
    s.unixLinks = true;
    s.snapToGridValue = 5;
    s.autoAddHeading = true;
    s.defHeadingObject = "Star.wmf";
    s.autoAddUpperText = " padded ";
    s.autoAddLowerText = "Lower=text";
    s.richTextStyleBGColor = VclColor(0x00123456);
    s.headingTextStyle = {"DejaVu Sans", 24, VclColor::Maroon, true, true, true, 3, VclColor::Silver};
    s.warningVisible[5] = false;
    s.warningVisible[67] = false;

    SettingsExitState exit;
    exit.window = s.mainWindow;
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    QVERIFY(store.write(s, exit, m_messages));

    const Settings back = store.read(m_messages, Screen);
    QVERIFY(m_messages.messages().isEmpty());
    Settings expected = s;
    // exit.productVersion is left unset, so the version read back is the text set here rather than
    // the one in s.
    expected.version = "Mavo Album ?.?";
    // Comparing single fields first gives a readable failure before the whole-struct comparison.
    QCOMPARE(back.recentAlbums.entries(), expected.recentAlbums.entries());
    QCOMPARE(back.currentAlbumFolder, expected.currentAlbumFolder);
    QCOMPARE(back.headingTextStyle, expected.headingTextStyle);
    QCOMPARE(back, expected);
}

// An image-index width of -1 must survive a write and a read together with its height.
void TestSettings::maximisedImageIndexWindowSurvivesWriteAndRead()
{
    Settings s;
    s.thumbScanWidth = -1;
    s.thumbScanHeight = 500;
    SettingsExitState exit;
    exit.window = s.mainWindow;
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    QVERIFY(store.write(s, exit, m_messages));
    const Settings back = store.read(m_messages, Screen);
    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(back.thumbScanWidth, -1);
    QCOMPARE(back.thumbScanHeight, 500);
}

// The first write stores a normal window at 10,20 800x600. A normal window then replaces those
// bounds; a maximised one keeps them and stores only the flag; a full-screen window changes
// neither the bounds nor the flag.
void TestSettings::windowBoundsAreWrittenOnlyForANormalWindow_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QRect>("storedBounds");
    QTest::addColumn<bool>("storedMax");

    const QRect previous(10, 20, 800, 600);
    QTest::newRow("normal window stores its bounds") << false << false << QRect(50, 60, 700, 500) << false;
    QTest::newRow("maximised keeps the normal bounds") << true << false << previous << true;
    QTest::newRow("full screen stores nothing") << false << true << previous << false;
    QTest::newRow("maximised full screen stores nothing") << true << true << previous << false;
}

void TestSettings::windowBoundsAreWrittenOnlyForANormalWindow()
{
    QFETCH(bool, maximised);
    QFETCH(bool, fullScreen);
    QFETCH(QRect, storedBounds);
    QFETCH(bool, storedMax);

    const SettingsStore store = storeIn(m_dir->filePath("config"));
    SettingsExitState exit;
    exit.window = {QRect(10, 20, 800, 600), false};
    QVERIFY(store.write(Settings(), exit, m_messages));

    exit.window = {QRect(50, 60, 700, 500), maximised};
    exit.fullScreen = fullScreen;
    // In full screen the window covers the screen, and those bounds must not be stored.
    if (fullScreen)
        exit.window.bounds = QRect(0, 0, 1920, 1080);
    QVERIFY(store.write(Settings(), exit, m_messages));

    const Settings back = store.read(m_messages, Screen);
    QCOMPARE(back.mainWindow.bounds, storedBounds);
    QCOMPARE(back.mainWindow.maximised, storedMax);
}

// currentPageTurn and storedPageTurn are separate copies: changing the one in use leaves the
// stored one alone until albumClosed copies it over, after which it is written and read back into
// both.
void TestSettings::closedAlbumsPageTurnSettingsBecomeUserDefaults()
{
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    Settings s = store.read(m_messages, Screen);
    QVERIFY(s.storedPageTurn.pageFlipSound);

    // An album with "PageFlipSound=False" is opened, then closed.
    s.currentPageTurn.pageFlipSound = false;
    QVERIFY(s.storedPageTurn.pageFlipSound);
    s.albumClosed();
    QVERIFY(!s.storedPageTurn.pageFlipSound);

    SettingsExitState exit;
    exit.window = s.mainWindow;
    QVERIFY(store.write(s, exit, m_messages));
    QCOMPARE(IniFile(store.settingsFile()).readString("General", "PageFlipSound"), QString("False"));
    const Settings back = store.read(m_messages, Screen);
    QVERIFY(!back.storedPageTurn.pageFlipSound);
    QVERIFY(!back.currentPageTurn.pageFlipSound);
}

void TestSettings::writingKeepsValuesOfOthersAndLeavesNoTemporaryFiles()
{
    const QString folder = m_dir->filePath("config");
    QDir().mkpath(folder);
    // The file already holds a foreign key, a lower-case uiskin and a lower-case warning group.
    writeFile(settingsPath(), iniWith("ToolbarLayoutOfOthers=abc\nuiskin=1\n[warning]\nwarning_3_visible=False"));
    const SettingsStore store = storeIn(folder);
    Settings s = store.read(m_messages, Screen);
    QCOMPARE(s.uiSkin, 1);
    s.uiSkin = 0;
    // A default exit state is enough here; window bounds are not checked.
    QVERIFY(store.write(s, SettingsExitState(), m_messages));

    const IniFile ini(store.settingsFile());
    QCOMPARE(ini.readString("General", "ToolbarLayoutOfOthers"), QString("abc"));
    QCOMPARE(ini.readString("General", "UISkin"), QString("0"));
    // A value spelt in another letter case is replaced, not kept beside ours.
    const QString raw = QString::fromUtf8(readFile(store.settingsFile()));
    QVERIFY(!raw.contains("uiskin="));
    QVERIFY(!raw.contains("warning_3_visible"));
    QCOMPARE(ini.readString("Warning", "Warning_3_Visible"), QString("False"));
    // The file was replaced whole: the last value written is there and nothing is left beside it.
    QCOMPARE(ini.readString("Warning", "Warning_67_Visible"), QString("True"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Mavo Album.ini"});
}

// The file has a header without its closing bracket, a line with no equals sign and control bytes;
// reading still succeeds silently, and writing replaces it with a file in which UISkin reads as 1.
void TestSettings::malformedFileStillReadsAndIsRewrittenCleanly()
{
    const QString folder = m_dir->filePath("config");
    QDir().mkpath(folder);
    writeFile(settingsPath(), "[General\nthis line has no equals sign\nUISkin=0\n\x01\x02\xff\n");
    const SettingsStore store = storeIn(folder);
    Settings s = store.read(m_messages, Screen);
    QVERIFY(m_messages.messages().isEmpty());
    s.uiSkin = 1;
    QVERIFY(store.write(s, SettingsExitState(), m_messages));
    QVERIFY(m_messages.messages().isEmpty());
    QCOMPARE(IniFile(store.settingsFile()).readString("General", "UISkin"), QString("1"));
}

// The common file is written only when sfxlist.dat exists in the application folder; it then
// records that folder, with a trailing slash, as MavoViewPath.
void TestSettings::applicationPathGoesToCommonFileOnlyWithSfxList()
{
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    QVERIFY(store.write(Settings(), SettingsExitState(), m_messages));
    QVERIFY(!QFile::exists(store.commonFile()));

    writeFile(QDir(appFolder()).filePath("sfxlist.dat"), "x");
    QVERIFY(store.write(Settings(), SettingsExitState(), m_messages));
    QCOMPARE(IniFile(store.commonFile()).readString("General", "MavoViewPath"), appFolder() + '/');
    QVERIFY(m_messages.messages().isEmpty());
}

// A plain file named blocker stands where the common file's folder should be. The write fails with
// one message and the settings file is never created, so the common file is handled first and its
// failure stops the rest.
void TestSettings::unwritableCommonFileSkipsTheRest()
{
    writeFile(QDir(appFolder()).filePath("sfxlist.dat"), "x");
    writeFile(m_dir->filePath("blocker"), "a file where a folder should be");
    const SettingsStore store(settingsPath(), m_dir->filePath("blocker/Common.ini"), appFolder());
    QVERIFY(!store.write(Settings(), SettingsExitState(), m_messages));
    QCOMPARE(m_messages.texts(), QStringList{"Error encountered writing your settings to the registry!"});
    QVERIFY(!QFile::exists(settingsPath()));
}

// The settings folder cannot be created under a file; two warnings follow in order, first that the
// update failed and defaults are used, then the general write error.
void TestSettings::unwritableFolderReportsFailure()
{
    writeFile(m_dir->filePath("blocker"), "a file where a folder should be");
    const SettingsStore store = storeIn(m_dir->filePath("blocker/config"));
    QVERIFY(!store.write(Settings(), SettingsExitState(), m_messages));
    QCOMPARE(m_messages.texts(), QStringList({"Registry Update Failed, using defaults",
                                              "Error encountered writing your settings to the registry!"}));
    for (const RecordingMessageService::Message &m : m_messages.messages())
        QCOMPARE(m.kind, MessageKind::Warning);
}

void TestSettings::unwritableFileKeepsOldContents()
{
    const QString folder = m_dir->filePath("config");
    QDir().mkpath(folder);
    const QByteArray old = iniWith("UISkin=1");
    writeFile(settingsPath(), old);
    // The folder loses its write right and the file becomes read-only, so the file can be neither
    // replaced nor edited.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(settingsPath(), QFile::ReadOwner);
    // A user who ignores permissions, such as root, can still write, so the test is skipped after
    // the folder's rights are restored.
    if (QFileInfo(settingsPath()).isWritable()) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("permissions are not enforced for this user");
    }
    Settings s;
    s.uiSkin = 0;
    const bool written = storeIn(folder).write(s, SettingsExitState(), m_messages);
    // Rights are restored before any check, because a failing QVERIFY returns at once and
    // QTemporaryDir could then not delete the file in the read-only folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY(!m_messages.messages().isEmpty());
    // A failed write leaves the old file byte for byte as it was.
    QCOMPARE(readFile(settingsPath()), old);
}

void TestSettings::unreadableFileGivesDefaultsAndMessage_data()
{
    // A trailing slash makes a folder where the settings file should be; otherwise a file takes
    // the place of the settings folder.
    QTest::addColumn<QString>("blocker");
    QTest::newRow("settings file is a folder") << "config/Mavo Album.ini/";
    QTest::newRow("settings folder is a file") << "config";
}

void TestSettings::unreadableFileGivesDefaultsAndMessage()
{
    QFETCH(QString, blocker);
    if (blocker.endsWith('/'))
        QVERIFY(QDir().mkpath(m_dir->filePath(blocker)));
    else
        writeFile(m_dir->filePath(blocker), "not a folder");
    // Reading still returns defaults, centred window included, plus one warning.
    const Settings s = storeIn(m_dir->filePath("config")).read(m_messages, Screen);
    QCOMPARE(m_messages.texts(), QStringList{"Error encountered opening your registry file"});
    QCOMPARE(m_messages.messages().first().kind, MessageKind::Warning);
    Settings expected;
    expected.mainWindow.bounds = QRect(620, 245, 680, 590);
    QCOMPARE(s, expected);
}

void TestSettings::toolbarStateRoundTrips()
{
    const SettingsStore store = storeIn(m_dir->filePath("config"));
    // The state holds a zero byte and 0xff, so its length of 9 is given explicitly.
    const QByteArray state("\x00\x01layout\xff", 9);
    QVERIFY(store.writeToolbarState(state));
    // A full settings write after the toolbar state must not drop it.
    QVERIFY(store.write(Settings(), SettingsExitState(), m_messages));
    QCOMPARE(store.readToolbarState(), state);
}

void TestSettings::defaultFilesLiveUnderTheConfigFolder()
{
    // Test mode redirects the standard locations to a test folder, so the check does not depend on
    // the user's real configuration; both default files sit in the same fixed subfolder of it.
    QStandardPaths::setTestModeEnabled(true);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QCOMPARE(SettingsStore::defaultSettingsFile(), config + "/Branot/Mavo Album.ini");
    QCOMPARE(SettingsStore::defaultCommonFile(), config + "/Branot/Common.ini");
    QStandardPaths::setTestModeEnabled(false);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
