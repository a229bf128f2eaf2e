// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/diskthumbnailcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>


namespace {
// The index is written after this many additions, so that a crash loses little.
constexpr int AdditionsPerIndexWrite = 31;
// An index larger than this is damaged; it is ignored and rebuilt.
constexpr qint64 MaxIndexBytes = 16 * 1024 * 1024;
}

DiskThumbnailCache::~DiskThumbnailCache()
{
    // The index is flushed on destruction so that the additions since the last write are kept.
    writeIndex();
}

void DiskThumbnailCache::setDirectory(const QString &folder)
{
    QString normalised = folder.trimmed();
    // A trailing slash is added so that file names can be appended directly to m_directory.
    if (!normalised.isEmpty() && !normalised.endsWith(QLatin1Char('/')))
        normalised += QLatin1Char('/');
    if (normalised.compare(m_directory, Qt::CaseInsensitive) == 0)
        return;
    // The old folder's index is written before its list is cleared; otherwise up to 30 unsaved
    // additions of that folder would be lost.
    writeIndex();
    m_index.clear();
    m_additions = 0;
    // If the folder cannot be created, m_directory becomes empty and isEnabled turns false.
    if (!normalised.isEmpty() && !QDir().mkpath(normalised))
        normalised.clear();
    m_directory = normalised;
    loadIndex();
}

void DiskThumbnailCache::loadIndex()
{
    if (m_directory.isEmpty())
        return;
    QFile file(m_directory + indexFileName());
    // A missing, oversized or unreadable index leaves the list empty; it fills again as pictures
    // are added.
    if (!file.exists() || file.size() > MaxIndexBytes || !file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        // writeIndex ends lines with "\r\n", so the '\r' left by splitting on '\n' is removed
        // here.
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            m_index.append(QString::fromUtf8(line));
    }
}

