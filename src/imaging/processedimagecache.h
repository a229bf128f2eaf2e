// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <list>
#include <optional>

/** Identifies a processed picture: the file, its modification time and the display size. */
struct ProcessedImageKey {
    QString filePath;
    QSize size;
    qint64 modifiedMSecs = 0;
    qint64 fileSize = 0;

    /** The key for a file as it is on disk now, so a changed file misses the cache. */
    static ProcessedImageKey forFile(const QString &filePath, const QSize &size);

    bool operator==(const ProcessedImageKey &other) const = default;
};

size_t qHash(const ProcessedImageKey &key, size_t seed = 0);

/**
 * Keeps pictures already decoded and processed for a display size, so a
 * repaint at the same size skips decoding and resampling. Least recently used
 * pictures are dropped when the total exceeds the byte budget. Safe to use
 * from several threads; QImage copies share their pixels, so lookups are cheap.
 */
class ProcessedImageCache
{
public:
    explicit ProcessedImageCache(qint64 byteBudget);

    /** The cached picture, which becomes the most recently used one. */
    std::optional<QImage> find(const ProcessedImageKey &key);
    /** Stores a picture; one larger than the whole budget is not kept. */
    void insert(const ProcessedImageKey &key, const QImage &image);
    void remove(const ProcessedImageKey &key);
    void clear();

    void setByteBudget(qint64 byteBudget);
    qint64 byteBudget() const;
    qint64 usedBytes() const;
    int count() const;

private:
    struct Entry {
        ProcessedImageKey key;
        QImage image;
        qint64 bytes = 0;
    };
    using EntryList = std::list<Entry>;

    void evictToBudget();
    void eraseEntry(EntryList::iterator it);

    mutable QMutex m_mutex;
    EntryList m_entries; // front = most recently used
    QHash<ProcessedImageKey, EntryList::iterator> m_index;
    qint64 m_budget = 0;
    qint64 m_used = 0;
};
