// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QMetaType>
#include <QString>

#include "storage/objectkind.h"

/**
 * One hit of a text search: the page it opens, where on the page the text
 * was found and the words around it. A page finds at most one hit per text
 * (its title, each object's caption, rich text or file name).
 */
struct FindHit {
    /** Which text of the page matched. */
    enum class Field : quint8 {
        PageTitle = 0, ///< the page's own title from the page index
        Caption = 1,   ///< the caption of a label, link or clip art
        RichText = 2,  ///< the text of a rich-text file
        FileName = 3,  ///< the file name (without folder) of any other object
    };

    int pageIndex = -1;
    /** The name menus show for the page. */
    QString pageName;
    Field field = Field::PageTitle;
    /** The object's kind; ObjectKind::Unknown for the page title and for sections of an unknown kind. */
    ObjectKind kind = ObjectKind::Unknown;
    /**
     * The tag the object carries on the displayed page: its place among the
     * page's objects of a known kind, counted from the bottom-most one; 0 for
     * the page title and for sections of an unknown kind.
     */
    int tag = 0;
    /** The number n of the object's "Item_n" section; 0 for the page title. */
    int item = 0;
    /** The words around the hit as the result list shows them. */
    QString context;

    /** "Page " + index + ": " + context + "{" + index + "}", the result list entry. */
    QString entry() const;
    /** The part of a result list entry the list shows: everything before its key in braces. */
    static QString entryDisplayText(const QString &entry);
    /**
     * The page index in the braces that end a result list entry; nothing when
     * the entry has no such key. The last brace pair counts, so a "{" in the
     * found text cannot send the reader to a wrong page.
     */
    static std::optional<int> entryPage(const QString &entry);
    /** "title", "caption", "richText" or "fileName". */
    static QString fieldName(Field field);
};

Q_DECLARE_METATYPE(FindHit)
