// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/albumdocument.h"

#include <QFileInfo>
#include <QLocale>

#include "base/albumtextcodec.h"
#include "base/messageservice.h"
#include "base/profilevalue.h"
#include "storage/inifile.h"

namespace {

// Section names in the album file: most keys are in General, while the default border, shadow and
// auto-add flags are in DefaultSettings.
const QString General = QStringLiteral("General");
const QString DefaultSettings = QStringLiteral("DefaultSettings");

// An absent key gives nullopt without parsing; a present key gives whatever ProfileValue::parseInt
// makes of its text.
std::optional<int> readOptionalInt(const IniFile &ini, const QString &key)
{
    if (!ini.hasKey(General, key))
        return std::nullopt;
    return ProfileValue::parseInt(ini.readString(General, key));
}

// Both keys must yield a number; if either fails, the size is 0 x 0, so a lone width of 800
// without a height is dropped.
QSize readSizePair(const IniFile &ini, const QString &widthKey, const QString &heightKey)
{
    const auto w = readOptionalInt(ini, widthKey);
    const auto h = readOptionalInt(ini, heightKey);
    return (w && h) ? QSize(*w, *h) : QSize(0, 0);
}

// Tries the system locale's short format first, then the four fixed formats in order, and the
// first valid parse wins; an empty or unparsable value gives the current date and time instead of
// an invalid QDateTime.
QDateTime readDate(const IniFile &ini, const QString &key)
{
    const QString text = ini.readString(General, key);
    if (!text.isEmpty()) {
        const QLocale locale = QLocale::system();
        for (const QString &format : {locale.dateTimeFormat(QLocale::ShortFormat), QStringLiteral("d/M/yyyy h:mm:ss"),
                                      QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("d.M.yyyy h:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd hh:mm:ss")}) {
            const QDateTime dt = locale.toDateTime(text, format);
            if (dt.isValid())
                return dt;
        }
    }
    return QDateTime::currentDateTime();
}

} // namespace

// The short name behind the album root and the default index files: "/x/My Album.mva" gives
// "My_Album". Slash, quote, colon, backslash and braces are removed, spaces become underscores,
// and at most 15 characters are kept.
QString albumBaseName(const QString &albumFilePath)
{
    QString base = QFileInfo(albumFilePath).completeBaseName();
    for (const QChar c : {u'/', u'"', u':', u'\\', u'{', u'}'})
        base.remove(c);
    base.replace(u' ', u'_');
    return base.left(15);
}

// The two named tags map to 20 and 10; any other text is read as a number, with 0 as the fallback
// given to toInt.
int AlbumDocument::parseAlbumVersion(const QString &text)
{
    if (text == u"MVA2.0")
        return 20;
    if (text == u"MVA1.0")
        return 10;
    return ProfileValue::toInt(text, 0);
}

// Resets the record for the next album. imageWinFullScreen is kept so that readDecorations can use
// it as the default; the auto-add flags and page-turn settings come from the viewer defaults, and
// the page index, project folder, initial page and open flag are cleared.
void AlbumDocument::clearAllValues(const AlbumOpenDefaults &defaults)
{
    const bool fullScreen = m_record.imageWinFullScreen; // carried from album to album
    m_record = AlbumRecord{};
    m_record.imageWinFullScreen = fullScreen;
    m_record.autoAddShadows = defaults.autoAddShadows;
    m_record.autoAddCorners = defaults.autoAddCorners;
    m_record.autoAddBorders = defaults.autoAddBorders;
    m_record.createDate = m_record.lastEditDate = QDateTime::currentDateTime();
    m_record.pageTurn = defaults.storedPageTurn;
    m_pages.clear();
    m_resolver.setProjectFolder(QString());
    m_initialPage = 0;
    m_open = false;
}

// Stores the version in the record. An older album gets an information message and goes on; a
// newer one goes on only when ask returns true; an equal version passes silently.
bool AlbumDocument::checkVersion(const IniFile &ini, MessageService &messages)
{
    // A missing AlbumVersion key yields "ERR", which is parsed like any other text.
    const int version = parseAlbumVersion(ini.readString(General, QStringLiteral("AlbumVersion"), QStringLiteral("ERR")));
    m_record.version = version;
    if (version < CurrentVersion) {
        messages.information(QStringLiteral("This album was created with an older version of Mavo Album than the one "
                                            "you are using.  It may not display as it was designed."));
    } else if (version > CurrentVersion) {
        return messages.ask(MessageKind::Warning,
                            QStringLiteral("This album was created with a newer version of Mavo Album than the one you "
                                           "are using.  You may experience problems viewing it and objects or pages "
                                           "may not be displayed.  Are you sure you want to continue?"));
    }
    return true;
}

