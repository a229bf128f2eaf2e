// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include "base/messageservice.h"

/** The viewer commands a link can run. */
enum class ViewerFunction {
    None,
    Shelf,           ///< Display Shelf
    PrintAlbum,      ///< the Print command
    FindText,        ///< the Find command
    ImageIndex,      ///< the album image index
    AlbumContents,   ///< album information dialog in its contents form
    Slideshow,       ///< toggle the slideshow
    FullScreen,      ///< toggle full screen
    BackgroundMusic, ///< toggle background music
    QuickHelp,       ///< the quick help window
    Exit,            ///< close the main window
};

/** Parts of the viewer that a click can need; an action needing one that is missing does nothing. */
enum class ViewerFeature : unsigned {
    Shelf = 1u << 0,
    PrintAlbum = 1u << 1,
    FindText = 1u << 2,
    ImageIndex = 1u << 3,
    AlbumContents = 1u << 4,
    Slideshow = 1u << 5,
    FullScreen = 1u << 6,
    BackgroundMusic = 1u << 7,
    QuickHelp = 1u << 8,
    Exit = 1u << 9,
    ImageWindow = 1u << 10,   ///< a picture in an image window of its own
    PrintObject = 1u << 11,   ///< printing one object of the page
    MediaPlayback = 1u << 12, ///< video and sound buttons and the multimedia transport
    Sharing = 1u << 13,       ///< saving, e-mailing and wallpaper of pictures, copying rich text
};

/** The transport buttons links can press. */
enum class MediaCommand { Play, Pause, Stop };

/**
 * What a click on a page object does, decided without touching any window
 * (made with designated initialisers: `ClickAction{.kind = Kind::OpenPage, .pageCode = 3}`):
 * the main window carries out page, album, viewer and media actions, and
 * ClickActionRunner the messages and launches.
 */
struct ClickAction {
    enum class Kind {
        Nothing,         ///< no link, unknown type, or declined / failed before acting
        OpenPage,        ///< pageCode: a page index or page code for LoadPageByPageCode
        LoadAlbum,       ///< path: an existing album file for PendingAlbumLoad
        ShowMessage,     ///< text in a box of messageKind
        OpenWebAddress,  ///< url: an http or https address
        ComposeMail,     ///< address, subject and body of a new e-mail
        OpenFile,        ///< path: an existing file opened with its default application
        StartProgram,    ///< path: an existing program started directly
        ShowImage,       ///< path: the name of a picture to show in an image window (looked up on the page first)
        PrintFile,       ///< path: the name of a picture, rich text or web object of the page to print
        PlayMedia,       ///< path: a media button's file; ownWindow: play in a window of its own
        MediaTransport,  ///< media: a transport button; path: for Play, the file name of the button to make active
        RunFunction,     ///< function: a viewer command
    };

    Kind kind = Kind::Nothing;
    int pageCode = 0;
    QString path{};
    QString text{};
    QString address{};
    QString subject{};
    QString body{};
    QUrl url{};
    MessageKind messageKind = MessageKind::Information;
    ViewerFunction function = ViewerFunction::None;
    MediaCommand media = MediaCommand::Play;
    bool ownWindow = false;
    /** False when the part of the viewer the action needs is not there yet: the click then does nothing. */
    bool available = true;

    /** The feature the action depends on; 0 when it needs none beyond what always exists. */
    unsigned requiredFeature() const;

    /** One line for logs and test output, such as "openPage(-100)". */
    QString toString() const;

    friend bool operator==(const ClickAction &, const ClickAction &) = default;
};

/** The feature a viewer function needs. */
ViewerFeature featureOf(ViewerFunction function);
