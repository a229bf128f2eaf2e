// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/cellcache.h"

namespace {
const QString NilKey = QStringLiteral("nil");
}

// A slot count below one is raised to one, so the ring always has a slot for store to fill.
CellCache::CellCache(int slotCount)
    : m_slots(qMax(1, slotCount))
{
    for (Slot &slot : m_slots)
        slot.key = NilKey;
}

QString CellCache::key(const QString &fileName, bool selected, int columnWidth, int rowHeight, int itemIndex)
{
    // Example: ("a.jpg", true, 120, 90, 0) gives "A.JPG-S-120-90-0"; any other item index, such as
    // -1 or 5, gives "A.JPG-S-120-90". Upper-casing makes lookups ignore the letter case of file
    // names.
    QString text = fileName.toUpper() + QLatin1Char('-') + (selected ? QLatin1Char('S') : QLatin1Char('U'))
        + QLatin1Char('-') + QString::number(columnWidth) + QLatin1Char('-') + QString::number(rowHeight);
    if (itemIndex == 0 || itemIndex == 1)
        text += QLatin1Char('-') + QString::number(itemIndex);
    return text;
}

int CellCache::slotOf(const QString &key) const
{
    if (key == NilKey)
        return -1;
    // A linear scan over every slot; the first slot holding the key wins.
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots.at(i).key == key)
            return i;
    }
    return -1;
}

void CellCache::drop(int slot)
{
    m_slots[slot].key = NilKey;
    m_slots[slot].picture = QImage();
}

QImage CellCache::find(const QString &key, const QSize &cellSize)
{
    const int slot = slotOf(key);
    if (slot < 0)
        return QImage();
    // A cell cached for another cell size cannot be reused, so its slot is freed at once rather
    // than left to be overwritten in turn.
    if (m_slots.at(slot).picture.size() != cellSize) {
        drop(slot);
        return QImage();
    }
    return m_slots.at(slot).picture;
}

void CellCache::store(const QString &key, const QImage &cell)
{
    // A key already present is not refreshed and keeps its old picture and slot; callers must drop
    // it first, for example with invalidateFile, to replace it.
    if (key == NilKey || slotOf(key) >= 0)
        return;
    // The write position wraps, so slots are overwritten in insertion order, oldest first, whether
    // or not they are in use.
    if (m_next >= m_slots.size())
        m_next = 0;
    Slot &slot = m_slots[m_next];
    // A deep copy: the composing bitmap is reused for the next cell.
    slot.picture = cell.copy();
    // A null copy leaves the slot free, but the slot's previous picture is still lost and m_next
    // still advances.
    slot.key = slot.picture.isNull() ? NilKey : key;
    ++m_next;
}

void CellCache::invalidateFile(const QString &fileName, int columnWidth, int rowHeight)
{
    for (const bool selected : {true, false}) {
        // Index -1 builds the key without the index suffix, which covers every item index other
        // than 0 and 1.
        for (const int index : {-1, 0, 1}) {
            const int slot = slotOf(key(fileName, selected, columnWidth, rowHeight, index));
            if (slot >= 0)
                drop(slot);
        }
    }
}

void CellCache::clear()
{
    for (int i = 0; i < m_slots.size(); ++i)
        drop(i);
}

int CellCache::usedCount() const
{
    int used = 0;
    for (const Slot &slot : m_slots)
        used += slot.key != NilKey ? 1 : 0;
    return used;
}