// A file counts as an album when AlbumVersion has any value but the "ERR" default, which marks a
// missing key. A rejected path gets one of two warnings, depending on whether the file exists.
bool AlbumDocument::checkAlbumFile(const QString &path, MessageService &messages)
{
    const IniFile ini(path);
    if (ini.readString(General, QStringLiteral("AlbumVersion"), QStringLiteral("ERR")) != u"ERR")
        return true;
    if (QFileInfo::exists(path))
        messages.warning(path + QStringLiteral(" is not a valid Mavo Album album file!"));
    else
        messages.warning(QStringLiteral("The specified Mavo Album album file could not be located!"));
    return false;
}

AlbumDocument::OpenResult AlbumDocument::openAlbum(const QString &path, bool compiled,
                                                   const AlbumOpenDefaults &defaults, MessageService &messages)
{
    if (!checkAlbumFile(path, messages))
        return OpenResult::NotAnAlbum;
    const IniFile ini(path);
    // Parsed here and stored again after clearAllValues, because clearAllValues replaces the
    // record that checkVersion wrote into.
    const int version = parseAlbumVersion(ini.readString(General, QStringLiteral("AlbumVersion")));
    if (!checkVersion(ini, messages))
        return OpenResult::Declined;

    // Any exception while reading gives Failed with a warning; m_open stays false, since
    // clearAllValues reset it.
    try {
        clearAllValues(defaults);
        m_record.version = version;
        m_record.readOnly = ini.readBool(General, QStringLiteral("AlbumReadOnly"), false);
        // The compiled flag counts only for a read-only album.
        m_record.compiled = compiled && m_record.readOnly;
        const QFileInfo info(path);
        m_record.albumFileName = info.absoluteFilePath();
        m_record.projectFolder = FileResolver::fixpath(info.absolutePath(), true);
        m_resolver.setProjectFolder(m_record.projectFolder);
        // The root is the project folder string with the base name appended directly.
        m_record.albumRoot = m_record.projectFolder + albumBaseName(path);

        // Order matters: readGeneral uses albumFileName for the default name, readMusicList and
        // readLayout resolve through the project folder set above, and readMusicList sets
        // pageIndexFile, which the index load below needs.
        readGeneral(ini, defaults);
        readMusicList(ini);
        readLayout(ini, defaults);
        readDecorations(ini, defaults);
        m_record.createDate = readDate(ini, QStringLiteral("AlbumCreateDate"));
        m_record.lastEditDate = readDate(ini, QStringLiteral("AlbumLastEditDate"));
        m_record.description = ProfileValue::tildeUnquote(ini.readString(General, QStringLiteral("AlbumDescription")));
        m_record.compiledAlbum = ini.readString(General, QStringLiteral("AlbumCompiledAlbum"));
        m_record.storedPageNumber = ini.readInteger(General, QStringLiteral("PageNumber"), 0);
        // With rememberLastPage a negative stored page is raised to 0; without it the album starts
        // at page 0. The value is capped once the page index is loaded.
        m_initialPage = defaults.rememberLastPage ? std::max(0, m_record.storedPageNumber) : 0;
    } catch (...) {
        messages.warning(QStringLiteral("An error was encountered opening the file, ") + path
                         + QStringLiteral(".  It may be corrupt or no longer available."));
        return OpenResult::Failed;
    }

    QString errorText;
    // Loaded outside the try: its failure comes back through errorText, giving IndexFailed with
    // the loader's reason in the warning.
    if (!m_pages.load(m_record.pageIndexFile, &errorText)) {
        messages.warning(QStringLiteral("An error was encountered opening the Page index file, ") + m_record.pageIndexFile
                         + QStringLiteral(" (") + errorText
                         + QStringLiteral(").  It may no longer be available or it may be corrupt"));
        return OpenResult::IndexFailed;
    }
    m_initialPage = std::min(m_initialPage, m_pages.lineCount() - 1);
    m_open = true;
    return OpenResult::Opened;
}

