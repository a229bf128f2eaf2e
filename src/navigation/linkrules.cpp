// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/linkrules.h"

#include <array>

#include "navigation/pagecodes.h"

namespace {

struct LinkTypeInfo {
    const char *name;
    const char *hint; ///< nullptr: the hint is the name
    int glyph;
};

// Indexed by link type 0 … 28. Hints that carry the parameter are built in linkDescription.
constexpr std::array<LinkTypeInfo, 29> LinkTypes{{
    {"Go to page number: ", nullptr, 72},
    {"Go to the next page", nullptr, 7},
    {"Go to the previous page", nullptr, 6},
    {"Go to the cover page", "Go to the Album cover page", 96},
    {"Go to the previously viewed page", nullptr, 123},
    {"Show the Album Shelf", nullptr, 0},
    {"Print the album", nullptr, 4},
    {"Find text in the album", "Search for text within the Album", 9},
    {"Display the Image Index", "Display a thumbnail index of images within the Album", 98},
    {"Display the album contents", nullptr, 5},
    {"Slideshow", "Display the album as a slideshow", 10},
    {"Display Full Screen", nullptr, 11},
    {"Play Background Music", "Play the album background music", 18},
    {"Play Multimedia file", "Play the current multimedia file", 18},
    {"Play file of the name: ", nullptr, 18},
    {"Pause Multimedia file", "Pause the current multimedia file", 19},
    {"Stop Multimedia file", "Stop the current multimedia file", 20},
    {"Display the image: ", nullptr, 75},
    {"Print file of the name: ", nullptr, 4},
    {"Display Album Viewer Help", nullptr, 55},
    {"Display the Message: ", "Display a Message", 15},
    {"Open the Album file: ", nullptr, 1},
    {"Exit Mavo Album", nullptr, 48},
    {"Display the web page: ", nullptr, 51},
    {"Send e-mail to: ", nullptr, 53},
    {"Go to the start of this chapter", nullptr, 96},
    {"Go to the next chapter", nullptr, 133},
    {"Go to the end of the album", nullptr, 133},
    {"Launch file or program: ", nullptr, 94},
}};

const LinkTypeInfo *infoOf(int type)
{
    return type >= 0 && type < int(LinkTypes.size()) ? &LinkTypes[size_t(type)] : nullptr;
}

} // namespace

AlbumLink coverLink()
{
    return makeLink(AlbumLink::CoverPage, {}, 0);
}

QString linkTypeName(int type)
{
    if (type == AlbumLink::None)
        return QStringLiteral("None");
    if (type < AlbumLink::None)
        return QStringLiteral("Unknown");
    const LinkTypeInfo *info = infoOf(type);
    return info ? QString::fromLatin1(info->name) : QString();
}

QString linkDescription(const AlbumLink &link)
{
    const QString &file = link.relatedFile;
    switch (link.type) {
    case AlbumLink::GoToPage:
        return QStringLiteral("Go to the page number ") + QString::number(link.linkedPage);
    case AlbumLink::PlayFileByName:
        return QStringLiteral("Play the multimedia file, ") + file;
    case AlbumLink::DisplayImageFile:
        return QStringLiteral("Display the image, ") + file + QStringLiteral(", in a new window");
    case AlbumLink::PrintFileByName:
        return QStringLiteral("Print the file, ") + file;
    case AlbumLink::WebPage:
        return QStringLiteral("Display the web page, ") + file;
    case AlbumLink::SendEmail:
        return QStringLiteral("Send an e-mail to ") + file;
    case AlbumLink::LaunchFile:
        return QStringLiteral("Launch the file, ") + file;
    case AlbumLink::ShowOwnImage:
        return QStringLiteral("Display this image in a new window");
    case AlbumLink::PrintOwnImage:
        return QStringLiteral("Print this image");
    default:
        break;
    }
    if (!isLinkSet(link))
        return {};
    const LinkTypeInfo *info = infoOf(link.type);
    if (info && info->hint)
        return QString::fromLatin1(info->hint);
    return linkTypeName(link.type);
}

QString linkSummary(const AlbumLink &link)
{
    const QString name = linkTypeName(link.type);
    if (link.type == AlbumLink::GoToPage)
        return name + QString::number(link.linkedPage);
    if (isParameterLink(link.type))
        return name + link.relatedFile;
    return name;
}

bool isParameterLink(int type)
{
    switch (type) {
    case AlbumLink::PlayFileByName:
    case AlbumLink::DisplayImageFile:
    case AlbumLink::PrintFileByName:
    case AlbumLink::DisplayMessage:
    case AlbumLink::OpenAlbumFile:
    case AlbumLink::WebPage:
    case AlbumLink::SendEmail:
    case AlbumLink::LaunchFile:
        return true;
    default:
        return false;
    }
}

bool isToggleLink(int type)
{
    return type == AlbumLink::Slideshow || type == AlbumLink::FullScreen || type == AlbumLink::BackgroundMusic;
}

bool isNavigationLink(int type, bool allowBack)
{
    if (type == AlbumLink::PreviouslyViewedPage)
        return allowBack;
    return (type >= AlbumLink::GoToPage && type <= AlbumLink::CoverPage)
        || (type >= AlbumLink::StartOfChapter && type <= AlbumLink::EndOfAlbum);
}

int linkGlyphIndex(int type)
{
    const LinkTypeInfo *info = infoOf(type);
    return info ? info->glyph : -1;
}

Qt::CursorShape linkCursor(const AlbumLink &link)
{
    return isLinkSet(link) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

std::optional<int> linkPageCode(const AlbumLink &link)
{
    switch (link.type) {
    case AlbumLink::GoToPage:
        return link.linkedPage;
    case AlbumLink::NextPage:
        return PageCode::Next;
    case AlbumLink::PreviousPage:
        return PageCode::Previous;
    case AlbumLink::CoverPage:
        return PageCode::Cover;
    case AlbumLink::PreviouslyViewedPage:
        return PageCode::Back;
    case AlbumLink::StartOfChapter:
        return PageCode::ChapterStart;
    case AlbumLink::NextChapter:
        return PageCode::NextChapter;
    case AlbumLink::EndOfAlbum:
        return PageCode::EndOfAlbum;
    default:
        return std::nullopt;
    }
}
