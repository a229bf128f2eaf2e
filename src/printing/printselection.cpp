// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printselection.h"

#include <algorithm>

namespace PrintSelection {

ChoiceState choiceState(Choice previous, PrintedObject object, bool pagePrint, bool objectPrint)
{
    ChoiceState s;
    s.checked = previous;
    s.objectEnabled = object != PrintedObject::None && objectPrint;
    // This fallback happens before the page-printing check, so with no object and no page
    // printing, CurrentObject becomes Album and then None.
    if (!s.objectEnabled && s.checked == Choice::CurrentObject)
        s.checked = Choice::Album;
    if (!pagePrint) {
        s.albumEnabled = s.rangeEnabled = s.pageEnabled = false;
        // Only an allowed object choice survives without page printing; any page choice is
        // unchecked.
        if (s.checked != Choice::CurrentObject)
            s.checked = Choice::None;
    }
    return s;
}

QString objectChoiceCaption(PrintedObject object)
{
    switch (object) {
    case PrintedObject::Text: return QStringLiteral("Print the current text");
    case PrintedObject::WebPage: return QStringLiteral("Print the current web page");
    case PrintedObject::Picture:
    case PrintedObject::None: break;
    }
    return QStringLiteral("Print the current picture");
}

QList<int> pageSequence(Choice choice, int from, int to, int currentPage, int pageCount, int copies)
{
    // first = 0 and last = -1 make the loop below run zero times for the object choice and for no
    // choice.
    int first = 0, last = -1;
    switch (choice) {
    case Choice::Album:
        last = pageCount - 1;
        break;
    case Choice::PageRange:
        // The range is clamped to the album: from −2 to 99 in a 10-page album prints 0..9, while
        // from greater than to prints nothing. The current page is not clamped.
        first = std::max(from, 0);
        last = std::min(to, pageCount - 1);
        break;
    case Choice::CurrentPage:
        first = last = currentPage;
        break;
    case Choice::CurrentObject:
    case Choice::None:
        break;
    }
    QList<int> pages;
    for (int page = first; page <= last; ++page) {
        // Copies of a page follow each other: two copies of pages 0..1 give 0, 0, 1, 1. A count
        // below 1 counts as 1.
        for (int copy = 0; copy < std::max(copies, 1); ++copy)
            pages.append(page);
    }
    return pages;
}

JobNames jobNames(Choice choice, PrintedObject object, const QString &albumName, int currentPage)
{
    switch (choice) {
    case Choice::Album: return {QStringLiteral("Album"), albumName};
    case Choice::PageRange: return {QStringLiteral("Page Selection"), QStringLiteral("Album Pages")};
    case Choice::CurrentPage: return {QStringLiteral("Album Page"), QStringLiteral("Page #") + QString::number(currentPage)};
    case Choice::CurrentObject:
        if (object == PrintedObject::Text)
            return {QStringLiteral("Text"), QStringLiteral("Text")};
        if (object == PrintedObject::WebPage)
            return {QStringLiteral("HTML"), QStringLiteral("HTML")};
        return {QStringLiteral("Picture"), QStringLiteral("Image")};
    case Choice::None: break;
    }
    // With no choice, both names are empty.
    return {};
}

QString jobTitle(const JobNames &names)
{
    return QStringLiteral("Mavo Album - ") + names.title;
}

QString progressText(int page)
{
    // Page 0 is the cover, so it gets its own text.
    if (page == 0)
        return QStringLiteral("Completed printing of your cover page");
    return QStringLiteral("Completed printing of page ") + QString::number(page);
}

} // namespace PrintSelection
