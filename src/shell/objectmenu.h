// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "storage/objectkind.h"

/** What an entry of the object context menu does. */
enum class ObjectMenuCommand {
    GoToLink,             ///< run the object's link
    ActivateButton,       ///< run a special button's link
    Play,                 ///< play a video or sound button
    Stop,                 ///< stop it and hide its display
    PlayInNewWindow,      ///< play a video in a window of its own
    OpenFile,             ///< open or run a file button's file
    NoOptions,            ///< the disabled "There are no options for this object"
    DisplayImage,         ///< show a picture in an image window
    SaveImage,            ///< save a copy of a picture's file
    EmailImage,           ///< e-mail a picture's file
    WallpaperCentered,    ///< make a picture the wallpaper, centred
    WallpaperTiled,       ///< … tiled
    WallpaperStretched,   ///< … stretched
    PrintObject,          ///< print a picture, rich text or web object
    CopyText,             ///< copy a rich-text object's text to the clipboard
    DisplayThumb,         ///< an image index acts on its focused picture (its page or the picture)
    GoToPage,             ///< open the page of a contents or index list's picked row
};

struct ObjectMenuEntry {
    QString caption;
    ObjectMenuCommand command;
    /** The caption of the submenu the entry is in; empty for the menu itself. */
    QString submenu{};
    friend bool operator==(const ObjectMenuEntry &, const ObjectMenuEntry &) = default;
};

/** What the object context menu needs to know of the pressed object. */
struct ObjectMenuState {
    ObjectKind kind = ObjectKind::Unknown;
    bool hasLink = false;
    bool playing = false;             ///< a media button that plays or is paused
    bool playingInOwnWindow = false;  ///< … in a window of its own
    bool alwaysShowVideosInOwnWindow = false;
    bool imageWindow = false;         ///< the viewer shows pictures in windows of their own
    bool printObject = false;         ///< the viewer prints single objects and the album allows it
    bool objectExport = false;        ///< the album lets pictures be saved, e-mailed and made the wallpaper
    bool textCopying = false;         ///< the album lets rich text be copied
};

/**
 * The entries of the object context menu for the parts of the viewer that
 * exist, in menu order; a single disabled entry when the object offers none (ObjectMenuEntries).
 */
QList<ObjectMenuEntry> objectMenuEntries(const ObjectMenuState &state);