// Reads the album's identity, permissions and display flags from General; the lambdas only shorten
// the section and key conversion.
void AlbumDocument::readGeneral(const IniFile &ini, const AlbumOpenDefaults &defaults)
{
    auto text = [&](const char *key, const QString &def = {}) { return ini.readString(General, QLatin1String(key), def); };
    auto flag = [&](const char *key, bool def) { return ini.readBool(General, QLatin1String(key), def); };
    auto number = [&](const char *key, int def) { return ini.readInteger(General, QLatin1String(key), def); };
    AlbumRecord &r = m_record;

    r.author = text("AlbumAuthor");
    // Without AlbumName the file's base name is used, for example Holiday for Holiday.mva.
    r.name = text("AlbumName", QFileInfo(r.albumFileName).completeBaseName());
    r.authorEmail = text("AlbumAuthorEmail");
    r.authorWeb = text("AlbumAuthorWeb");
    r.authorAddress = ProfileValue::tildeUnquote(text("AlbumAuthorAddress"));
    r.pageExport = flag("AlbumPageExport", true);
    r.pagePrint = flag("AlbumPagePrint", true);
    r.textCopying = flag("AlbumTextCopying", true);
    r.objectExport = flag("AlbumObjectExport", true);
    r.objectPrint = flag("AlbumObjectPrint", true);
    r.hasBackCover = flag("AlbumHasBackCover", false);
    r.pageNumber.style = number("AlbumPageNumberStyle", -1);
    r.pageNumber.text = text("AlbumPageNumberText");
    r.pageNumber.fontName = text("AlbumPageNumberFont");
    // An empty font name, whether stored or absent, falls back to Arial; the size defaults to 14
    // and the style to -1.
    if (r.pageNumber.fontName.isEmpty())
        r.pageNumber.fontName = QStringLiteral("Arial");
    r.pageNumber.size = number("AlbumPageNumberSize", 14);
    r.pageNumber.colour = ini.readColor(General, QStringLiteral("AlbumPageNumberColor"), VclColor::Black);
    r.hideToolbar = flag("AlbumHideToolbar", false);
    r.hideMenu = flag("AlbumHideMenu", false);
    r.randomSlideshow = flag("RandomSlideshow", false);
    r.virusWarning = flag("AlbumVirusWarning", true);
    r.proportionalFonts = flag("ProportionalFonts", true);
    r.antiAliasedFonts = flag("AlbumAntiAliasedFonts", true);
    r.waitForSound = flag("AlbumWaitForSound", false);
    r.disableViewHelp = flag("AlbumDisableViewHelp", false);
    r.contentsDisplay = number("AlbumContentsDisplay", -1);
    r.hideHints = flag("AlbumHideHints", false);
    r.hideHelp = flag("AlbumHideHelp", false);

    // Page-turn sound and animation fall back to the viewer's stored page-turn settings.
    r.pageTurn.pageFlipSound = flag("PageFlipSound", defaults.storedPageTurn.pageFlipSound);
    r.pageTurn.pageFlipAnimation = number("PageFlipAnimation", defaults.storedPageTurn.pageFlipAnimation);
    const auto duration = readOptionalInt(ini, QStringLiteral("AlbumTransitionDuration"));
    // The album's transition is used only when both keys exist and the duration parses; otherwise
    // both parts go back to the default selection with duration 1, so a selection is never paired
    // with a duration from elsewhere.
    if (duration && ini.hasKey(General, QStringLiteral("AlbumTransitionSelection"))) {
        r.pageTurn.albumTransitionSelection = text("AlbumTransitionSelection");
        r.pageTurn.albumTransitionDuration = *duration;
    } else {
        r.pageTurn.albumTransitionSelection = PageTurnSettings::defaultTransitionSelection();
        r.pageTurn.albumTransitionDuration = 1;
    }
}

void AlbumDocument::readMusicList(const IniFile &ini)
{
    AlbumRecord &r = m_record;
    const QString base = albumBaseName(r.albumFileName);
    // Music mode defaults to 2 when the key is absent.
    r.musicMode = ini.readInteger(General, QStringLiteral("AlbumBGMusicMode"), 2);
    r.musicRandom = ini.readBool(General, QStringLiteral("BGMusicRandom"), false);
    // Index names default to the base name plus midx.dat or pidx.dat, for example
    // My_Albummidx.dat, and are resolved as media references.
    const QString musicName = ini.readString(General, QStringLiteral("AlbumMusicFile"), base + QStringLiteral("midx.dat"));
    r.musicIndexFile = m_resolver.checkedPathFileName(ReferenceKind::Media, musicName);

    // Music is switched off when its index file does not exist; blank lines are dropped only after
    // a successful read, and a list left empty also switches music off.
    if (r.musicMode != 0 && !QFileInfo::exists(r.musicIndexFile))
        r.musicMode = 0;
    if (r.musicMode > 0) {
        QStringList lines;
        if (AlbumText::readLines(r.musicIndexFile, &lines))
            lines.removeAll(QString());
        r.music = lines;
        if (r.music.isEmpty())
            r.musicMode = 0;
    }
    const QString indexName = ini.readString(General, QStringLiteral("AlbumIndexFile"), base + QStringLiteral("pidx.dat"));
    r.pageIndexFile = m_resolver.checkedPathFileName(ReferenceKind::Media, indexName);
}

