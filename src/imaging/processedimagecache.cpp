// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/processedimagecache.h"

#include <QFileInfo>
#include <QMutexLocker>

// The absolute path lets different spellings of one file share a key. The modification time and
// size make a rewritten file miss the cache.
ProcessedImageKey ProcessedImageKey::forFile(const QString &filePath, const QSize &size)
{
    const QFileInfo info(filePath);
    ProcessedImageKey key;
    key.filePath = info.absoluteFilePath();
    key.size = size;
    key.modifiedMSecs = info.lastModified().toMSecsSinceEpoch();
    key.fileSize = info.size();
    return key;
}

size_t qHash(const ProcessedImageKey &key, size_t seed)
{
    // Hashes every field that operator== compares.
    return qHashMulti(seed, key.filePath, key.size.width(), key.size.height(), key.modifiedMSecs, key.fileSize);
}

ProcessedImageCache::ProcessedImageCache(qint64 byteBudget) : m_budget(byteBudget) {}

std::optional<QImage> ProcessedImageCache::find(const ProcessedImageKey &key)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd())
        return std::nullopt;
    // splice moves the node to the front without invalidating the iterators stored in m_index.
    m_entries.splice(m_entries.begin(), m_entries, found.value());
    return m_entries.front().image;
}

void ProcessedImageCache::insert(const ProcessedImageKey &key, const QImage &image)
{
    // The size is taken before locking, so less work happens under the mutex.
    const qint64 bytes = image.sizeInBytes();
    QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    // Any old entry is removed first, so its bytes leave m_used. A null or oversized image
    // therefore still drops the old entry.
    if (found != m_index.constEnd())
        eraseEntry(found.value());
    if (image.isNull() || bytes > m_budget)
        return;
    // New entries go at the front while eviction works from the back. Because bytes ≤ m_budget,
    // eviction stops before it reaches the new entry.
    m_entries.push_front(Entry{key, image, bytes});
    m_index.insert(key, m_entries.begin());
    m_used += bytes;
    evictToBudget();
}

void ProcessedImageCache::remove(const ProcessedImageKey &key)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd())
        eraseEntry(found.value());
}

void ProcessedImageCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    m_index.clear();
    m_used = 0;
}

void ProcessedImageCache::setByteBudget(qint64 byteBudget)
{
    QMutexLocker lock(&m_mutex);
    m_budget = byteBudget;
    // Lowering the budget evicts at once; a budget of zero removes every non-empty image.
    evictToBudget();
}

qint64 ProcessedImageCache::byteBudget() const
{
    QMutexLocker lock(&m_mutex);
    return m_budget;
}

qint64 ProcessedImageCache::usedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_used;
}

int ProcessedImageCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

// Removes from the back, the least recently used entry. Example: budget 100, an older entry of 60
// plus a new one of 50 gives 110, so the 60 is dropped.
void ProcessedImageCache::evictToBudget()
{
    while (m_used > m_budget && !m_entries.empty())
        eraseEntry(std::prev(m_entries.end()));
}

// The key is used to remove the index entry before erase invalidates it.
void ProcessedImageCache::eraseEntry(EntryList::iterator it)
{
    m_used -= it->bytes;
    m_index.remove(it->key);
    m_entries.erase(it);
}
