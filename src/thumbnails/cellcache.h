// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

/**
 * Fully composed cell pictures (picture, frame and caption), so that
 * scrolling and repainting do not compose cells again. A fixed ring of slots
 * is filled in turn; a slot that is not in use has the key "nil".
 */
class CellCache
{
public:
    static constexpr int DefaultSlotCount = 140;

    explicit CellCache(int slotCount = DefaultSlotCount);

    int slotCount() const { return int(m_slots.size()); }

    /**
     * The key of a cell: the file name in upper case, "S" or "U" for selected
     * or not, the column width and row height; items 0 and 1 add their index.
     */
    static QString key(const QString &fileName, bool selected, int columnWidth, int rowHeight, int itemIndex);

    /**
     * The cached picture of @p key when it has exactly @p cellSize; a slot of
     * that key with another size is dropped and a null image returned.
     */
    QImage find(const QString &key, const QSize &cellSize);
    /** Stores a copy in the next slot unless the key is present already. */
    void store(const QString &key, const QImage &cell);
    /** Drops the six keys of a file (both selection states, with index 0 and 1 and without). */
    void invalidateFile(const QString &fileName, int columnWidth, int rowHeight);
    /** Drops every slot. */
    void clear();
    /** The number of slots in use. */
    int usedCount() const;

private:
    struct Slot {
        QString key;
        QImage picture;
    };
    int slotOf(const QString &key) const;
    void drop(int slot);

    QVector<Slot> m_slots;
    int m_next = 0;
};