int DiskThumbnailCache::indexOf(const QString &sourceFile) const
{
    for (int i = 0; i < m_index.size(); ++i) {
        if (m_index.at(i).compare(sourceFile, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString DiskThumbnailCache::pictureFile(const QString &sourceFile) const
{
    const QFileInfo info(sourceFile);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    return m_directory + cacheFileName(sourceFile, m_boxDifference, modified, m_jpeg, m_noExt);
}

QImage DiskThumbnailCache::find(const QString &sourceFile)
{
    if (!isEnabled() || sourceFile.isEmpty())
        return QImage();
    const int entry = indexOf(sourceFile);
    if (entry < 0)
        return QImage();
    // JPEG whatever the suffix says when the cache writes JPEG.
    QImageReader reader(pictureFile(sourceFile), m_jpeg ? QByteArray("jpeg") : QByteArray("bmp"));
    const QImage picture = reader.read();
    if (picture.isNull())
        return QImage();
    // Moving the hit to the end keeps the list ordered from least to most recently used, so
    // eviction at index 0 removes the stalest entry.
    m_index.move(entry, m_index.size() - 1);
    return picture;
}

namespace {

// A cache file lives for one run and is checked when read, so it is written
// without waiting for the disk to confirm it (a safe save syncs, which stalls
// the grid that adds pictures while scrolling); a new name replaces the old
// one only when complete.
bool writeCacheFile(const QImage &picture, const QString &target, const QByteArray &format, int jpegQuality)
{
    const QString partial = target + QStringLiteral(".part");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QImageWriter writer(&file, format);
    // A quality of 0 leaves the writer's default; this is what add passes for BMP.
    if (jpegQuality > 0)
        writer.setQuality(qMin(jpegQuality, 100));
    // JPEG holds no alpha channel, so such pictures are converted to RGB32 first.
    const QImage image = format == "jpeg" && picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32)
                                                                       : picture;
    const bool written = writer.write(image) && file.size() > 0;
    file.close();
    // QFile::rename does not overwrite, so an existing target is removed first; on any failure the
    // partial file is deleted.
    if (!written || (QFile::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

bool DiskThumbnailCache::add(const QString &sourceFile, const QImage &picture, bool afterBackgroundLoad)
{
    if (!isEnabled() || sourceFile.isEmpty() || picture.isNull())
        return false;
    // The file is written before the index changes, so the index never lists a picture that was
    // not saved.
    if (!writeCacheFile(picture, pictureFile(sourceFile), m_jpeg ? QByteArray("jpeg") : QByteArray("bmp"),
                        m_jpeg ? m_quality : 0))
        return false;
    const int existing = indexOf(sourceFile);
    if (existing < 0) {
        m_index.append(sourceFile);
    } else if (afterBackgroundLoad) {
        m_index.removeAt(existing);
        m_index.append(sourceFile);
    }
    // At most one entry is evicted per addition, so after the limit is lowered the list shrinks by
    // one entry per add.
    if (m_maxCount != Unlimited && m_index.size() > m_maxCount)
        removeEntry(0);
    if (++m_additions >= AdditionsPerIndexWrite)
        writeIndex();
    return true;
}

void DiskThumbnailCache::removeEntry(int entry)
{
    QFile::remove(pictureFile(m_index.at(entry)));
    m_index.removeAt(entry);
}

void DiskThumbnailCache::invalidate(const QString &sourceFile)
{
    if (m_directory.isEmpty())
        return;
    if (sourceFile.isEmpty()) {
        // Removing everything and then writing the now empty index deletes the index file as well.
        while (!m_index.isEmpty())
            removeEntry(0);
        writeIndex();
        return;
    }
    const int entry = indexOf(sourceFile);
    if (entry >= 0)
        removeEntry(entry);
}

void DiskThumbnailCache::writeIndex()
{
    // The counter resets even without a folder, so add does not try to write on every call after
    // the 31st.
    m_additions = 0;
    if (m_directory.isEmpty())
        return;
    const QString path = m_directory + indexFileName();
    if (m_index.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // QSaveFile replaces the index only on commit, so a failed write leaves the previous index
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QString &name : std::as_const(m_index))
        file.write(name.toUtf8() + "\r\n");
    file.commit();
}

quint32 DiskThumbnailCache::nameHash(const QString &name)
{
    if (name.isEmpty())
        return 0;
    // Example: "ab" gives 97 * 31 + 98 = 3105. The mask keeps the low 27 bits, so the result never
    // exceeds 0x7FFFFFF.
    quint32 h = name.at(0).unicode();
    for (qsizetype i = 1; i < name.size(); ++i)
        h = h * 31u + name.at(i).unicode();
    return h & 0x7FFFFFFu;
}

quint32 DiskThumbnailCache::nameCheck(const QString &name)
{
    QByteArray bytes = name.toUtf8();
    // Padded at the front so that the words line up with the end of the name.
    if (const qsizetype rest = bytes.size() % 4)
        bytes.prepend(QByteArray(4 - rest, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        // Each 4-byte group is read little-endian and summed, with wrap-around. Example: "ab" is
        // padded to 00 00 61 62, giving 0x62610000, and then 0x6261 ^ 0x0000 = 25185.
        sum += quint32(quint8(bytes.at(i))) | quint32(quint8(bytes.at(i + 1))) << 8
            | quint32(quint8(bytes.at(i + 2))) << 16 | quint32(quint8(bytes.at(i + 3))) << 24;
    }
    return (sum >> 16) ^ (sum & 0xFFFFu);
}

QString DiskThumbnailCache::dateCode(const QDateTime &modified)
{
    if (!modified.isValid())
        return QString();
    // Days since 30 December 1899 in local time, the time of day as the fraction.
    const QDateTime local = modified.toLocalTime();
    // Example: a days value of 45000.5 formats as "45000.50000". The first two characters are
    // removed, then the dot, leaving "00050000".
    const double days = QDate(1899, 12, 30).daysTo(local.date()) + local.time().msecsSinceStartOfDay() / 86400000.0;
    if (days == 0)
        return QString();
    QString text = QString::number(days, 'f', 5);
    text.remove(0, 2);
    text.remove(QLatin1Char('.'));
    return text;
}

QString DiskThumbnailCache::cacheFileName(const QString &sourceFile, int boxDifference, const QDateTime &modified,
                                          bool jpeg, bool noExtension)
{
    QString suffix;
    if (noExtension)
        suffix = jpeg ? QStringLiteral("e") : QStringLiteral("b");
    else
        suffix = jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
    // Example: "ab" with box difference 10, an invalid time, JPEG and no extension gives
    // "~x103105F25185e".
    return QStringLiteral("~x") + QString::number(qAbs(boxDifference)) + QString::number(nameHash(sourceFile))
        + dateCode(modified) + QLatin1Char('F') + QString::number(nameCheck(sourceFile)) + suffix;
}

void DiskThumbnailCache::clearFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    // The "~x*" pattern also matches ".part" files left behind by an interrupted write.
    const QStringList names = dir.entryList({QStringLiteral("~x*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        dir.remove(name);
    dir.remove(indexFileName());
}
