// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/recentlist.h"
#include "storage/pageturnsettings.h"

#include <array>

#include <QRect>
#include <QString>
#include <QStringList>

#include "storage/vclcolor.h"

/** Font and effect settings of one default text style (a text object's font record with angle 0). */
struct TextStyleSetting
{
    QString font = QStringLiteral("Arial");
    double size = 10;
    VclColor color = VclColor::Black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int shadowDepth = 0;
    VclColor shadowColor = VclColor::Gray;

    friend bool operator==(const TextStyleSetting &, const TextStyleSetting &) = default;
};



/** Where the main window goes: its normal bounds and whether it is maximised. */
struct WindowPlacement
{
    QRect bounds;
    bool maximised = false;

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

/**
 * Every user setting of the viewer with its built-in default. Field names follow
 * the stored value names. The main window owns one instance, fills it with
 * SettingsStore::read() at start-up and hands it to SettingsStore::write() at exit.
 */
struct Settings
{
    static constexpr int WarningCount = 68;
    static constexpr int StartUpOpenLastAlbum = 2;
    static QString standardCornerName() { return QStringLiteral("Standard Corner"); }

    // Values the viewer acts on.
    bool largeToolbarImages = true;
    bool printerOutputInChunks = false;
    int printerOutputDPI = 3;
    bool slideshowAlwaysLoop = true;
    int userSSDelayPercent = 0;
    /** How an animated page turn moves: 0 the wipe, 1 the page curl. */
    int pageTurnEffect = 0;
    /** Validated against the screen on reading; see windowplacement.h. */
    WindowPlacement mainWindow;
    int uiSkin = 2;
    int indexPageHeight = 440;
    bool indexPageThumbnails = false;
    int thumbScanHeight = 460;
    int thumbScanLeft = 20;
    int thumbscanFolderWidth = 170;
    int thumbScanWidth = 624;
    int thumbScanTop = 14;
    QString currentAlbumFolder;
    QString lastOpenedAlbum;
    /** As read; the store writes the running version instead. */
    QString version;
    /** Recently opened albums, oldest first, newest last, no duplicates (any letter case). */
    RecentList recentAlbums;
    int defaultJPEGQuality = 85;
    bool alwaysUseDefaultJPEG = true;
    bool showDlgProgress = false;
    bool add2Shelf = true;
    /** What was read, and what the open album uses; see albumClosed(). */
    PageTurnSettings storedPageTurn;
    PageTurnSettings currentPageTurn;
    bool showViewingHelp = true;
    int contentsWidth = 168;
    int contentsPanelDisplay = 0;
    int imageViewingQuality = 2;
    int thumbWinFileDisplay = 2;
    bool newWinFullSize = false;
    bool showPreview = true;
    bool rememberLastPage = false;
    bool menuVisible = true;
    bool statusVisible = true;
    bool tbrMainVisible = true;
    bool tbrMMVisible = false;
    bool alwaysShowVideosInOwnWindow = false;
    int diskCacheMaxCacheCount = 500;
    QString defAlbumFolder;
    QString lastOpenedShelf;
    int startUpMode = 0;
    bool applicationLoadWarning = false;
    QString supportedMCIFormats;
    bool extendedFormatSupport = false;
    bool showAllPages = true;
    bool launch16bitNames = true;
    QString defAlbumCornerName = standardCornerName();

    // Carried values: read and written back unchanged.
    QString currentImageFolder;
    QString currentFileFolder;
    QString sfxPath;
    QString thumbViewCurrDir;
    QString editor;
    QString cameraSource;
    int extractedFilesAction = 2;
    int limitMemorySize = 0;
    bool allowMultiLevelUndo = false;
    bool allowCtrlCopy = false;
    bool unixLinks = false;
    bool autoAddBorders = false;
    bool autoAddCorners = false;
    bool autoAddShadows = false;
    bool showGrid = false;
    bool snapToGrid = false;
    bool putObjectAtDropPos = false;
    bool strictImageRedrawing = false;
    bool tipsDoBeep = false;
    bool showClickFunctionOptions = false;
    bool safeFontAdd = false;
    bool acquireVideoFiles = false;
    bool postSaveBackUp = false;
    bool alwaysDeleteCache = false;
    bool addFormatsPlugInsToALB = false;
    bool tbrAlignVisible = false;
    bool tbrImageEditingVisible = false;
    bool reRulerViz = true;
    bool saveImagetoProjDir = true;
    bool losslessSupport = true;
    bool confirmDragDropMove = true;
    bool showFontInCombo = true;
    bool autoSave = true;
    bool alwaysSaveAlbum = true;
    bool tipsFlashWindow = true;
    bool spellChecking = true;
    bool tipsOnStart = true;
    bool tbrEditingVisible = true;
    bool tbrHintVisible = true;
    int maxFilenameLength = 64;
    int imageEditingQuality = 1;
    int snapToGridValue = 10;
    // The automatic heading group: read and reset together.
    bool autoAddHeading = false;
    QString defHeadingObject = QStringLiteral("Red Ribbon.wmf");
    QString autoAddUpperText = QStringLiteral("%FILENAME%");
    QString autoAddLowerText;
    QString richTextStyleFont = QStringLiteral("Arial");
    int richTextStyleSize = 10;
    VclColor richTextStyleColor = VclColor::Black;
    VclColor richTextStyleBGColor = VclColor::White;
    TextStyleSetting standardTextStyle;
    TextStyleSetting linkTextStyle = linkStyleDefault();
    TextStyleSetting headingTextStyle;

    /** The pop-up tip flags, "Warning_" + n + "_Visible". */
    std::array<bool, WarningCount> warningVisible = allTrue();

    /** Closing an album makes its page-turn settings the user's defaults. */
    void albumClosed() { storedPageTurn = currentPageTurn; }

    /** Resets the whole automatic heading group to its defaults. */
    void resetHeadingGroup();


    static TextStyleSetting linkStyleDefault();

    friend bool operator==(const Settings &, const Settings &) = default;

private:
    static std::array<bool, WarningCount> allTrue();
};
