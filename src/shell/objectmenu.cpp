// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/objectmenu.h"

namespace {

// Play is offered only while the object is not playing, and Stop is offered for a video at any
// time but for a sound only while it plays. So a stopped sound gets just Play Sound, while a
// stopped video also gets Stop Video and, unless it already plays in its own window or videos
// always do, Play Video in New Window.
void addMediaEntries(QList<ObjectMenuEntry> &entries, const ObjectMenuState &state)
{
    const bool video = state.kind == ObjectKind::Video;
    if (!state.playing)
        entries.append({video ? QStringLiteral("Play Video") : QStringLiteral("Play Sound"), ObjectMenuCommand::Play});
    if (video || state.playing)
        entries.append({video ? QStringLiteral("Stop Video") : QStringLiteral("Stop Sound"), ObjectMenuCommand::Stop});
    if (video && !state.playingInOwnWindow && !state.alwaysShowVideosInOwnWindow)
        entries.append({QStringLiteral("Play Video in New Window"), ObjectMenuCommand::PlayInNewWindow});
}

// Display Image depends only on imageWindow. The five export entries all depend on objectExport,
// so without it an Image can end up with no entries here.
void addPictureEntries(QList<ObjectMenuEntry> &entries, const ObjectMenuState &state)
{
    if (state.imageWindow)
        entries.append({QStringLiteral("Display Image"), ObjectMenuCommand::DisplayImage});
    if (!state.objectExport)
        return;
    entries.append({QStringLiteral("Save Image..."), ObjectMenuCommand::SaveImage});
    entries.append({QStringLiteral("E-mail Image..."), ObjectMenuCommand::EmailImage});
    const QString wallpaper = QStringLiteral("Set Image as Wallpaper");
    // The three wallpaper styles carry the same submenu caption, which groups them under one "Set
    // Image as Wallpaper" submenu in the order Centered, Tiled, Stretched.
    entries.append({QStringLiteral("Centered"), ObjectMenuCommand::WallpaperCentered, wallpaper});
    entries.append({QStringLiteral("Tiled"), ObjectMenuCommand::WallpaperTiled, wallpaper});
    entries.append({QStringLiteral("Stretched"), ObjectMenuCommand::WallpaperStretched, wallpaper});
}

} // namespace

// Each kind picks its entries from the state flags, and the order of the appends is the menu
// order. Kinds not named in the switch reach the default and add nothing.
QList<ObjectMenuEntry> objectMenuEntries(const ObjectMenuState &state)
{
    QList<ObjectMenuEntry> entries;
    switch (state.kind) {
    case ObjectKind::ClipArt:
    case ObjectKind::Label:
    case ObjectKind::Link:
    case ObjectKind::Shape:
        if (state.hasLink)
            entries.append({QStringLiteral("Go to Link"), ObjectMenuCommand::GoToLink});
        break;
    case ObjectKind::Button:
        entries.append({QStringLiteral("Activate Button"), ObjectMenuCommand::ActivateButton});
        break;
    case ObjectKind::Video:
    case ObjectKind::Sound:
        addMediaEntries(entries, state);
        break;
    case ObjectKind::Attachment:
        entries.append({QStringLiteral("Open File"), ObjectMenuCommand::OpenFile});
        break;
    case ObjectKind::Image:
        addPictureEntries(entries, state);
        // This is appended after the picture entries, so Print Image... is always the last entry
        // for an Image.
        if (state.printObject)
            entries.append({QStringLiteral("Print Image..."), ObjectMenuCommand::PrintObject});
        break;
    case ObjectKind::RichText:
        if (state.printObject)
            entries.append({QStringLiteral("Print Text"), ObjectMenuCommand::PrintObject});
        if (state.textCopying)
            entries.append({QStringLiteral("Copy Text to Clipboard"), ObjectMenuCommand::CopyText});
        break;
    case ObjectKind::ImageIndex:
        entries.append({QStringLiteral("Display Thumb"), ObjectMenuCommand::DisplayThumb});
        break;
    case ObjectKind::Html:
        if (state.printObject)
            entries.append({QStringLiteral("Print Image..."), ObjectMenuCommand::PrintObject});
        break;
    case ObjectKind::Contents:
    case ObjectKind::Index:
        entries.append({QStringLiteral("Go to page..."), ObjectMenuCommand::GoToPage});
        break;
    default:
        break;
    }
    // This fallback means the result is never empty. For example, a Label with hasLink false, or
    // an Image with imageWindow, objectExport and printObject all false, yields only the NoOptions
    // entry.
    if (entries.isEmpty())
        entries.append({QStringLiteral("There are no options for this object"), ObjectMenuCommand::NoOptions});
    return entries;
}
