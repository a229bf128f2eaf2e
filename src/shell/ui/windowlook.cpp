// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui/windowlook.h"

#include <QFile>
#include <QWidget>

namespace WindowLook {

namespace {

// The picture's file name of each command with one (in :/toolbar/16 and :/toolbar/24).
QString iconName(Command command)
{
    // StartSlideshow and Slideshow share one picture; any command not listed gives an empty name,
    // which commandIcon turns into a null icon without touching the resources.
    switch (command) {
    case Command::DisplayShelf: return QStringLiteral("shelf");
    case Command::OpenAlbum: return QStringLiteral("open");
    case Command::AlbumInformation: return QStringLiteral("info");
    case Command::Print: return QStringLiteral("print");
    case Command::GoToPage: return QStringLiteral("gotopage");
    case Command::PreviousPage: return QStringLiteral("previous");
    case Command::NextPage: return QStringLiteral("next");
    case Command::StartSlideshow:
    case Command::Slideshow: return QStringLiteral("slideshow");
    case Command::StopSlideshow: return QStringLiteral("slideshowstop");
    case Command::ContentsPanel: return QStringLiteral("contents");
    case Command::ImageIndex: return QStringLiteral("imageindex");
    case Command::Find: return QStringLiteral("find");
    case Command::PlayMusic: return QStringLiteral("music");
    case Command::FullScreen: return QStringLiteral("fullscreen");
    case Command::HideBars: return QStringLiteral("hidebars");
    case Command::Help: return QStringLiteral("help");
    case Command::Exit: return QStringLiteral("exit");
    case Command::MediaRewind: return QStringLiteral("rewind");
    case Command::MediaFastForward: return QStringLiteral("fastforward");
    case Command::MediaPlay: return QStringLiteral("play");
    case Command::MediaPause: return QStringLiteral("pause");
    case Command::MediaStop: return QStringLiteral("stop");
    default: return {};
    }
}

} // namespace

Skin skinFor(int stored)
{
    // Only 0 to 2 map onto a skin; any other value, e.g. -1 or 7, falls back to Office XP.
    if (stored >= int(Skin::Classic) && stored <= int(Skin::OfficeXp))
        return Skin(stored);
    return Skin::OfficeXp;
}

QString styleSheet(Skin skin)
{
    // Classic and Windows XP return their own sheets here; Office XP and any other value reach the
    // shared return at the end.
    switch (skin) {
    case Skin::Classic:
        // Grey, raised bars and buttons that rise under the pointer.
        return QStringLiteral(
            "QMenuBar, QToolBar { background: #d4d0c8; }"
            "QToolBar { border: 1px solid; border-color: #ffffff #808080 #808080 #ffffff; spacing: 1px; }"
            "QToolButton { border: 1px solid transparent; padding: 2px; }"
            "QToolButton:hover { border-color: #ffffff #808080 #808080 #ffffff; }"
            "QToolButton:pressed, QToolButton:checked { border-color: #808080 #ffffff #ffffff #808080; }"
            "QMenu { background: #d4d0c8; border: 2px outset #ffffff; }"
            "QMenu::item:selected, QMenuBar::item:selected { background: #0a246a; color: #ffffff; }");
    case Skin::WindowsXp:
        // Soft gradients and rounded, blue-lit buttons.
        return QStringLiteral(
            "QMenuBar { background: #ece9d8; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfb, stop:1 #e3dfcf);"
            " border-bottom: 1px solid #c5c2b2; spacing: 2px; }"
            "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
            "QToolButton:hover { border-color: #8ba6d8; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 #ffffff, stop:1 #dbe6f8); }"
            "QToolButton:pressed, QToolButton:checked { border-color: #6a87c0; background: #cbdaf2; }"
            "QMenu { background: #ffffff; border: 1px solid #aca899; }"
            "QMenu::item:selected, QMenuBar::item:selected { background: #316ac5; color: #ffffff; }");
    // Office XP has no sheet in the switch and leaves it for the default sheet below.
    case Skin::OfficeXp:
        break;
    }
    // Flat bars; the item under the pointer gets a light blue box with a dark blue frame.
    return QStringLiteral(
        "QMenuBar, QToolBar { background: #f0efea; }"
        "QToolBar { border: none; spacing: 1px; }"
        "QToolButton { border: 1px solid transparent; padding: 2px; }"
        "QToolButton:hover { border-color: #316ac5; background: #c1d2ee; }"
        "QToolButton:pressed, QToolButton:checked { border-color: #316ac5; background: #98b5e2; }"
        "QMenu { background: #fcfcf9; border: 1px solid #8a867a; }"
        "QMenu::item:selected, QMenuBar::item:selected { background: #c1d2ee; color: #000000;"
        " border: 1px solid #316ac5; }");
}

// A null window is ignored. The raw stored value goes through skinFor, so an out-of-range value
// still gives the Office XP sheet; the sheet set on the window also reaches its child menus and
// toolbars.
void applySkin(QWidget *window, int stored)
{
    if (!window)
        return;
    window->setStyleSheet(styleSheet(skinFor(stored)));
}

QSize toolbarIconSize(bool large)
{
    // The same two sizes commandIcon picks its resource folder by.
    return large ? QSize(24, 24) : QSize(16, 16);
}

QIcon commandIcon(Command command, bool large)
{
    const QString name = iconName(command);
    if (name.isEmpty())
        return {};
    // E.g. Print with large pictures gives ":/toolbar/24/print.svg". The file is checked first so
    // a command whose picture is missing from the resources gets a null icon.
    const QString path = QStringLiteral(":/toolbar/%1/%2.svg").arg(large ? 24 : 16).arg(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace WindowLook
