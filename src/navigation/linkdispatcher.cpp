// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/linkdispatcher.h"

#include <QFileInfo>
#include <QUrl>

#include "base/messageservice.h"
#include "navigation/launchpolicy.h"
#include "navigation/linkpaths.h"
#include "navigation/linkrules.h"
#include "navigation/mailaddress.h"
#include "storage/albumrecord.h"
#include "storage/filereference.h"
#include "storage/objectrecord.h"

using Kind = ClickAction::Kind;

namespace {

bool isExistingFile(const QString &path)
{
    // False for an empty path, and also for directories and other entries that are not regular
    // files.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString missingButtonFileText(const QString &file)
{
    // Used when an attachment or media button names a file that is absent.
    return QStringLiteral("The file, ") + file + QStringLiteral(", cannot be located.");
}

} // namespace

ClickedObject ClickedObject::fromRecord(const ObjectRecord &record)
{
    ClickedObject object;
    object.kind = record.kind;
    object.link = record.link;
    object.fileName = record.fileName;
    // Only a Video object takes its own-window flag from option 3. For any other kind the flag
    // stays false, even when that option is set.
    object.ownVideoWindow = record.kind == ObjectKind::Video && record.option(3);
    return object;
}

bool LinkDispatcher::launchWarningsOn() const
{
    // Both the reader's option and the album's flag must be on. Either one off drops only the
    // damage question; the consent question in launchFile does not depend on this.
    return m_options.applicationLoadWarning && m_album.virusWarning;
}

ClickAction LinkDispatcher::withAvailability(ClickAction action) const
{
    // Every bit the action needs must be present. For example, PlayMedia needs 1 << 12 = 4096, and
    // a mask of 4097 gives 4097 & 4096 = 4096, so the action is available. An action needing 0 is
    // always available.
    const unsigned needed = action.requiredFeature();
    action.available = needed == 0 || (m_options.availableFeatures & needed) == needed;
    return action;
}

ClickAction LinkDispatcher::viewModeClickObject(const ClickedObject &object, bool playInNewWindow)
{
    switch (object.kind) {
    case ObjectKind::Image:
    case ObjectKind::ClipArt:
        // Images and clip art pass their own file, so ShowOwnImage and PrintOwnImage links have
        // something to show or print. Labels, links, shapes and buttons pass an empty name.
        return executeLink(object.link, object.fileName);
    case ObjectKind::Label:
    case ObjectKind::Link:
    case ObjectKind::Shape:
    case ObjectKind::Button:
        return executeLink(object.link, QString());
    case ObjectKind::Video:
    case ObjectKind::Sound:
        // A video or sound goes to its own window when the reader's option or the caller asks for
        // it.
        return playItem(object, m_options.alwaysShowVideosInOwnWindow || playInNewWindow);
    case ObjectKind::Attachment:
        return activateButton(object, false);
    default:
        // Any other object kind does nothing on a click.
        return ClickAction{};
    }
}

ClickAction LinkDispatcher::playItem(const ClickedObject &button, bool ownWindow)
{
    // Checked first: a missing feature shows nothing, not even a message about the file.
    const ClickAction unchecked =
        withAvailability(ClickAction{.kind = Kind::PlayMedia, .path = button.fileName, .ownWindow = ownWindow});
    // An unavailable result goes back with available false, so the runner does nothing with it.
    if (!unchecked.available)
        return unchecked;
    // An empty file name gets the general open error. A name whose file is absent gets a message
    // that names the file.
    if (button.fileName.isEmpty()) {
        m_messages->warning(openErrorText());
        return ClickAction{};
    }
    if (!isExistingFile(button.fileName)) {
        m_messages->warning(missingButtonFileText(button.fileName));
        return ClickAction{};
    }
    // activateButton checks availability again, and it plays sounds in their own window whatever
    // ownWindow says.
    return activateButton(button, ownWindow);
}

ClickAction LinkDispatcher::activateButton(const ClickedObject &button, bool forceOwnWindow, LaunchTrigger trigger)
{
    switch (button.kind) {
    case ObjectKind::Video:
        return withAvailability(
            ClickAction{.kind = Kind::PlayMedia, .path = button.fileName, .ownWindow = forceOwnWindow || button.ownVideoWindow});
    case ObjectKind::Sound:
        return withAvailability(ClickAction{.kind = Kind::PlayMedia, .path = button.fileName, .ownWindow = true});
    case ObjectKind::Attachment:
        // The trigger only changes the wording of the consent question in launchFile.
        return launchFile(button.fileName, missingButtonFileText(button.fileName), MessageKind::Warning, trigger);
    default:
        return ClickAction{};
    }
}

ClickAction LinkDispatcher::executeLink(const AlbumLink &link, const QString &objectFile)
{
    // Once linkPageCode yields a code, the link's type is not looked at. OpenPage needs no
    // feature, so it skips withAvailability.
    if (const std::optional<int> code = linkPageCode(link))
        return ClickAction{.kind = Kind::OpenPage, .pageCode = *code};
    // Depending on the link type, relatedFile serves as a file name, a message text, an album
    // path, a web address or a mail address.
    const QString &related = link.relatedFile;
    switch (link.type) {
    case AlbumLink::Type::PlayMultimedia:
        // Without a path, the main window plays whatever media is current. PlayFileByName names
        // the button to make active.
        return withAvailability(ClickAction{.kind = Kind::MediaTransport, .media = MediaCommand::Play});
    case AlbumLink::Type::PlayFileByName:
        return withAvailability(ClickAction{.kind = Kind::MediaTransport, .path = related, .media = MediaCommand::Play});
    case AlbumLink::Type::PauseMultimedia:
        return withAvailability(ClickAction{.kind = Kind::MediaTransport, .media = MediaCommand::Pause});
    case AlbumLink::Type::StopMultimedia:
        return withAvailability(ClickAction{.kind = Kind::MediaTransport, .media = MediaCommand::Stop});
    case AlbumLink::Type::DisplayImageFile:
        return withAvailability(ClickAction{.kind = Kind::ShowImage, .path = related});
    case AlbumLink::Type::ShowOwnImage:
        return withAvailability(ClickAction{.kind = Kind::ShowImage, .path = objectFile});
    case AlbumLink::Type::PrintFileByName:
        return withAvailability(ClickAction{.kind = Kind::PrintFile, .path = related});
    case AlbumLink::Type::PrintOwnImage:
        return withAvailability(ClickAction{.kind = Kind::PrintFile, .path = objectFile});
    case AlbumLink::Type::DisplayMessage:
        // Showing a message needs no feature, so it is not passed through withAvailability.
        return ClickAction{.kind = Kind::ShowMessage, .text = related, .messageKind = MessageKind::Information};
    case AlbumLink::Type::OpenAlbumFile:
        return openAlbumLink(related);
    case AlbumLink::Type::WebPage:
        return webAddress(related);
    case AlbumLink::Type::SendEmail:
        return mailAddress(related);
    case AlbumLink::Type::LaunchFile: {
        // The relative name is resolved against the album's project folder, and the missing-file
        // text names the resolved path.
        const QString path = LinkPaths::launchPath(related, FileResolver(m_album.projectFolder));
        return launchFile(path, QStringLiteral("The file, ") + path + QStringLiteral(" cannot be found!"),
                          MessageKind::Warning, LaunchTrigger::Click);
    }
    default:
        // Every other type goes to viewerFunction, which returns Nothing for a type it cannot map.
        return viewerFunction(link.type);
    }
}

ClickAction LinkDispatcher::viewerFunction(AlbumLink::Type type) const
{
    ViewerFunction function = ViewerFunction::None;
    switch (type) {
    case AlbumLink::Type::ShowShelf: function = ViewerFunction::Shelf; break;
    case AlbumLink::Type::PrintAlbum: function = ViewerFunction::PrintAlbum; break;
    case AlbumLink::Type::FindText: function = ViewerFunction::FindText; break;
    case AlbumLink::Type::ImageIndex: function = ViewerFunction::ImageIndex; break;
    case AlbumLink::Type::AlbumContents: function = ViewerFunction::AlbumContents; break;
    case AlbumLink::Type::Slideshow: function = ViewerFunction::Slideshow; break;
    case AlbumLink::Type::FullScreen: function = ViewerFunction::FullScreen; break;
    case AlbumLink::Type::BackgroundMusic: function = ViewerFunction::BackgroundMusic; break;
    case AlbumLink::Type::ViewerHelp: function = ViewerFunction::QuickHelp; break;
    case AlbumLink::Type::ExitViewer: function = ViewerFunction::Exit; break;
    default:
        return ClickAction{}; // no link, or a type this viewer does not know
    }
    // Availability comes from featureOf for the chosen function.
    return withAvailability(ClickAction{.kind = Kind::RunFunction, .function = function});
}

ClickAction LinkDispatcher::launchFile(const QString &path, const QString &missingText, MessageKind missingKind,
                                       LaunchTrigger trigger)
{
    // The check order is: the file exists, it is not a Windows program, consent for anything that
    // can run, then the damage question. Any refusal or failure returns Nothing.
    if (!isExistingFile(path)) {
        m_messages->show(missingKind, missingText, MessageButtons::Ok);
        return ClickAction{};
    }
    const LaunchKind kind = LaunchPolicy::classify(path);
    // With Wine installed the desktop would happily run these; refuse rather than hand them on.
    if (kind == LaunchKind::WindowsProgram) {
        m_messages->information(LaunchPolicy::windowsProgramMessage(path));
        return ClickAction{};
    }
    // Whatever can run asks every time: the album's keys and the reader's setting only decide about documents.
    if (LaunchPolicy::needsApplicationQuestion(kind)
        && m_messages->show(MessageKind::Confirmation, LaunchPolicy::applicationQuestion(path, albumTitle(), trigger),
                            MessageButtons::OkCancel) != MessageAnswer::Ok)
        return ClickAction{};
    // For example, "C:/tools/deleteall.txt" has DELETE at index 9 once upper-cased. It is a
    // document, so when warnings are on only this question is asked, and OK turns it into
    // OpenFile.
    if (launchWarningsOn() && LaunchPolicy::needsDamageQuestion(path)
        && m_messages->show(MessageKind::Warning, LaunchPolicy::damageQuestion(path), MessageButtons::OkCancel)
            != MessageAnswer::Ok)
        return ClickAction{};
    // Only Program starts directly. Documents and Runnable launchers are handed to the desktop as
    // OpenFile.
    return ClickAction{.kind = kind == LaunchKind::Program ? Kind::StartProgram : Kind::OpenFile, .path = path};
}

QString LinkDispatcher::albumTitle() const
{
    // A name made only of blanks falls through, so the title becomes the file name of the album
    // file, such as "holiday.alb".
    if (!m_album.name.trimmed().isEmpty())
        return m_album.name.trimmed();
    return QFileInfo(m_album.albumFileName).fileName();
}

ClickAction LinkDispatcher::openAlbumLink(const QString &stored)
{
    // A blank link does nothing, with no message.
    if (stored.trimmed().isEmpty())
        return ClickAction{};
    // The stored name is resolved from the project folder and the program's path. A path that does
    // not exist is reported by that resolved name.
    const QString path = LinkPaths::albumLinkPath(stored, m_album.projectFolder, m_options.programPath);
    if (!isExistingFile(path)) {
        m_messages->information(QStringLiteral("The Album, ") + path + QStringLiteral(", could not be located."));
        return ClickAction{};
    }
    return ClickAction{.kind = Kind::LoadAlbum, .path = path};
}

ClickAction LinkDispatcher::webAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    const bool hasHttp = trimmed.toUpper().startsWith(QLatin1String("HTTP"));
    const QUrl url(hasHttp ? trimmed : QStringLiteral("http://") + trimmed, QUrl::TolerantMode);
    // Only web addresses: anything else would let an album open local files or other handlers.
    const QString scheme = url.scheme().toLower();
    const bool otherScheme = !hasHttp && trimmed.contains(QLatin1String("://"));
    if (otherScheme || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_messages->warning(browserErrorText());
        return ClickAction{};
    }
    return ClickAction{.kind = Kind::OpenWebAddress, .url = url};
}

ClickAction LinkDispatcher::onRichTextLinkClicked(const QString &address)
{
    const QString trimmed = address.trimmed();
    // The "mailto:" prefix matches in any case. Every other address goes through webAddress, so
    // links with other schemes get the browser error.
    if (trimmed.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return mailAddress(trimmed);
    return webAddress(trimmed);
}

ClickAction LinkDispatcher::mailAddress(const QString &address) const
{
    // The parsed fields are copied as they are, and the result is ComposeMail even when
    // MailAddress yields an empty address.
    const MailAddress mail = MailAddress::fromText(address);
    return ClickAction{.kind = Kind::ComposeMail, .address = mail.to, .subject = mail.subject, .body = mail.body};
}
