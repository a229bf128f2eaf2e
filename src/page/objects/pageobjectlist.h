// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "page/objects/pageobject.h"

/**
 * The objects of the loaded page in creation order (bottom to top), each
 * with its tag, and the page's object list texts ("IMAGE: beach.jpg{3}",
 * newest first).
 */
class PageObjectList
{
public:
    /** Gives @p object the next tag and lists it; returns the object. */
    PageObject &add(std::unique_ptr<PageObject> object);
    void clear();

    int count() const { return int(m_objects.size()); }
    bool isEmpty() const { return m_objects.empty(); }
    /** The object at @p index in creation order. */
    PageObject &at(int index) const { return *m_objects[size_t(index)]; }
    /** The object with @p tag; null for a tag of 0 or less or one not on the page (controlForTag). */
    PageObject *controlForTag(int tag) const;
    /** The entries of the page's object list, newest first. */
    const QStringList &entries() const { return m_entries; }

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<std::unique_ptr<PageObject>> m_objects;
    QStringList m_entries;
};

/**
 * The object list text of an object: the kind's long name in upper case, ": ",
 * the caption and the tag in braces. Text kinds have line feeds turned into
 * blanks, carriage returns removed and outer blanks trimmed; rich text longer
 * than 20 characters is cut to 18 followed by "..." (ObjectListEntry).
 */
QString objectListEntry(ObjectKind kind, const QString &caption, int tag);

/** The tag in braces at the end of an object list entry; 0 when there is none (ObjectListEntryTag). */
int objectListEntryTag(const QString &entry);

class QPainter;

/**
 * Paints every object over the page surface, each in its geometry and
 * clipped to it, in creation order (the order they are stacked), as the
 * window shows them (PaintPageObjects).
 */
void paintPageObjects(QPainter &painter, const PageObjectList &objects);
