// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/clickaction.h"

// Returns one ViewerFeature bit as an unsigned, so that LinkDispatcher::withAvailability can test
// it against a mask of present features. Kinds such as OpenPage, LoadAlbum, ShowMessage and the
// desktop launches fall to the default and need nothing.
unsigned ClickAction::requiredFeature() const
{
    switch (kind) {
    case Kind::ShowImage:
        return unsigned(ViewerFeature::ImageWindow);
    case Kind::PrintFile:
        return unsigned(ViewerFeature::PrintObject);
    case Kind::PlayMedia:
    case Kind::MediaTransport:
        return unsigned(ViewerFeature::MediaPlayback);
    case Kind::RunFunction:
        // RunFunction takes its bit from featureOf, so a RunFunction with function None asks for
        // the Exit bit.
        return unsigned(featureOf(function));
    default:
        return 0;
    }
}

// Maps each command to the feature bit of the same name. Exit and None both leave the switch and
// get the Exit bit.
ViewerFeature featureOf(ViewerFunction function)
{
    switch (function) {
    case ViewerFunction::Shelf:
        return ViewerFeature::Shelf;
    case ViewerFunction::PrintAlbum:
        return ViewerFeature::PrintAlbum;
    case ViewerFunction::FindText:
        return ViewerFeature::FindText;
    case ViewerFunction::ImageIndex:
        return ViewerFeature::ImageIndex;
    case ViewerFunction::AlbumContents:
        return ViewerFeature::AlbumContents;
    case ViewerFunction::Slideshow:
        return ViewerFeature::Slideshow;
    case ViewerFunction::FullScreen:
        return ViewerFeature::FullScreen;
    case ViewerFunction::BackgroundMusic:
        return ViewerFeature::BackgroundMusic;
    case ViewerFunction::QuickHelp:
        return ViewerFeature::QuickHelp;
    case ViewerFunction::Exit:
    case ViewerFunction::None:
        break;
    }
    return ViewerFeature::Exit;
}

namespace {

QString functionName(ViewerFunction function)
{
    // The table is indexed by the enumerator's value, so its names must keep the order in which
    // ViewerFunction declares them, starting with None.
    static const char *const Names[] = {"None",          "Shelf",     "PrintAlbum", "FindText",
                                         "ImageIndex",    "AlbumContents", "Slideshow", "FullScreen",
                                         "BackgroundMusic", "QuickHelp", "Exit"};
    return QString::fromLatin1(Names[int(function)]);
}

QString mediaName(MediaCommand command)
{
    // Any command other than Play or Pause prints as Stop.
    return command == MediaCommand::Play ? QStringLiteral("Play")
        : command == MediaCommand::Pause ? QStringLiteral("Pause")
                                         : QStringLiteral("Stop");
}

} // namespace

// Writes the kind's name followed by the fields that kind uses, in brackets.
QString ClickAction::toString() const
{
    QString s;
    switch (kind) {
    case Kind::Nothing: s = QStringLiteral("Nothing"); break;
    case Kind::OpenPage: s = QStringLiteral("OpenPage(%1)").arg(pageCode); break;
    case Kind::LoadAlbum: s = QStringLiteral("LoadAlbum(%1)").arg(path); break;
    // The box's kind is named through MessageService::kindName, followed by the text.
    case Kind::ShowMessage: s = QStringLiteral("ShowMessage(%1: %2)").arg(MessageService::kindName(messageKind), text); break;
    case Kind::OpenWebAddress: s = QStringLiteral("OpenWebAddress(%1)").arg(url.toString()); break;
    case Kind::ComposeMail:
        // The body is printed only when it is not empty. An address and a subject give
        // "ComposeMail(a, s)", and adding a body makes it three fields.
        s = body.isEmpty() ? QStringLiteral("ComposeMail(%1, %2)").arg(address, subject)
                           : QStringLiteral("ComposeMail(%1, %2, %3)").arg(address, subject, body);
        break;
    case Kind::OpenFile: s = QStringLiteral("OpenFile(%1)").arg(path); break;
    case Kind::StartProgram: s = QStringLiteral("StartProgram(%1)").arg(path); break;
    case Kind::ShowImage: s = QStringLiteral("ShowImage(%1)").arg(path); break;
    case Kind::PrintFile: s = QStringLiteral("PrintFile(%1)").arg(path); break;
    case Kind::PlayMedia: s = QStringLiteral("PlayMedia(%1%2)").arg(path, ownWindow ? QStringLiteral(", own window") : QString()); break;
    // The file name and its comma are added only when a path is set. Play with "song.mid" gives
    // "MediaTransport(Play, song.mid)", and Pause without a path gives "MediaTransport(Pause)".
    case Kind::MediaTransport: s = QStringLiteral("MediaTransport(%1%2)").arg(mediaName(media), path.isEmpty() ? QString() : QStringLiteral(", ") + path); break;
    case Kind::RunFunction: s = QStringLiteral("RunFunction(%1)").arg(functionName(function)); break;
    }
    // An unavailable action keeps its description and gets a suffix, so a log still shows what the
    // click would have done.
    return available ? s : s + QStringLiteral(" [not available yet]");
}
