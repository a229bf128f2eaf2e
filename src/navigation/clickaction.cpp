// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/clickaction.h"

ClickAction ClickAction::openPage(int pageCode)
{
    ClickAction a;
    a.kind = Kind::OpenPage;
    a.pageCode = pageCode;
    return a;
}

ClickAction ClickAction::loadAlbum(const QString &path)
{
    ClickAction a;
    a.kind = Kind::LoadAlbum;
    a.path = path;
    return a;
}

ClickAction ClickAction::showMessage(const QString &text, MessageKind kind)
{
    ClickAction a;
    a.kind = Kind::ShowMessage;
    a.text = text;
    a.messageKind = kind;
    return a;
}

ClickAction ClickAction::openWebAddress(const QUrl &url)
{
    ClickAction a;
    a.kind = Kind::OpenWebAddress;
    a.url = url;
    return a;
}

ClickAction ClickAction::composeMail(const QString &address, const QString &subject, const QString &body)
{
    ClickAction a;
    a.kind = Kind::ComposeMail;
    a.address = address;
    a.subject = subject;
    a.body = body;
    return a;
}

ClickAction ClickAction::openFile(const QString &path)
{
    ClickAction a;
    a.kind = Kind::OpenFile;
    a.path = path;
    return a;
}

ClickAction ClickAction::startProgram(const QString &path)
{
    ClickAction a;
    a.kind = Kind::StartProgram;
    a.path = path;
    return a;
}

ClickAction ClickAction::showImage(const QString &name)
{
    ClickAction a;
    a.kind = Kind::ShowImage;
    a.path = name;
    return a;
}

ClickAction ClickAction::printFile(const QString &name)
{
    ClickAction a;
    a.kind = Kind::PrintFile;
    a.path = name;
    return a;
}

ClickAction ClickAction::playMedia(const QString &path, bool ownWindow)
{
    ClickAction a;
    a.kind = Kind::PlayMedia;
    a.path = path;
    a.ownWindow = ownWindow;
    return a;
}

ClickAction ClickAction::mediaTransport(MediaCommand command, const QString &fileName)
{
    ClickAction a;
    a.kind = Kind::MediaTransport;
    a.media = command;
    a.path = fileName;
    return a;
}

ClickAction ClickAction::runFunction(ViewerFunction function)
{
    ClickAction a;
    a.kind = Kind::RunFunction;
    a.function = function;
    return a;
}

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
        return unsigned(featureOf(function));
    default:
        return 0;
    }
}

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
    static const char *const kNames[] = {"None",          "Shelf",     "PrintAlbum", "FindText",
                                         "ImageIndex",    "AlbumContents", "Slideshow", "FullScreen",
                                         "BackgroundMusic", "QuickHelp", "Exit"};
    return QString::fromLatin1(kNames[int(function)]);
}

QString mediaName(MediaCommand command)
{
    return command == MediaCommand::Play ? QStringLiteral("Play")
        : command == MediaCommand::Pause ? QStringLiteral("Pause")
                                         : QStringLiteral("Stop");
}

} // namespace

QString ClickAction::toString() const
{
    QString s;
    switch (kind) {
    case Kind::Nothing: s = QStringLiteral("Nothing"); break;
    case Kind::OpenPage: s = QStringLiteral("OpenPage(%1)").arg(pageCode); break;
    case Kind::LoadAlbum: s = QStringLiteral("LoadAlbum(%1)").arg(path); break;
    case Kind::ShowMessage: s = QStringLiteral("ShowMessage(%1: %2)").arg(MessageService::kindName(messageKind), text); break;
    case Kind::OpenWebAddress: s = QStringLiteral("OpenWebAddress(%1)").arg(url.toString()); break;
    case Kind::ComposeMail:
        s = body.isEmpty() ? QStringLiteral("ComposeMail(%1, %2)").arg(address, subject)
                           : QStringLiteral("ComposeMail(%1, %2, %3)").arg(address, subject, body);
        break;
    case Kind::OpenFile: s = QStringLiteral("OpenFile(%1)").arg(path); break;
    case Kind::StartProgram: s = QStringLiteral("StartProgram(%1)").arg(path); break;
    case Kind::ShowImage: s = QStringLiteral("ShowImage(%1)").arg(path); break;
    case Kind::PrintFile: s = QStringLiteral("PrintFile(%1)").arg(path); break;
    case Kind::PlayMedia: s = QStringLiteral("PlayMedia(%1%2)").arg(path, ownWindow ? QStringLiteral(", own window") : QString()); break;
    case Kind::MediaTransport: s = QStringLiteral("MediaTransport(%1%2)").arg(mediaName(media), path.isEmpty() ? QString() : QStringLiteral(", ") + path); break;
    case Kind::RunFunction: s = QStringLiteral("RunFunction(%1)").arg(functionName(function)); break;
    }
    return available ? s : s + QStringLiteral(" [not available yet]");
}
