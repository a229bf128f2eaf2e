// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "base/pagegeometry.h"
#include "storage/objectrecord.h"

class QPainter;
struct PageObjectContext;

/**
 * One object on the loaded page, made from its record by the object builder:
 * its place, tag, group and lock bytes, and for each kind what it shows. The
 * page widgets and the headless page renderer both draw an object through
 * paint(), so the window and a rendered page look the same.
 */
class PageObject
{
public:
    explicit PageObject(const ObjectRecord &record);
    virtual ~PageObject();
    PageObject(const PageObject &) = delete;
    PageObject &operator=(const PageObject &) = delete;

    /** The object's kind as shown (ControlToKind): a label with a link is a link, a button its button type. */
    virtual ObjectKind kind() const { return m_record.kind; }
    const ObjectRecord &record() const { return m_record; }

    /** Unique on the page, 1, 2, 3 … in creation order; 0 until the object is listed. */
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int groupId() const { return m_record.groupId; }

    /** Where the object sits on the page surface. */
    const QRect &geometry() const { return m_geometry; }
    void setGeometry(const QRect &geometry) { m_geometry = geometry; }

    /** Lock bytes: horizontal from HorzPos, vertical from VertPos; -1 for a kind without them. */
    int horizontalLock() const { return m_horizontalLock; }
    int verticalLock() const { return m_verticalLock; }
    /** Stores the lock values that are not -1 (setBoundsAndLocks without the placement). */
    void setLocks(int vertical, int horizontal);
    /** Kinds without lock bytes (the image index) keep their stored rectangle. */
    virtual bool hasLockBytes() const { return true; }

    /**
     * Applies the kind's properties from the record: loads its file, lays out
     * its text, may change its geometry (auto-size). False means the object
     * cannot be shown and is left out of the page.
     */
    virtual bool update(const PageObjectContext &context) = 0;

    /** The caption in the page's object list (file name, text, …) before it is shortened. */
    virtual QString listCaption() const = 0;

    /**
     * Draws the object into @p rect, its geometry in the painter's
     * coordinates. Objects that a widget shows by other means (a browser,
     * a video) draw what a still picture of them looks like.
     */
    virtual void paint(QPainter &painter, const QRect &rect) const = 0;

    /** False for an object that only plays (an automatic sound or file button): no control shows it. */
    virtual bool shownOnPage() const { return true; }

    /** The hint shown over the object; createPageObject gives linked objects their link's description. */
    virtual QString hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }
    /** Whether the object's link makes it clickable (hand cursor, click runs the link) (HasLink). */
    virtual bool hasLink() const;

    /** The mouse entered or left: true when the object looks different now and must be repainted. */
    virtual bool setHovered(bool hovered);
    bool hovered() const { return m_hovered; }
    /** A web address or link under @p pos (object coordinates) inside the object's own text; empty for none. */
    virtual QString anchorAt(const QPoint &pos) const;

private:
    ObjectRecord m_record;
    QRect m_geometry;
    QString m_hint;
    int m_tag = 0;
    int m_horizontalLock = 0;
    int m_verticalLock = 0;
    bool m_hovered = false;
};

/**
 * The rectangle of an object of @p rect with lock bytes @p horizontal and
 * @p vertical on a page of @p metrics: 1 against the left (top) edge, 2
 * centred, 3 against the right (bottom) edge, 4 over the full width
 * (height); any other value leaves that axis as it is (LockedRect).
 */
QRect lockedRect(const QRect &rect, int horizontal, int vertical, const PageMetrics &metrics);

/** Places @p object by its lock bytes (moveToLockedPosition) (MoveToLockedPosition). */
void moveToLockedPosition(PageObject &object, const PageMetrics &metrics);

/** Gives @p object its rectangle and lock values, then places it (setBoundsAndLocks) (SetBoundsAndLocks). */
void setBoundsAndLocks(PageObject &object, const QRect &rect, int vertical, int horizontal,
                       const PageMetrics &metrics);
