// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/albumlink.h"

#include "base/profilevalue.h"
#include "storage/inifile.h"

namespace {

// The page part of an older link: a page number or one of the "#…#" page codes.
AlbumLink parsePageReference(const QString &text)
{
    // The "PAGE:" prefix is five characters and "Go to Page " is eleven, so "PAGE:12" and "Go to
    // Page 12" both leave "12" to be read as a page reference.
    QString reference = text;
    if (text.startsWith(QLatin1String("PAGE:"), Qt::CaseInsensitive))
        reference = text.mid(5);
    else if (text.contains(QLatin1String("Go to Page ")))
        reference = text.mid(11);
    // Upper-casing makes the code match ignore case: "#next#" and "#Next#" both match "#NEXT#".
    reference = reference.toUpper();

    static const struct {
        const char *code;
        AlbumLink::Type type;
    } Codes[] = {
        {"#COVER#", AlbumLink::Type::CoverPage},           {"#NEXT#", AlbumLink::Type::NextPage},
        {"#PREVIOUS#", AlbumLink::Type::PreviousPage},     {"#BACK#", AlbumLink::Type::PreviouslyViewedPage},
        {"#STARTCHAPTER#", AlbumLink::Type::StartOfChapter}, {"#NEXTCHAPTER#", AlbumLink::Type::NextChapter},
    };
    for (const auto &c : Codes) {
        if (reference == QLatin1String(c.code))
            return makeLink(c.type, {}, 0);
    }
    // Any reference that is not one of the codes is read as a page number, with 0 passed as the
    // fallback, so "PAGE:7" gives GoToPage with page 7.
    return makeLink(AlbumLink::Type::GoToPage, {}, ProfileValue::toInt(reference, 0));
}

} // namespace

bool isLinkSet(const AlbumLink &link)
{
    // None is -1, so only GoToPage (0) and the types above it count as set; a default-built
    // AlbumLink is not set.
    return int(link.type) >= 0;
}

AlbumLink makeLink(AlbumLink::Type type, const QString &relatedFile, int linkedPage)
{
    AlbumLink link;
    link.type = type;
    link.relatedFile = relatedFile;
    link.linkedPage = linkedPage;
    return link;
}

AlbumLink parseLinkText(const QString &text)
{
    if (text.isEmpty())
        return AlbumLink{};
    if (text.startsWith(QLatin1String("MAIL:"), Qt::CaseInsensitive))
        return makeLink(AlbumLink::Type::SendEmail, text.mid(5), 0);
    // The prefix is fifteen characters long; what follows the first fifteen is the address.
    if (text.contains(QLatin1String("Send e-mail to ")))
        return makeLink(AlbumLink::Type::SendEmail, text.mid(15), 0);
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return makeLink(AlbumLink::Type::WebPage, text, 0);
    if (text.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive))
        return makeLink(AlbumLink::Type::WebPage, text.mid(5), 0);
    return parsePageReference(text);
}

bool readStoredLink(const IniFile &ini, const QString &section, AlbumLink *link)
{
    // MissingLinkType (-55) is below None, so a missing key returns false before anything is
    // written. A stored -1 is accepted and gives a link of type None.
    const int type = ini.readInteger(section, QStringLiteral("LinkType"), MissingLinkType);
    if (type < int(AlbumLink::Type::None))
        return false;
    link->type = AlbumLink::Type(type);
    link->relatedFile = ini.readString(section, QStringLiteral("LinkRelatedFile"));
    link->linkedPage = ini.readInteger(section, QStringLiteral("LinkLinkedPage"), 0);
    return true;
}
