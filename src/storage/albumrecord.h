// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include "storage/decorationrecords.h"
#include "storage/pagebackground.h"
#include "storage/pagenumbersettings.h"
#include "storage/pageturnsettings.h"
#include "storage/vclcolor.h"

/**
 * The album-wide values read from the album file while an album is open.
 * Only the album file reader fills it; everything else reads it.
 */
struct AlbumRecord {
    QString albumFileName; ///< the open project file; empty when none
    QString projectFolder; ///< its folder, with a trailing separator
    QString albumRoot;     ///< project folder + base name
    int version = 0;
    bool readOnly = true;
    bool compiled = true;

    QString author, authorEmail, authorWeb, authorAddress;
    QString name;
    QString description;
    QString compiledAlbum;
    bool pageExport = true, pagePrint = true, textCopying = true, objectExport = true, objectPrint = true;
    bool hasBackCover = false;
    PageNumberSettings pageNumber;
    bool hideToolbar = false, hideMenu = false;
    bool randomSlideshow = false;
    bool virusWarning = true;
    bool proportionalFonts = true, antiAliasedFonts = true;
    bool waitForSound = false;
    bool disableViewHelp = false;
    int contentsDisplay = -1;
    bool hideHints = false, hideHelp = false;
    PageTurnSettings pageTurn;

    int musicMode = 2;
    bool musicRandom = false;
    QString musicIndexFile; ///< full path
    QStringList music;      ///< entries of the music list as stored
    QString pageIndexFile;  ///< full path

    QSize lockedSize{0, 0};
    QSize displaySize{0, 0};
    int autoSlideshowMode = 0;
    int slideshowDelay = 5000;
    bool noEdgeGraphics = false;
    QString leftBorder; ///< resolved path of the binding tile, or empty
    int borderWidth = 20;
    VclColor bgColor = VclColor::Gray;
    QString defaultCornerName;
    PageBackground coverBackground;
    PageBackground pageBackground;
    BorderRecord defaultBorder;
    ShadowRecord defaultShadow;
    bool autoAddShadows = false, autoAddCorners = false, autoAddBorders = false;
    int textAndImageSpacing = 6;
    VclColor imageWinBGColor = VclColor::Black;
    bool imageWinFullScreen = false;
    QDateTime createDate, lastEditDate;
    int storedPageNumber = 0; ///< the page the album file names, used when the last page is remembered

    bool isOpen() const { return !albumFileName.isEmpty(); }
};
