// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "sharing/commandrunner.h"

class QImage;

/** How the wallpaper covers the screen; the numbers are the menu items' tags. */
enum class WallpaperStyle { Tiled = 0, Centered = 1, Stretched = 2 };

/** The desktops whose wallpaper the viewer knows how to set. */
enum class WallpaperDesktop { Unknown = 0, Gnome = 1, Cinnamon = 2, Budgie = 3, Kde = 4, Xfce = 5, Mate = 6 };

/**
 * Makes a picture the desktop wallpaper (SetWallpaper): the picture is
 * written as a Windows bitmap into a folder of the viewer's own data folder
 * and handed to the running desktop through its own settings tool.
 *
 * Desktops keep showing a wallpaper whose file name did not change, so each
 * new wallpaper gets a file name other than the one in use ("MavoWP.bmp",
 * "MavoWP_2.bmp", …); the earlier file is removed once the desktop took the
 * new one.
 */
class WallpaperSetter
{
public:
    /** @p dataFolder is the viewer's writable data folder; the files go into its "Wallpaper" folder. */
    WallpaperSetter(CommandRunner &runner, const QString &dataFolder);

    /** The desktop from XDG_CURRENT_DESKTOP (a colon-separated list), else from DESKTOP_SESSION. */
    static WallpaperDesktop detectDesktop(const QString &currentDesktop, const QString &desktopSession);
    /** The desktop the viewer runs on, from its environment. */
    static WallpaperDesktop runningDesktop();

    /**
     * The commands that set @p file with @p style; for Xfce those of the
     * monitors' "last-image" properties listed in @p xfceProperties.
     */
    static QList<ToolCommand> commands(WallpaperDesktop desktop, const QString &file, WallpaperStyle style,
                                       const QStringList &xfceProperties = {});
    /** The command that lists Xfce's desktop properties. */
    static ToolCommand xfcePropertyListCommand();

    /** The folder the wallpaper files go to; empty when the data folder is unusable (relative, the root). */
    QString folder() const { return m_folder; }
    /** The name the next wallpaper is written to: the first of "MavoWP.bmp", "MavoWP_2.bmp", … not there. */
    QString nextFileName() const;

    /**
     * Writes @p image and sets it on @p desktop. False with @p error set when
     * the desktop is unknown, the file cannot be written or the desktop's
     * tool refused; the previous wallpaper then stays.
     */
    bool setWallpaper(const QImage &image, WallpaperStyle style, WallpaperDesktop desktop, QString *error = nullptr);

    /** Said for every failure to set a wallpaper. */
    static QString errorText() { return QStringLiteral("Error encountered setting the current image as wallpaper!"); }

private:
    bool apply(WallpaperDesktop desktop, const QString &file, WallpaperStyle style, QString *error);
    void removeEarlierFiles(const QString &keep) const;

    CommandRunner &m_runner;
    QString m_folder;
};
