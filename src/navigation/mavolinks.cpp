// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/mavolinks.h"

#include <array>

#include "navigation/pagecodes.h"

namespace {

struct LinkTypeInfo {
    const char *name;
    const char *hint; ///< nullptr: the hint is the name
    int glyph;
};

// Indexed by link type 0 … 28. Hints that carry the parameter are built in LinkDescription.
constexpr std::array<LinkTypeInfo, 29> kLinkTypes{{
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

// Returns nullptr for any value outside 0 … 28, including None and types such as 50 and 51, so
// callers supply their own defaults.
const LinkTypeInfo *infoOf(int type)
{
    return type >= 0 && type < int(kLinkTypes.size()) ? &kLinkTypes[size_t(type)] : nullptr;
}

} // namespace

// The cover link starts with no related file and page 0.
TMavoLink CoverLink()
{
    return MakeLink(TMavoLink::CoverPage, {}, 0);
}

// None (-1) is matched before the "below None" test, which leaves "Unknown" for -2 and lower. A
// type above 28 gets an empty name.
QString LinkTypeName(int type)
{
    if (type == TMavoLink::None)
        return QStringLiteral("None");
    if (type < TMavoLink::None)
        return QStringLiteral("Unknown");
    const LinkTypeInfo *info = infoOf(type);
    return info ? QString::fromLatin1(info->name) : QString();
}

// The switch covers hints that embed the page number or the related file, and the two own-image
// types that have no table row.
QString LinkDescription(const TMavoLink &link)
{
    const QString &file = link.LinkRelatedFile;
    switch (link.LinkType) {
    case TMavoLink::GoToPage:
        return QStringLiteral("Go to the page number ") + QString::number(link.LinkLinkedPage);
    case TMavoLink::PlayFileByName:
        return QStringLiteral("Play the multimedia file, ") + file;
    case TMavoLink::DisplayImageFile:
        return QStringLiteral("Display the image, ") + file + QStringLiteral(", in a new window");
    case TMavoLink::PrintFileByName:
        return QStringLiteral("Print the file, ") + file;
    case TMavoLink::WebPage:
        return QStringLiteral("Display the web page, ") + file;
    case TMavoLink::SendEmail:
        return QStringLiteral("Send an e-mail to ") + file;
    case TMavoLink::LaunchFile:
        return QStringLiteral("Launch the file, ") + file;
    case TMavoLink::ShowOwnImage:
        return QStringLiteral("Display this image in a new window");
    case TMavoLink::PrintOwnImage:
        return QStringLiteral("Print this image");
    default:
        break;
    }
    // An unset link has no hint. Otherwise the table hint is used, falling back to the name; for
    // example, "Play Background Music" shows "Play the album background music".
    if (!IsLinkSet(link))
        return {};
    const LinkTypeInfo *info = infoOf(link.LinkType);
    if (info && info->hint)
        return QString::fromLatin1(info->hint);
    return LinkTypeName(link.LinkType);
}

// Parameter names already end in ": ", so a LaunchFile link to "setup.exe" reads "Launch file or
// program: setup.exe".
QString LinkSummary(const TMavoLink &link)
{
    const QString name = LinkTypeName(link.LinkType);
    if (link.LinkType == TMavoLink::GoToPage)
        return name + QString::number(link.LinkLinkedPage);
    if (IsParameterLink(link.LinkType))
        return name + link.LinkRelatedFile;
    return name;
}

// This set includes DisplayMessage and OpenAlbumFile, whose hover hints do not include the
// parameter.
bool IsParameterLink(int type)
{
    switch (type) {
    case TMavoLink::PlayFileByName:
    case TMavoLink::DisplayImageFile:
    case TMavoLink::PrintFileByName:
    case TMavoLink::DisplayMessage:
    case TMavoLink::OpenAlbumFile:
    case TMavoLink::WebPage:
    case TMavoLink::SendEmail:
    case TMavoLink::LaunchFile:
        return true;
    default:
        return false;
    }
}

bool IsToggleLink(int type)
{
    return type == TMavoLink::Slideshow || type == TMavoLink::FullScreen || type == TMavoLink::BackgroundMusic;
}

// PreviouslyViewedPage falls inside the first range, so it is checked first and allowed only with
// allowBack. The two ranges rely on the order of the TMavoLink constants.
bool IsNavigationLink(int type, bool allowBack)
{
    if (type == TMavoLink::PreviouslyViewedPage)
        return allowBack;
    return (type >= TMavoLink::GoToPage && type <= TMavoLink::CoverPage)
        || (type >= TMavoLink::StartOfChapter && type <= TMavoLink::EndOfAlbum);
}

// -1 for any type without a table row.
int LinkGlyphIndex(int type)
{
    const LinkTypeInfo *info = infoOf(type);
    return info ? info->glyph : -1;
}

Qt::CursorShape LinkCursor(const TMavoLink &link)
{
    return IsLinkSet(link) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// GoToPage gives the page index itself; every other navigation type gives a negative code, except
// the cover, whose code 0 is also its index.
std::optional<int> LinkPageCode(const TMavoLink &link)
{
    switch (link.LinkType) {
    case TMavoLink::GoToPage:
        return link.LinkLinkedPage;
    case TMavoLink::NextPage:
        return NextPageCode;
    case TMavoLink::PreviousPage:
        return PreviousPageCode;
    case TMavoLink::CoverPage:
        return CoverPageCode;
    case TMavoLink::PreviouslyViewedPage:
        return BackPageCode;
    case TMavoLink::StartOfChapter:
        return ChapterStartCode;
    case TMavoLink::NextChapter:
        return NextChapterCode;
    case TMavoLink::EndOfAlbum:
        return EndOfAlbumCode;
    default:
        return std::nullopt;
    }
}
