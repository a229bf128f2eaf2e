// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settingscodec.h"

#include <QFileInfo>

#include "base/profilevalue.h"
#include "shell/settingsrules.h"
#include "shell/windowplacement.h"

namespace SettingsCodec {

namespace {

// Each table row pairs a stored value name with a pointer to the Settings member it fills, so a
// single loop per type can read and write every value in the table.
struct BoolValue {
    const char *name;
    bool Settings::*field;
};
struct IntValue {
    const char *name;
    int Settings::*field;
};
struct TextValue {
    const char *name;
    QString Settings::*field;
};
struct ColorValue {
    const char *name;
    VclColor Settings::*field;
};

// Values that are read with their default and written back as they are.
constexpr BoolValue Bools[] = {
    {"LargeToolbarImages", &Settings::largeToolbarImages},
    {"PrinterOutputInChunks", &Settings::printerOutputInChunks},
    {"SlideshowAlwaysLoop", &Settings::slideshowAlwaysLoop},
    {"IndexPageThumbnails", &Settings::indexPageThumbnails},
    {"AlwaysUseDefaultJPEG", &Settings::alwaysUseDefaultJPEG},
    {"ShowDlgProgress", &Settings::showDlgProgress},
    {"Add2Shelf", &Settings::add2Shelf},
    {"ShowViewingHelp", &Settings::showViewingHelp},
    {"NewWinFullSize", &Settings::newWinFullSize},
    {"ShowPreview", &Settings::showPreview},
    {"RememberLastPage", &Settings::rememberLastPage},
    {"MenuVisible", &Settings::menuVisible},
    {"StatusVisible", &Settings::statusVisible},
    {"tbrMainVisible", &Settings::tbrMainVisible},
    {"tbrMMVisible", &Settings::tbrMMVisible},
    {"AlwaysShowVideosInOwnWindow", &Settings::alwaysShowVideosInOwnWindow},
    {"ApplicationLoadWarning", &Settings::applicationLoadWarning},
    {"ShowAllPages", &Settings::showAllPages},
    {"Launch16bitNames", &Settings::launch16bitNames},
    {"AllowMultiLevelUndo", &Settings::allowMultiLevelUndo},
    {"AllowCtrlCopy", &Settings::allowCtrlCopy},
    {"UnixLinks", &Settings::unixLinks},
    {"AutoAddBorders", &Settings::autoAddBorders},
    {"AutoAddCorners", &Settings::autoAddCorners},
    {"AutoAddShadows", &Settings::autoAddShadows},
    {"ShowGrid", &Settings::showGrid},
    {"SnapToGrid", &Settings::snapToGrid},
    {"PutObjectAtDropPos", &Settings::putObjectAtDropPos},
    {"StrictImageRedrawing", &Settings::strictImageRedrawing},
    {"TipsDoBeep", &Settings::tipsDoBeep},
    {"ShowClickFunctionOptions", &Settings::showClickFunctionOptions},
    {"SafeFontAdd", &Settings::safeFontAdd},
    {"AcquireVideoFiles", &Settings::acquireVideoFiles},
    {"PostSaveBackUp", &Settings::postSaveBackUp},
    {"AlwaysDeleteCache", &Settings::alwaysDeleteCache},
    {"AddFormatsPlugInsToALB", &Settings::addFormatsPlugInsToALB},
    {"tbrAlignVisible", &Settings::tbrAlignVisible},
    {"tbrImageEditingVisible", &Settings::tbrImageEditingVisible},
    {"RERulerViz", &Settings::reRulerViz},
    {"SaveImagetoProjDir", &Settings::saveImagetoProjDir},
    {"LosslessSupport", &Settings::losslessSupport},
    {"ConfirmDragDropMove", &Settings::confirmDragDropMove},
    {"ShowFontInCombo", &Settings::showFontInCombo},
    {"AutoSave", &Settings::autoSave},
    {"AlwaysSaveAlbum", &Settings::alwaysSaveAlbum},
    {"TipsFlashWindow", &Settings::tipsFlashWindow},
    {"SpellChecking", &Settings::spellChecking},
    {"TipsOnStart", &Settings::tipsOnStart},
    {"tbrEditingVisible", &Settings::tbrEditingVisible},
    {"tbrHintVisible", &Settings::tbrHintVisible},
};

// Integers go through Reader::integer, so a missing value or one whose text does not parse leaves
// the field's current default.
constexpr IntValue Ints[] = {
    {"PrinterOutputDPI", &Settings::printerOutputDPI},
    {"UserSSDelayPercent", &Settings::userSSDelayPercent},
    {"PageTurnEffect", &Settings::pageTurnEffect},
    {"UISkin", &Settings::uiSkin},
    {"IndexPageHeight", &Settings::indexPageHeight},
    {"ContentsWidth", &Settings::contentsWidth},
    {"ContentsPanelDisplay", &Settings::contentsPanelDisplay},
    {"ImageViewingQuality", &Settings::imageViewingQuality},
    {"ThumbWinFileDisplay", &Settings::thumbWinFileDisplay},
    {"DiskCacheMaxCacheCount", &Settings::diskCacheMaxCacheCount},
    {"StartUpMode", &Settings::startUpMode},
    {"ExtractedFilesAction", &Settings::extractedFilesAction},
    {"LimitMemorySize", &Settings::limitMemorySize},
    {"MaxFilenameLength", &Settings::maxFilenameLength},
    {"ImageEditingQuality", &Settings::imageEditingQuality},
    {"SnapToGridValue", &Settings::snapToGridValue},
    {"RichTextStyleSize", &Settings::richTextStyleSize},
};

// Text values replace the default even when the stored text is empty; only a missing name keeps
// the default.
constexpr TextValue Texts[] = {
    {"CurrentAlbumFolder", &Settings::currentAlbumFolder},
    {"LastOpenedAlbum", &Settings::lastOpenedAlbum},
    {"DefAlbumFolder", &Settings::defAlbumFolder},
    {"CurrentImageFolder", &Settings::currentImageFolder},
    {"CurrentFileFolder", &Settings::currentFileFolder},
    {"SFXPath", &Settings::sfxPath},
    {"ThumbViewCurrDir", &Settings::thumbViewCurrDir},
    {"Editor", &Settings::editor},
    {"CameraSource", &Settings::cameraSource},
    {"RichTextStyleFont", &Settings::richTextStyleFont},
};

// Colours are parsed by VclColor::fromText, with the field's default passed as the fallback.
constexpr ColorValue Colors[] = {
    {"RichTextStyleColor", &Settings::richTextStyleColor},
    {"RichTextStyleBGColor", &Settings::richTextStyleBGColor},
};

// Each stored name is the prefix plus a suffix such as "Font" or "Color", for example
// "LinkTextStyleColor"; readStyle and writeStyle build the same names.
struct StyleGroup {
    const char *prefix;
    TextStyleSetting Settings::*field;
};
constexpr StyleGroup Styles[] = {
    {"StandardTextStyle", &Settings::standardTextStyle},
    {"LinkTextStyle", &Settings::linkTextStyle},
    {"HeadingTextStyle", &Settings::headingTextStyle},
};

/** Typed reads with the rule that missing or unparsable text gives the default. */
class Reader
{
public:
    // Only a reference to the lookup is kept, so a Reader must not outlive the function object it
    // was given; readValues and readWarnings create both in the same call.
    explicit Reader(const ValueLookup &lookup) : m_lookup(lookup) {}

