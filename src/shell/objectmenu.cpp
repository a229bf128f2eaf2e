// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/objectmenu.h"

namespace {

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

} // namespace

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
    default:
        break; // picture, text and web entries come with the image window, printing and export
    }
    if (entries.isEmpty())
        entries.append({QStringLiteral("There are no options for this object"), ObjectMenuCommand::NoOptions});
    return entries;
}
