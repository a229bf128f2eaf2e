// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/mavolink.h"

#include "storage/inifile.h"
#include "storage/profilevalue.h"

namespace {

// The page part of an older link: a page number or one of the "#…#" page codes.
TMavoLink parsePageReference(const QString &text)
{
    // A "PAGE:" prefix in any letter case is dropped; for text containing "Go to Page ", the first
    // eleven characters, the length of that phrase, are dropped.
    QString reference = text;
    if (text.startsWith(QLatin1String("PAGE:"), Qt::CaseInsensitive))
        reference = text.mid(5);
    else if (text.contains(QLatin1String("Go to Page ")))
        reference = text.mid(11);
    // Upper-casing lets the codes match in any letter case, so "page:#next#" becomes "#NEXT#" and
    // gives NextPage.
    reference = reference.toUpper();

    static const struct {
        const char *code;
        int type;
    } kCodes[] = {
        {"#COVER#", TMavoLink::CoverPage},           {"#NEXT#", TMavoLink::NextPage},
        {"#PREVIOUS#", TMavoLink::PreviousPage},     {"#BACK#", TMavoLink::PreviouslyViewedPage},
        {"#STARTCHAPTER#", TMavoLink::StartOfChapter}, {"#NEXTCHAPTER#", TMavoLink::NextChapter},
    };
    for (const auto &c : kCodes) {
        if (reference == QLatin1String(c.code))
            return MakeLink(c.type, {}, 0);
    }
    // Anything that is not a code is read as a page number with 0 as the default, so "PAGE:12"
    // gives GoToPage with page 12.
    return MakeLink(TMavoLink::GoToPage, {}, ProfileValue::toInt(reference, 0));
}

} // namespace

bool IsLinkSet(const TMavoLink &link)
{
    // A negative link type means no link is set.
    return link.LinkType >= 0;
}

TMavoLink MakeLink(int type, const QString &relatedFile, int linkedPage)
{
    TMavoLink link;
    link.LinkType = type;
    link.LinkRelatedFile = relatedFile;
    link.LinkLinkedPage = linkedPage;
    return link;
}

TMavoLink ParseLinkText(const QString &text)
{
    // Empty text gives a default-constructed link.
    if (text.isEmpty())
        return TMavoLink{};
    if (text.startsWith(QLatin1String("MAIL:"), Qt::CaseInsensitive))
        return MakeLink(TMavoLink::SendEmail, text.mid(5), 0);
    // The prefix is fifteen characters long; what follows the first fifteen is the address.
    if (text.contains(QLatin1String("Send e-mail to ")))
        return MakeLink(TMavoLink::SendEmail, text.mid(15), 0);
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return MakeLink(TMavoLink::WebPage, text, 0);
    if (text.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive))
        return MakeLink(TMavoLink::WebPage, text.mid(5), 0);
    // Text that is neither mail nor a web address is taken as a page reference.
    return parsePageReference(text);
}

bool ReadStoredLink(const IniFile &ini, const QString &section, TMavoLink *link)
{
    const int type = ini.readInteger(section, QStringLiteral("LinkType"), MissingLinkType);
    // A type below TMavoLink::None returns false and leaves *link untouched, so the caller can
    // rebuild the link another way.
    if (type < TMavoLink::None)
        return false;
    link->LinkType = type;
    link->LinkRelatedFile = ini.readString(section, QStringLiteral("LinkRelatedFile"));
    link->LinkLinkedPage = ini.readInteger(section, QStringLiteral("LinkLinkedPage"), 0);
    return true;
}