void AlbumDocument::readLayout(const IniFile &ini, const AlbumOpenDefaults &defaults)
{
    AlbumRecord &r = m_record;
    r.lockedSize = readSizePair(ini, QStringLiteral("LockAlbumSizeWidth"), QStringLiteral("LockAlbumSizeHeight"));
    r.displaySize = readSizePair(ini, QStringLiteral("AlbumDisplayWidth"), QStringLiteral("AlbumDisplayHeight"));
    r.autoSlideshowMode = ini.readInteger(General, QStringLiteral("AutoSlideshowMode"), 0);
    // AutoSlideshowDelay is consulted only when AlbumSlideshowDelay is below 1, and below 1 in
    // both gives 5000: values 0 and 3000 give 3000.
    int delay = ini.readInteger(General, QStringLiteral("AlbumSlideshowDelay"), 0);
    if (delay < 1)
        delay = ini.readInteger(General, QStringLiteral("AutoSlideshowDelay"), 0);
    r.slideshowDelay = delay < 1 ? 5000 : delay;

    // Only the exact text "1" turns edge graphics off; "true" or "yes" do not.
    r.noEdgeGraphics = ini.readString(General, QStringLiteral("NoEdgeGraphics"), QStringLiteral("0")) == u"1";
    const QString border = ini.readString(General, QStringLiteral("AlbumLeftBorder"));
    // An empty left-border name stays empty and is not resolved.
    r.leftBorder = border.isEmpty() ? QString() : m_resolver.checkedPathFileName(ReferenceKind::LeftBorder, border);
    r.borderWidth = ini.readInteger(General, QStringLiteral("AlbumBorderWidth"), 20);
    r.bgColor = ini.readColor(General, QStringLiteral("AlbumBGColor"), VclColor::Gray);
    r.defaultCornerName = ini.readString(General, QStringLiteral("defAlbumCornerName"), defaults.defaultCornerName);
    // The cover and page backgrounds default to maroon and white; readPageBackground also gets the
    // key of the default file and the section it is in.
    r.coverBackground = readPageBackground(ini, QStringLiteral("Cover_Style"), VclColor::Maroon,
                                           QStringLiteral("defAlbumDefaultCoverFile"), General);
    r.pageBackground = readPageBackground(ini, QStringLiteral("Page_Style"), VclColor::White,
                                          QStringLiteral("defAlbumDefaultPageFile"), General);
}

void AlbumDocument::readDecorations(const IniFile &ini, const AlbumOpenDefaults &defaults)
{
    AlbumRecord &r = m_record;
    // Defaults for new objects come from DefaultSettings; the spacing and image-window keys below
    // are read from General.
    r.defaultBorder = readBorderRecord(ini, DefaultSettings);
    r.defaultShadow = readShadowRecord(ini, DefaultSettings);
    r.autoAddShadows = ini.readBool(DefaultSettings, QStringLiteral("AlbumAutoAddShadows"), defaults.autoAddShadows);
    r.autoAddCorners = ini.readBool(DefaultSettings, QStringLiteral("AlbumAutoAddCorners"), defaults.autoAddCorners);
    r.autoAddBorders = ini.readBool(DefaultSettings, QStringLiteral("AlbumAutoAddBorders"), defaults.autoAddBorders);
    r.textAndImageSpacing = ini.readInteger(General, QStringLiteral("TextAndImageSpacing"), 6);
    r.imageWinBGColor = ini.readColor(General, QStringLiteral("ImageWinBGColor"), VclColor::Black);
    // Defaults to the value that clearAllValues carried over from the previous album.
    r.imageWinFullScreen = ini.readBool(General, QStringLiteral("AlbumImageWinFullScreen"), r.imageWinFullScreen);
}

PageReadContext AlbumDocument::pageReadContext(const PageMetrics &metrics) const
{
    // Gathers what page readers need: the caller's metrics plus the album's resolver, background,
    // default border and shadow, and font flag, so page files resolve against the album's project
    // folder.
    PageReadContext context;
    context.metrics = metrics;
    context.resolver = m_resolver;
    context.albumPageBackground = m_record.pageBackground;
    context.defaultBorder = m_record.defaultBorder;
    context.defaultShadow = m_record.defaultShadow;
    context.proportionalFonts = m_record.proportionalFonts;
    return context;
}

PageTurnSettings AlbumDocument::closeAlbum()
{
    // Only the open flag is cleared; the record and page index stay until the next clearAllValues,
    // and the caller gets the page-turn settings.
    m_open = false;
    return m_record.pageTurn;
}

AlbumDocument::PageSource AlbumDocument::pageSource(int pageIndex) const
{
    PageSource source;
    source.backCover = pageIndex == m_pages.lineCount() && m_record.hasBackCover;
    source.file = m_pages.albumPageFileName(source.backCover ? 0 : pageIndex, true, m_record.projectFolder);
    return source;
}
