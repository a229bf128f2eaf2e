// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/musicplaylist.h"

#include <QFileInfo>

// The generator is seeded from the global one, so each playlist draws its own order until
// setRandomSeed fixes it.
MusicPlaylist::MusicPlaylist() : m_generator(QRandomGenerator::global()->generate()) {}

void MusicPlaylist::setEntries(const QStringList &entries)
{
    m_entries = entries;
    m_current = -1;
}

int MusicPlaylist::drawRandomIndex(int count, QRandomGenerator &generator)
{
    if (count <= 1)
        return 0;
    // bounded(count - 1) yields 0 to count - 2.
    return int(generator.bounded(count - 1));
}

int MusicPlaylist::nextIndex()
{
    const int index = m_random ? drawRandomIndex(count(), m_generator) : m_current + 1;
    // In list order the index wraps to 0 past the end; with m_current at -1 the first track is
    // entry 0.
    return index >= count() ? 0 : index;
}

QString MusicPlaylist::nextTrack(const std::function<QString(const QString &)> &resolve)
{
    // Every round either finds a file or deletes an entry, so this ends.
    while (!m_entries.isEmpty()) {
        m_current = nextIndex();
        const QString file = resolve ? resolve(m_entries.at(m_current)) : m_entries.at(m_current);
        if (!file.isEmpty() && QFileInfo(file).isFile())
            return file;
        // After the removal, m_current names the following entry, but the next round's step adds
        // one again.
        m_entries.removeAt(m_current);
    }
    m_current = -1;
    return {};
}

void MusicPlaylist::dropCurrent()
{
    if (m_current < 0 || m_current >= count())
        return;
    m_entries.removeAt(m_current);
    // Stepping back makes nextIndex's +1 land on the entry that moved into this place. Dropping
    // entry 0 leaves -1, so entry 0 comes next.
    --m_current;
}
