// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/** The first album the viewer opens when it starts, from its argument and its folders. */
struct StartupChoice {
    enum class Action {
        ShowShelf,      ///< "/SHELF": show the shelf (or the Open dialog) at once
        OpenFile,       ///< open @ref path
        OpenLastAlbum,  ///< open the last album; forget it when that fails
        Nothing,        ///< no album to open: the shelf follows
    };
    Action action = Action::Nothing;
    QString path;
    bool shelfSwitch = false; ///< the argument was "/SHELF"
    /**
     * While no album is open after the first choice, the shelf is shown until
     * the reader opens one or ends the viewer. Not after "/SHELF" (the shelf
     * was shown already) and not when the shelf is not offered.
     */
    bool shelfLoop = true;
    /** The argument names no file: the reader is told before the fallback runs. */
    bool argumentNotFound = false;

    /**
     * @p argument is the first command-line argument (may be empty);
     * @p applicationFolder is searched for "*.al*" files when there is none.
     */
    static StartupChoice choose(const QString &argument, const QString &applicationFolder, int startUpMode,
                                const QString &lastOpenedAlbum, bool shelfAvailable);
};
