// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

/**
 * The album's music playlist in memory and the choice of the next track:
 * the following entry in list order, or a random one. Entries whose file is
 * missing, and entries that could not be played, leave the list until the
 * album is opened again.
 */
class MusicPlaylist
{
public:
    MusicPlaylist();

    /** A new list; no track has played yet. */
    void setEntries(const QStringList &entries);
    const QStringList &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    /** The entry that played last; -1 before the first. */
    int currentIndex() const { return m_current; }
    QString currentEntry() const { return m_current >= 0 && m_current < count() ? m_entries.at(m_current) : QString(); }

    void setRandom(bool random) { m_random = random; }
    bool isRandom() const { return m_random; }
    /** Makes the random order repeatable (tests). */
    void setRandomSeed(quint32 seed) { m_generator.seed(seed); }

    /**
     * The index a random draw picks among @p count entries: uniformly from 0
     * to count - 2, so the last entry of a longer list is never drawn; 0 for a
     * list of one.
     */
    static int drawRandomIndex(int count, QRandomGenerator &generator);

    /**
     * Steps to the next track whose file exists and returns that file as
     * @p resolve gives it; empty when the list has become empty. An entry
     * whose file is missing is deleted and the choice made again; in list
     * order the step then adds one again, so the entry that moved into the
     * deleted one's place is passed over in this round (DoPlayBGMusic).
     */
    QString nextTrack(const std::function<QString(const QString &)> &resolve);

    /**
     * The current entry could not be played: it leaves the list, and in list
     * order the entry that moves into its place comes next.
     */
    void dropCurrent();

private:
    int nextIndex();

    QStringList m_entries;
    int m_current = -1;
    bool m_random = false;
    QRandomGenerator m_generator;
};
