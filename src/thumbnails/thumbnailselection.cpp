// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/thumbnailselection.h"

// Keeps one selected flag per item, the focused item and the anchor of Shift ranges for a grid,
// changed by mouse press and release pairs and by direct selection. reset sizes the flags and
// drops the focus. press focuses the item, notes whether it was already selected, and clears or
// keeps the other flags. release, which counts only on the same item, then applies the Shift
// range, the Ctrl deselect or the collapse to one item. press must come before its release.
void ThumbnailSelection::reset(int count)
{
    m_selected = QList<bool>(qMax(0, count), false);
    m_focused = -1;
    m_anchor = 0;
    m_wasSelected = false;
}

QList<int> ThumbnailSelection::selectedIndices() const
{
    QList<int> indices;
    for (int i = 0; i < m_selected.size(); ++i) {
        if (m_selected.at(i))
            indices.append(i);
    }
    return indices;
}

void ThumbnailSelection::clear()
{
    m_selected.fill(false);
}

void ThumbnailSelection::press(int index, Qt::KeyboardModifiers modifiers, bool rightButton, bool multipleSelect)
{
    if (index < 0 || index >= m_selected.size())
        return;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Kept for release: with Ctrl an already selected item is deselected, and without modifiers
    // the selection collapses to it.
    m_wasSelected = m_selected.at(index);
    m_focused = index;
    // A right-click on a selected item keeps the whole selection, as does any
    // press that may still extend it.
    const bool keep = multipleSelect && (m_wasSelected || shift || ctrl);
    Q_UNUSED(rightButton);
    if (!keep)
        clear();
    m_selected[index] = true;
    // Shift presses leave the anchor in place so the release can span from it; anchor 2 and a
    // Shift press on 6 select 2 … 6.
    if (!shift)
        m_anchor = index;
}

void ThumbnailSelection::release(int index, Qt::KeyboardModifiers modifiers, bool multipleSelect)
{
    // A release on a different item from the pressed one, such as the end of a drag, changes
    // nothing.
    if (index < 0 || index >= m_selected.size() || index != m_focused)
        return;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (multipleSelect && shift) {
        if (!ctrl)
            clear();
        // The range is inclusive either way round: anchor 6 and focus 2 select 2 … 6. Without Ctrl
        // it replaces the selection, and with Ctrl it is added.
        const int first = qMin(m_anchor, m_focused);
        const int last = qMax(m_anchor, m_focused);
        for (int i = first; i <= last && i < m_selected.size(); ++i)
            m_selected[i] = true;
    } else if (multipleSelect && ctrl) {
        if (m_wasSelected)
            m_selected[index] = false;
    } else if (m_wasSelected) {
        clear();
        m_selected[index] = true;
    }
}

void ThumbnailSelection::selectOnly(int index)
{
    clear();
    // An index outside the items leaves nothing selected or focused and keeps the old anchor.
    if (index < 0 || index >= m_selected.size()) {
        m_focused = -1;
        return;
    }
    m_focused = index;
    m_anchor = index;
    m_selected[index] = true;
}
