// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <Qt>

/**
 * The focus and selection of a thumbnail grid: the focused item, the anchor
 * of Shift ranges and which items are selected, changed by mouse presses,
 * releases and key moves the way list controls of the album's home platform do.
 */
class ThumbnailSelection
{
public:
    /** Empties the selection for @p count items; nothing is focused. */
    void reset(int count);
    int count() const { return int(m_selected.size()); }
    /** The focused item, -1 when there is none. */
    int focused() const { return m_focused; }
    int anchor() const { return m_anchor; }
    bool isSelected(int index) const { return index >= 0 && index < m_selected.size() && m_selected.at(index); }
    /** The selected items in list order. */
    QList<int> selectedIndices() const;

    /** A press on an item (ignored outside the items). */
    void press(int index, Qt::KeyboardModifiers modifiers, bool rightButton, bool multipleSelect);
    /** The release that ends a press on an item. */
    void release(int index, Qt::KeyboardModifiers modifiers, bool multipleSelect);
    /** Focuses and selects one item alone. */
    void selectOnly(int index);

private:
    void clear();

    QList<bool> m_selected;
    int m_focused = -1;
    int m_anchor = 0;
    bool m_wasSelected = false;
};
