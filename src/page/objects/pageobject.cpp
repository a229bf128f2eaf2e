// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/pageobject.h"

PageObject::PageObject(const ObjectRecord &record)
    : m_record(record)
    , m_geometry(record.rect)
{
}

PageObject::~PageObject() = default;

void PageObject::setLocks(int vertical, int horizontal)
{
    // A kind without lock bytes keeps the locks it has, which are 0 unless they were set earlier.
    if (!hasLockBytes())
        return;
    // A value of -1 leaves that lock unchanged, so a caller can change one axis only.
    if (vertical != -1)
        m_verticalLock = vertical;
    if (horizontal != -1)
        m_horizontalLock = horizontal;
}

bool PageObject::hasLink() const
{
    return isLinkSet(m_record.link);
}

bool PageObject::setHovered(bool hovered)
{
    m_hovered = hovered;
    // The base object looks the same when hovered, so it never asks for a repaint; kinds that
    // change appearance override this.
    return false;
}

QString PageObject::anchorAt(const QPoint &) const
{
    return {};
}

QRect lockedRect(const QRect &rect, int horizontal, int vertical, const PageMetrics &metrics)
{
    int left = rect.left();
    int top = rect.top();
    int width = rect.width();
    int height = rect.height();
    const int strip = metrics.leftBorderWidth;
    switch (horizontal) {
    case 1: left = strip; break;
    // For example, with a strip of 10, an editable width of 780 and an object 200 wide, left = 10
    // + 290 = 300.
    case 2: left = strip + (metrics.editableWidth() - width) / 2; break;
    // The right edge is measured from the total width, not from the strip.
    case 3: left = metrics.totalWidth - width; break;
    case 4:
        left = strip;
        width = metrics.editableWidth();
        break;
    default: break;
    }
    switch (vertical) {
    case 1: top = metrics.topBorderWidth(); break;
    case 2: top = (metrics.height - height) / 2; break;
    case 3: top = metrics.height - height; break;
    case 4:
        top = metrics.topBorderWidth();
        // Lock 4 starts at the top border but takes the whole page height.
        height = metrics.height;
        break;
    default: break;
    }
    return QRect(left, top, width, height);
}

void moveToLockedPosition(PageObject &object, const PageMetrics &metrics)
{
    // When both locks are 0 or less, the object keeps its geometry.
    if (!object.hasLockBytes() || (object.horizontalLock() <= 0 && object.verticalLock() <= 0))
        return;
    object.setGeometry(lockedRect(object.geometry(), object.horizontalLock(), object.verticalLock(), metrics));
}

void setBoundsAndLocks(PageObject &object, const QRect &rect, int vertical, int horizontal,
                       const PageMetrics &metrics)
{
    object.setLocks(vertical, horizontal);
    // The new rectangle is stored before placement, so lockedRect works from its size.
    object.setGeometry(rect);
    moveToLockedPosition(object, metrics);
}
