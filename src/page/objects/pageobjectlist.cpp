// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/pageobjectlist.h"

#include <QPainter>

PageObject &PageObjectList::add(std::unique_ptr<PageObject> object)
{
    PageObject &added = *object;
    // Tags are 1-based positions in m_objects, which controlForTag relies on to index without
    // searching.
    added.setTag(int(m_objects.size()) + 1);
    // Prepending puts the newest entry first, so the entries run in reverse creation order.
    m_entries.prepend(objectListEntry(added.kind(), added.listCaption(), added.tag()));
    m_objects.push_back(std::move(object));
    return added;
}

void PageObjectList::clear()
{
    m_objects.clear();
    m_entries.clear();
}

PageObject *PageObjectList::controlForTag(int tag) const
{
    if (tag <= 0 || tag > count())
        return nullptr;
    return m_objects[size_t(tag - 1)].get();
}

QString objectListEntry(ObjectKind kind, const QString &caption, int tag)
{
    QString text = caption;
    // Text captions are joined into one trimmed line; a rich text longer than 20 characters is cut
    // to 18 characters plus "...".
    if (kind == ObjectKind::Label || kind == ObjectKind::Link || kind == ObjectKind::RichText) {
        text.replace(u'\n', u' ');
        text.remove(u'\r');
        text = text.trimmed();
        if (kind == ObjectKind::RichText && text.size() > 20)
            text = text.left(18) + QStringLiteral("...");
    }
    // The entry has the form "<upper-case kind name>: <caption>{<tag>}", and objectListEntryTag
    // reads the tag back from it.
    return kindToName(kind, false).toUpper() + QStringLiteral(": ") + text + u'{' + QString::number(tag) + u'}';
}

int objectListEntryTag(const QString &entry)
{
    if (!entry.endsWith(u'}'))
        return 0;
    const qsizetype open = entry.lastIndexOf(u'{');
    if (open < 0)
        return 0;
    bool ok = false;
    // Takes the text between the last "{" and the final "}": "Text{12}" gives 12, and anything
    // that is not a number gives 0.
    const int tag = entry.mid(open + 1, entry.size() - open - 2).toInt(&ok);
    return ok ? tag : 0;
}

void paintPageObjects(QPainter &painter, const PageObjectList &objects)
{
    for (const auto &object : objects) {
        // Objects with an empty geometry, and objects that only play, are skipped.
        if (object->geometry().isEmpty() || !object->shownOnPage())
            continue;
        // Saving and restoring the painter keeps each object's clip rectangle from reaching the
        // next object.
        painter.save();
        painter.setClipRect(object->geometry());
        object->paint(painter, object->geometry());
        painter.restore();
    }
}
