// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

/**
 * The thumbnail cache that file managers and image viewers share
 * ($XDG_CACHE_HOME/thumbnails): PNG files named by the MD5 of the source's
 * file URI, in "normal" (128 pixels) and "large" (256 pixels), carrying the
 * source's URI and modification time so that a stale thumbnail is never
 * used. Files that could not be read are remembered under "fail/" with this
 * program's name. Safe to use from several threads at once (no state but
 * the root folder).
 */
class FreedesktopThumbnails
{
public:
    static constexpr int NormalSize = 128;
    static constexpr int LargeSize = 256;

    /** A cache in @p root (empty: $XDG_CACHE_HOME/thumbnails). */
    explicit FreedesktopThumbnails(const QString &root = {});

    static QString defaultRoot();
    QString root() const { return m_root; }

    /** The canonical "file://" URI of an absolute path, bytes outside the URI path characters percent-encoded. */
    static QByteArray fileUri(const QString &absolutePath);
    /** The MD5 of the URI in lower-case hex, with ".png". */
    static QString thumbnailName(const QByteArray &uri);
    /** 128 when the box fits into 128 x 128, else 256. */
    static int sizeFor(const QSize &box);
    /** The subfolder of a size: "normal" or "large". */
    static QString sizeFolder(int size);
    /** The program's folder under "fail/". */
    static QString failFolder();

    /**
     * False for files whose thumbnails must not be shared: pictures inside a
     * package's private unpack folder (they vanish with the album, and their
     * names would tell other programs what was unpacked) and the cache's own files.
     */
    bool mayCache(const QString &file) const;

    QString thumbnailPath(const QString &file, int size) const;
    QString failPath(const QString &file) const;

    /** The thumbnail of a file; null when absent, damaged or stale (URI or modification time differ). */
    QImage read(const QString &file, int size) const;
    /** Writes a thumbnail (shrunk to the size when larger), replacing the file in one step. */
    bool write(const QString &file, int size, const QImage &picture) const;
    /** True when this program could not read the file at its present modification time. */
    bool hasFailed(const QString &file) const;
    void markFailed(const QString &file) const;

private:
    QImage readChecked(const QString &path, const QString &file) const;
    bool writePng(const QString &path, const QString &file, const QImage &picture) const;

    QString m_root;
};
