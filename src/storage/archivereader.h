// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct archive;
struct archive_entry;

/** One entry of a zip archive as the archive declares it. */
struct ArchiveEntryInfo {
    enum class Kind { File, Folder, Link, Other };

    /** The stored name, decoded (UTF-8 when valid, else the DOS code page 437). */
    QString name;
    Kind kind = Kind::Other;
    /** Declared unpacked size; -1 when the archive does not say. */
    qint64 declaredSize = -1;
    /** The entry's data is encrypted (it cannot be unpacked without a password). */
    bool encrypted = false;
};

/**
 * Reads the entries of a zip archive with libarchive, one after the other.
 * The archive may follow an executable part (a self-extracting program),
 * with its offsets adjusted or not: the reader works from the central
 * directory at the end of the file.
 *
 * Names are decoded the same way whatever the process locale is.
 */
class ArchiveReader
{
public:
    enum class OpenError { None, NotAnArchive, Unreadable };

    ArchiveReader();
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    /** Opens a file; false with openError() and errorString() on failure. */
    bool openFile(const QString &path);
    /** Opens archive bytes held in memory; @p bytes must outlive the reader. */
    bool openMemory(const QByteArray &bytes);

    /**
     * Moves to the next entry. False at the end of the archive or on an error;
     * hasFailed() tells them apart.
     */
    bool nextEntry(ArchiveEntryInfo &info);
    /**
     * Reads data of the current entry: bytes read, 0 at its end, -1 on an
     * error. After an error hasFailed() tells whether the whole archive is
     * unusable or only this entry's data is bad (the next entry can be read).
     */
    qint64 readData(char *buffer, qint64 maxSize);
    /**
     * Hands out the next piece of the current entry's data without copying
     * it: @p data and @p size stay valid until the next call, @p offset is
     * where the piece belongs in the entry. 1 for a piece, 0 at the entry's
     * end, -1 on an error (as for readData()).
     */
    int readBlock(const char **data, qint64 *size, qint64 *offset);

    OpenError openError() const { return m_openError; }
    bool hasFailed() const { return m_failed; }
    QString errorString() const { return m_error; }

    /** Decodes a stored entry name: UTF-8 when the bytes are valid UTF-8, else code page 437. */
    static QString decodeName(const QByteArray &raw);

private:
    class LocaleScope;
    bool finishOpen(int result);
    void fail(const QString &fallback);
    void dataFailed(int result);
    static ArchiveEntryInfo::Kind kindOf(archive_entry *entry);

    archive *m_archive = nullptr;
    void *m_locale = nullptr;
    OpenError m_openError = OpenError::None;
    bool m_failed = false;
    QString m_error;
};