    // Returns nullopt only when the lookup reports the name as missing; there is no parsing at
    // this level.
    std::optional<QString> text(const QString &name) const { return m_lookup(name); }
    QString text(const QString &name, const QString &fallback) const { return text(name).value_or(fallback); }
    // A missing value is passed on as an empty string, so both missing and unparsable text are
    // handled by ProfileValue::toBool together with the fallback.
    bool boolean(const QString &name, bool fallback) const
    {
        return ProfileValue::toBool(text(name).value_or(QString()), fallback);
    }
    // Returns nullopt when the value is missing or parseInt rejects its text; callers that must
    // tell "absent" apart from a default use this overload.
    std::optional<int> integer(const QString &name) const
    {
        const std::optional<QString> t = text(name);
        return t ? ProfileValue::parseInt(*t) : std::nullopt;
    }
    int integer(const QString &name, int fallback) const { return integer(name).value_or(fallback); }
    // A missing value skips parsing; a present one is parsed by fromText, which receives the same
    // fallback.
    VclColor color(const QString &name, VclColor fallback) const
    {
        const std::optional<QString> t = text(name);
        return t ? VclColor::fromText(*t, fallback) : fallback;
    }

private:
    const ValueLookup &m_lookup;
};

// Every name in the tables is a plain ASCII literal, so the Latin-1 conversion keeps it unchanged.
QString name(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Each field is passed as its own fallback, so a missing or unusable value keeps the default that
// s already holds on entry.
void readPlainValues(const Reader &in, Settings &s)
{
    for (const BoolValue &v : Bools)
        s.*v.field = in.boolean(name(v.name), s.*v.field);
    for (const IntValue &v : Ints)
        s.*v.field = in.integer(name(v.name), s.*v.field);
    for (const TextValue &v : Texts)
        s.*v.field = in.text(name(v.name), s.*v.field);
    for (const ColorValue &v : Colors)
        s.*v.field = in.color(name(v.name), s.*v.field);
    // Version is only read; writeValues stores versionText of the running program in its place.
    s.version = in.text(QStringLiteral("Version"), s.version);
}

// The main window's four bounds go to WindowPlacementRule::validated as optionals, so that rule
// can see which ones are missing; the image index window's values are clamped to the screen size.
void readWindowPlacements(const Reader &in, const QSize &screen, Settings &s)
{
    s.mainWindow.bounds = WindowPlacementRule::validated(
        in.integer(QStringLiteral("MavoAlbumLeft")), in.integer(QStringLiteral("MavoAlbumTop")),
        in.integer(QStringLiteral("MavoAlbumWidth")), in.integer(QStringLiteral("MavoAlbumHeight")), screen);
    s.mainWindow.maximised = in.boolean(QStringLiteral("MavoAlbumMax"), s.mainWindow.maximised);

    using SettingsRules::clampTo;
    const int sw = screen.width();
    const int sh = screen.height();
    // On a 1024x768 screen, a height of 900 becomes 768, a top of 700 becomes 668 (768 - 100), and
    // a left of -20 becomes -7.
    s.thumbScanHeight = clampTo(in.integer(QStringLiteral("ThumbScanHeight"), s.thumbScanHeight), 100, sh);
    s.thumbScanLeft = clampTo(in.integer(QStringLiteral("ThumbScanLeft"), s.thumbScanLeft), -7, sw - 100);
    // A width of -1 stands for a maximised image index window and is kept as it is.
    const int thumbScanWidth = in.integer(QStringLiteral("ThumbScanWidth"), s.thumbScanWidth);
    // On a 1024-pixel-wide screen, a width of 2000 becomes 1024 and 100 becomes 150.
    s.thumbScanWidth = thumbScanWidth == -1 ? -1 : clampTo(thumbScanWidth, 150, sw);
    s.thumbScanTop = clampTo(in.integer(QStringLiteral("ThumbScanTop"), s.thumbScanTop), -7, sh - 100);
    // The folder pane width is not limited by the screen; checkedFolderWidth only checks a fixed
    // range.
    s.thumbscanFolderWidth =
        SettingsRules::checkedFolderWidth(in.integer(QStringLiteral("ThumbscanFolderWidth"), s.thumbscanFolderWidth));
}

// Missing RecentN values arrive as empty strings, which addtorecentlist ignores; a name stored
// twice in different case ends up as one entry, in the newer position.
void readRecentAlbums(const Reader &in, Settings &s)
{
    // Oldest first, so that Recent1 ends up the newest entry.
    for (int n = 4; n >= 1; --n)
        s.recentAlbums.addtorecentlist(in.text(QStringLiteral("Recent%1").arg(n), QString()));
}

// Only storedPageTurn is filled from the values, and currentPageTurn starts as a copy of it;
// writeCheckedValues saves currentPageTurn, so changes made while an album is open are what gets
// written.
void readPageTurn(const Reader &in, Settings &s)
{
    PageTurnSettings &p = s.storedPageTurn;
    p.pageFlipAnimation = in.integer(QStringLiteral("PageFlipAnimation"), p.pageFlipAnimation);
    p.pageFlipSound = in.boolean(QStringLiteral("PageFlipSound"), p.pageFlipSound);
    // The transition selection and duration only make sense as a pair.
    const std::optional<QString> selection = in.text(QStringLiteral("AlbumTransitionSelection"));
    const std::optional<int> duration = in.integer(QStringLiteral("AlbumTransitionDuration"));
    // If either value is missing or the duration does not parse, both keep their defaults, so a
    // stored selection is never paired with a default duration.
    if (selection && duration) {
        p.albumTransitionSelection = *selection;
        p.albumTransitionDuration = *duration;
    }
    s.currentPageTurn = p;
}

// These values are checked against the environment or against fixed rules, not just parsed.
void readCheckedValues(const Reader &in, const SettingsEnvironment &env, Settings &s)
{
    // A stored 3 becomes 85, an unreadable value keeps the default 85, and 90 stays 90.
    s.defaultJPEGQuality =
        SettingsRules::checkedJpegQuality(in.integer(QStringLiteral("DefaultJPEGQuality"), s.defaultJPEGQuality));

    SettingsRules::ShelfContext shelf;
    // Without an injected check, the shelf must exist as a regular file; QFileInfo::isFile is
    // false for directories and missing paths.
    shelf.fileExists = env.fileExists ? env.fileExists : [](const QString &path) { return QFileInfo(path).isFile(); };
    shelf.executableOnRemovableMedia = env.executableOnRemovableMedia;
    shelf.cdShelfExists = env.cdShelfExists;
    // A missing name reads as empty, and checkedLastShelf returns an empty name unchanged, so the
    // shelf stays empty.
    s.lastOpenedShelf = SettingsRules::checkedLastShelf(in.text(QStringLiteral("LastOpenedShelf"), QString()), shelf);

    // An empty stored name, or one whose corner file is reported missing, falls back to the
    // standard corner.
    s.defAlbumCornerName = SettingsRules::checkedCornerName(
        in.text(QStringLiteral("defAlbumCornerName"), s.defAlbumCornerName), env.cornerExists);

    // The flag is read without a fallback so that an unreadable value can be told apart from a
    // stored false.
    const std::optional<bool> extended =
        ProfileValue::parseBool(in.text(QStringLiteral("ExtendedFormatSupport"), QString()));
    if (extended) {
        s.extendedFormatSupport = *extended;
        // While the flag is readable, the list is taken as stored, even if it is empty, and is not
        // rebuilt.
        s.supportedMCIFormats = in.text(QStringLiteral("SupportedMCIFormats"), QString());
    } else {
        // Unreadable flag: ask the system again, as the options dialog's detection does.
        s.supportedMCIFormats = SettingsRules::mediaFormatList(env.mediaExtensions);
        // For example, extensions {"mp3", ".wav"} give "*.mp3;*.wav;" and turn the flag on; an
        // empty extension list leaves the flag off.
        s.extendedFormatSupport = !s.supportedMCIFormats.isEmpty();
    }
}

// The four values are all or nothing: if any is missing, or the flag does not parse, the whole
// group returns to its defaults instead of mixing stored and default values.
void readHeadingGroup(const Reader &in, Settings &s)
{
    const std::optional<bool> add = ProfileValue::parseBool(in.text(QStringLiteral("AutoAddHeading"), QString()));
    const std::optional<QString> object = in.text(QStringLiteral("defHeadingObject"));
    const std::optional<QString> upper = in.text(QStringLiteral("AutoAddUpperText"));
    const std::optional<QString> lower = in.text(QStringLiteral("AutoAddLowerText"));
    if (!add || !object || !upper || !lower) {
        s.resetHeadingGroup();
        return;
    }
    s.autoAddHeading = *add;
    s.defHeadingObject = *object;
    s.autoAddUpperText = *upper;
    s.autoAddLowerText = *lower;
}

// Only values that are present and parse override the style; all others keep what the field held
// on entry.
void readStyle(const Reader &in, const QString &prefix, TextStyleSetting &style)
{
    const QString font = in.text(prefix + QLatin1String("Font"), QString());
    // An empty stored font name is ignored, so the default font stays.
    if (!font.isEmpty())
        style.font = font;
    // The double default is truncated to serve as the integer fallback, and writeStyle rounds with
    // qRound, so a size of 10.6 is written as 11.
    style.size = in.integer(prefix + QLatin1String("Size"), int(style.size));
    style.color = in.color(prefix + QLatin1String("Color"), style.color);
    style.bold = in.boolean(prefix + QLatin1String("Bold"), style.bold);
    style.underline = in.boolean(prefix + QLatin1String("Underline"), style.underline);
    style.italic = in.boolean(prefix + QLatin1String("Italic"), style.italic);
    style.shadowDepth = in.integer(prefix + QLatin1String("ShadowDepth"), style.shadowDepth);
    style.shadowColor = in.color(prefix + QLatin1String("ShadowColor"), style.shadowColor);
}

void writeStyle(const ValueSink &out, const QString &prefix, const TextStyleSetting &style)
{
    out(prefix + QLatin1String("Font"), style.font);
    out(prefix + QLatin1String("Size"), QString::number(qRound(style.size)));
    out(prefix + QLatin1String("Color"), style.color.toText());
    out(prefix + QLatin1String("Bold"), ProfileValue::fromBool(style.bold));
    out(prefix + QLatin1String("Underline"), ProfileValue::fromBool(style.underline));
    out(prefix + QLatin1String("Italic"), ProfileValue::fromBool(style.italic));
    out(prefix + QLatin1String("ShadowDepth"), QString::number(style.shadowDepth));
    out(prefix + QLatin1String("ShadowColor"), style.shadowColor.toText());
}

void writeWindow(const ValueSink &out, const SettingsExitState &exit)
{
    // A full-screen window says nothing about where the reader wants it, and a
    // maximised one would overwrite the normal bounds the reader restores to.
    if (exit.fullScreen)
        return;
    // When the window is maximised, the four bounds values are not written at all, so this call
    // does not replace any earlier normal bounds.
    if (!exit.window.maximised) {
        const QRect &r = exit.window.bounds;
        out(QStringLiteral("MavoAlbumTop"), QString::number(r.top()));
        out(QStringLiteral("MavoAlbumHeight"), QString::number(r.height()));
        out(QStringLiteral("MavoAlbumWidth"), QString::number(r.width()));
        out(QStringLiteral("MavoAlbumLeft"), QString::number(r.left()));
    }
    // The maximised flag is written in both cases, because it is the only value that records that
    // state; in full screen the early return skips it too.
    out(QStringLiteral("MavoAlbumMax"), ProfileValue::fromBool(exit.window.maximised));
}

// These are the same tables that readPlainValues uses, so each plain value is written back under
// the name it was read from.
void writePlainValues(const Settings &s, const ValueSink &out)
{
    for (const BoolValue &v : Bools)
        out(name(v.name), ProfileValue::fromBool(s.*v.field));
    for (const IntValue &v : Ints)
        out(name(v.name), QString::number(s.*v.field));
    for (const TextValue &v : Texts)
        out(name(v.name), s.*v.field);
    for (const ColorValue &v : Colors)
        out(name(v.name), (s.*v.field).toText());
}

// Writes the values that the special readers handle, as they stand now; the checks applied on
// reading are not repeated here.
void writeCheckedValues(const Settings &s, const ValueSink &out)
{
    out(QStringLiteral("ThumbScanHeight"), QString::number(s.thumbScanHeight));
    out(QStringLiteral("ThumbScanLeft"), QString::number(s.thumbScanLeft));
    out(QStringLiteral("ThumbscanFolderWidth"), QString::number(s.thumbscanFolderWidth));
    out(QStringLiteral("ThumbScanWidth"), QString::number(s.thumbScanWidth));
    out(QStringLiteral("ThumbScanTop"), QString::number(s.thumbScanTop));
    // getRecentListrecord returns an empty string for a slot that does not exist, so a list
    // shorter than four writes empty values for the higher RecentN; entries older than the fourth
    // newest are not written.
    for (int n = 1; n <= 4; ++n)
        out(QStringLiteral("Recent%1").arg(n), s.recentAlbums.getRecentListrecord(n));
    out(QStringLiteral("DefaultJPEGQuality"), QString::number(s.defaultJPEGQuality));
    // The open album's page-turn settings become the reader's defaults.
    const PageTurnSettings &p = s.currentPageTurn;
    out(QStringLiteral("PageFlipAnimation"), QString::number(p.pageFlipAnimation));
    out(QStringLiteral("PageFlipSound"), ProfileValue::fromBool(p.pageFlipSound));
    out(QStringLiteral("AlbumTransitionSelection"), p.albumTransitionSelection);
    out(QStringLiteral("AlbumTransitionDuration"), QString::number(p.albumTransitionDuration));
    out(QStringLiteral("LastOpenedShelf"), s.lastOpenedShelf);
    out(QStringLiteral("SupportedMCIFormats"), s.supportedMCIFormats);
    out(QStringLiteral("ExtendedFormatSupport"), ProfileValue::fromBool(s.extendedFormatSupport));
    out(QStringLiteral("defAlbumCornerName"), s.defAlbumCornerName);
    out(QStringLiteral("AutoAddHeading"), ProfileValue::fromBool(s.autoAddHeading));
    out(QStringLiteral("defHeadingObject"), s.defHeadingObject);
    out(QStringLiteral("AutoAddUpperText"), s.autoAddUpperText);
    out(QStringLiteral("AutoAddLowerText"), s.autoAddLowerText);
}

} // namespace

// An empty product version gives "Mavo Album ?.?".
QString versionText(const QString &productVersion)
{
    return QStringLiteral("Mavo Album ") + (productVersion.isEmpty() ? QStringLiteral("?.?") : productVersion);
}

// Index 0 gives "Warning_0_Visible"; readWarnings and writeWarnings use indexes 0 to WarningCount
// - 1.
QString warningName(int index)
{
    return QStringLiteral("Warning_%1_Visible").arg(index);
}

// Every step uses the fields' current values as fallbacks, so settings must hold the defaults on
// entry; the steps write separate fields, and only readRecentAlbums adds to existing content.
void readValues(const ValueLookup &lookup, const SettingsEnvironment &environment, Settings &settings)
{
    const Reader in(lookup);
    readPlainValues(in, settings);
    readWindowPlacements(in, environment.screen, settings);
    readRecentAlbums(in, settings);
    readPageTurn(in, settings);
    readCheckedValues(in, environment, settings);
    readHeadingGroup(in, settings);
    for (const StyleGroup &g : Styles)
        readStyle(in, name(g.prefix), settings.*g.field);
}

// Each flag falls back to its current value, which is true in a default-constructed Settings.
void readWarnings(const ValueLookup &lookup, Settings &settings)
{
    const Reader in(lookup);
    for (int i = 0; i < Settings::WarningCount; ++i)
        settings.warningVisible[i] = in.boolean(warningName(i), settings.warningVisible[i]);
}

// The final values are not Settings fields; they describe the running program, and ViewerInstalled
// is always written as true and SaveDebugLog as false.
void writeValues(const Settings &settings, const SettingsExitState &exit, const ValueSink &sink)
{
    writeWindow(sink, exit);
    writePlainValues(settings, sink);
    writeCheckedValues(settings, sink);
    for (const StyleGroup &g : Styles)
        writeStyle(sink, name(g.prefix), settings.*g.field);
    sink(QStringLiteral("Version"), versionText(exit.productVersion));
    sink(QStringLiteral("ViewerInstalled"), ProfileValue::fromBool(true));
    sink(QStringLiteral("ViewerEXEPath"), exit.executablePath);
    sink(QStringLiteral("ProjectDir"), exit.projectDir);
    sink(QStringLiteral("SaveDebugLog"), ProfileValue::fromBool(false));
}

// All WarningCount flags are written, including those still at true.
void writeWarnings(const Settings &settings, const ValueSink &sink)
{
    for (int i = 0; i < Settings::WarningCount; ++i)
        sink(warningName(i), ProfileValue::fromBool(settings.warningVisible[i]));
}

} // namespace SettingsCodec
