// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

/**
 * What the print dialog offers and prints: the four print choices, which of
 * them the album's permissions and the page's objects allow, the sequence of
 * pages a job prints and the names it goes by.
 */
namespace PrintSelection {

enum class Choice { Album = 0, PageRange = 1, CurrentPage = 2, CurrentObject = 3, None = 4 };

/** The kind of object the object choice prints. */
enum class PrintedObject { None = 0, Picture = 1, Text = 2, WebPage = 3 };

/** Which choices can be taken and which one is checked. */
struct ChoiceState {
    bool albumEnabled = true;
    bool rangeEnabled = true;
    bool pageEnabled = true;
    bool objectEnabled = false;
    Choice checked = Choice::Album;

    friend bool operator==(const ChoiceState &, const ChoiceState &) = default;
};

/**
 * The choices when the dialog is shown, starting from the one that was
 * checked: the object choice needs a printable object and object printing,
 * the page choices page printing. An object choice that is not allowed falls
 * back to the whole album; without page printing the page choices are
 * unchecked, leaving the object choice or none (FormShow).
 */
ChoiceState choiceState(Choice previous, PrintedObject object, bool pagePrint, bool objectPrint);

/** "Print the current picture", "… text", "… web page"; the picture caption for none. */
QString objectChoiceCaption(PrintedObject object);

/** From and To make a range that can be printed. */
inline bool validRange(int from, int to) { return from <= to; }

/**
 * The album pages in the order they are printed, one entry per sheet: each
 * page @p copies times, over the whole album (pages 0 … @p pageCount − 1,
 * no back cover), the range, or the current page. Empty for the object
 * choice, an invalid range or no choice.
 */
QList<int> pageSequence(Choice choice, int from, int to, int currentPage, int pageCount, int copies);

/** What is printed and the job's title part (the job is "Mavo Album - " + title). */
struct JobNames {
    QString what;
    QString title;
};
JobNames jobNames(Choice choice, PrintedObject object, const QString &albumName, int currentPage);

/** The printer's job title for @p names. */
QString jobTitle(const JobNames &names);

/** The progress text after page @p page was printed. */
QString progressText(int page);

} // namespace PrintSelection
