// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/linkrules.h"

#include <array>

#include "navigation/pagecodes.h"

namespace {

// One row per link type: the picker name, the hover hint, and an index into the button image list.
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

// Gives nullptr outside 0 … 28, so None, other negative types and types such as 50 and 51 fall
// back to the callers' defaults: an empty name and glyph -1.
const LinkTypeInfo *infoOf(AlbumLink::Type linkType)
{
    const int type = int(linkType);
    return type >= 0 && type < int(LinkTypes.size()) ? &LinkTypes[size_t(type)] : nullptr;
}

} // namespace

// A cover link carries no file and page 0.
AlbumLink coverLink()
{
    return makeLink(AlbumLink::Type::CoverPage, {}, 0);
}

// None is tested before the range check because it is itself negative; only values below None are
// "Unknown", and values above 28 give an empty name from infoOf.
QString linkTypeName(AlbumLink::Type type)
{
    if (type == AlbumLink::Type::None)
        return QStringLiteral("None");
    if (type < AlbumLink::Type::None)
        return QStringLiteral("Unknown");
    const LinkTypeInfo *info = infoOf(type);
    return info ? QString::fromLatin1(info->name) : QString();
}

// Types whose hint includes the page or the file are built here. ShowOwnImage and PrintOwnImage
// lie beyond the table, so their fixed hints must also come from this switch.
QString linkDescription(const AlbumLink &link)
{
    const QString &file = link.relatedFile;
    switch (link.type) {
    case AlbumLink::Type::GoToPage:
        return QStringLiteral("Go to the page number ") + QString::number(link.linkedPage);
    case AlbumLink::Type::PlayFileByName:
        return QStringLiteral("Play the multimedia file, ") + file;
    case AlbumLink::Type::DisplayImageFile:
        return QStringLiteral("Display the image, ") + file + QStringLiteral(", in a new window");
    case AlbumLink::Type::PrintFileByName:
        return QStringLiteral("Print the file, ") + file;
    case AlbumLink::Type::WebPage:
        return QStringLiteral("Display the web page, ") + file;
    case AlbumLink::Type::SendEmail:
        return QStringLiteral("Send an e-mail to ") + file;
    case AlbumLink::Type::LaunchFile:
        return QStringLiteral("Launch the file, ") + file;
    case AlbumLink::Type::ShowOwnImage:
        return QStringLiteral("Display this image in a new window");
    case AlbumLink::Type::PrintOwnImage:
        return QStringLiteral("Print this image");
    default:
        break;
    }
    // The remaining types need a set link. Slideshow then shows its table hint, "Display the album
    // as a slideshow". NextPage has no hint of its own, so it shows its name, "Go to the next
    // page".
    if (!isLinkSet(link))
        return {};
    const LinkTypeInfo *info = infoOf(link.type);
    if (info && info->hint)
        return QString::fromLatin1(info->hint);
    return linkTypeName(link.type);
}

// The names of parameter types end in ": ", so a GoToPage link to page 5 reads "Go to page number:
// 5".
QString linkSummary(const AlbumLink &link)
{
    const QString name = linkTypeName(link.type);
    if (link.type == AlbumLink::Type::GoToPage)
        return name + QString::number(link.linkedPage);
    if (isParameterLink(link.type))
        return name + link.relatedFile;
    return name;
}

// DisplayMessage and OpenAlbumFile append their parameter here, although their hover hints come
// from the table without it.
bool isParameterLink(AlbumLink::Type type)
{
    switch (type) {
    case AlbumLink::Type::PlayFileByName:
    case AlbumLink::Type::DisplayImageFile:
    case AlbumLink::Type::PrintFileByName:
    case AlbumLink::Type::DisplayMessage:
    case AlbumLink::Type::OpenAlbumFile:
    case AlbumLink::Type::WebPage:
    case AlbumLink::Type::SendEmail:
    case AlbumLink::Type::LaunchFile:
        return true;
    default:
        return false;
    }
}

bool isToggleLink(AlbumLink::Type type)
{
    return type == AlbumLink::Type::Slideshow || type == AlbumLink::Type::FullScreen || type == AlbumLink::Type::BackgroundMusic;
}

// PreviouslyViewedPage lies inside the GoToPage … CoverPage range, so it is tested first; with
// allowBack false it is left out. The ranges depend on the enum order.
bool isNavigationLink(AlbumLink::Type type, bool allowBack)
{
    if (type == AlbumLink::Type::PreviouslyViewedPage)
        return allowBack;
    return (type >= AlbumLink::Type::GoToPage && type <= AlbumLink::Type::CoverPage)
        || (type >= AlbumLink::Type::StartOfChapter && type <= AlbumLink::Type::EndOfAlbum);
}

// Types outside the table have no glyph and give -1.
int linkGlyphIndex(AlbumLink::Type type)
{
    const LinkTypeInfo *info = infoOf(type);
    return info ? info->glyph : -1;
}

Qt::CursorShape linkCursor(const AlbumLink &link)
{
    return isLinkSet(link) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// GoToPage yields its stored page index. The other navigation types yield page codes, which
// resolvePageCode turns into indices. CoverPage's code is 0, which is also the cover's index.
std::optional<int> linkPageCode(const AlbumLink &link)
{
    switch (link.type) {
    case AlbumLink::Type::GoToPage:
        return link.linkedPage;
    case AlbumLink::Type::NextPage:
        return PageCode::Next;
    case AlbumLink::Type::PreviousPage:
        return PageCode::Previous;
    case AlbumLink::Type::CoverPage:
        return PageCode::Cover;
    case AlbumLink::Type::PreviouslyViewedPage:
        return PageCode::Back;
    case AlbumLink::Type::StartOfChapter:
        return PageCode::ChapterStart;
    case AlbumLink::Type::NextChapter:
        return PageCode::NextChapter;
    case AlbumLink::Type::EndOfAlbum:
        return PageCode::EndOfAlbum;
    default:
        return std::nullopt;
    }
}
