// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

#include "storage/archivereader.h"
#include "storage/extractedalbum.h"

class MessageService;

/** Why an entry of a package is left out of the unpack. */
enum class SkipReason {
    None = 0,
    UnsafeName = 1,   ///< its name leads outside the unpack folder
    Special = 2,      ///< a link or another special file
    NameTooLong = 3,  ///< a part of its name, or the whole, is longer than a file system takes
    TooDeep = 4,      ///< more nested folders than any album needs
    Encrypted = 5,    ///< its data cannot be read without a password
    NameClash = 6,    ///< a file and a folder of the package share its name
    ReservedName = 7, ///< the name of the unpack folder's lock file
    DamagedData = 8,  ///< its data cannot be unpacked (found while unpacking)
    NotWritable = 9,  ///< its file could not be made (found while unpacking)
};

/** Why an entry was left out, in words for the reader ("its name leads outside the album's folder"). */
QString skipReasonText(SkipReason reason);

/** What a package holds, read without unpacking anything. */
struct PackageListing {
    struct Entry {
        QString storedName;
        /** Path below the unpack folder; empty for an entry that is not unpacked. */
        QString relativePath;
        ArchiveEntryInfo::Kind kind = ArchiveEntryInfo::Kind::Other;
        qint64 declaredSize = -1;
        SkipReason skip = SkipReason::None;
    };
    struct Skipped {
        QString storedName;
        SkipReason reason = SkipReason::None;
    };

    QVector<Entry> entries;
    /** Entries that will not be unpacked, in archive order. */
    QVector<Skipped> skipped;
    /** Index in entries of the album's project file; -1 when there is none. */
    qsizetype albumEntry = -1;
    /**
     * Path below the unpack folder of the project file to open: the last
     * album file that is unpacked, else the last one that was left out
     * (opening it then reports a missing album file); empty when the
     * package names no album file.
     */
    QString albumPath;
    /** The first entry that declares more than the size limit, or empty. */
    QString oversizedName;
    /** What the entries to be unpacked declare together (capped just above the size limit). */
    qint64 declaredTotal = 0;
    /** The package holds more entries than allowed; the listing stopped there. */
    bool tooManyEntries = false;
    /** The archive could not be read to its end. */
    bool damaged = false;
    QString errorString;
};

/**
 * A compiled album: a zip package (".alb") or a self-extracting album (".exe",
 * the same archive behind a program). Unpacking puts the package into a new
 * private folder under the system temporary folder; the returned
 * ExtractedAlbum owns that folder and removes what was unpacked.
 *
 * Entries that cannot be unpacked safely are left out, named in one message,
 * and the album opens with the rest; only a package that cannot be read, or
 * would unpack to too much, is refused as a whole.
 */
class AlbumPackage
{
public:
    enum class Status {
        Unpacked,    ///< album() holds the unpacked album; open its project file
        NoAlbumFile, ///< nothing to open; the reader has been told why
        Failed,      ///< the package could not be unpacked; the reader has been told
        Cancelled,   ///< stopped on request (the program is ending); nothing is left, nothing said
    };

    struct Options {
        /** Parent of the unpack folder; empty means QDir::tempPath(). */
        QString tempRoot;
        /** An unpack may always reach this size ... */
        qint64 sizeFloor = qint64(1) << 30;
        /** ... or this many times the package's size, whichever is larger. */
        qint64 sizeRatio = 100;
        /** A package with more entries is not opened. */
        qsizetype maxEntries = 100000;
        /** Entries below more nested folders than this are left out. */
        int maxFolderDepth = 64;
        /** Free bytes of the temporary folder's file system; -1 asks the file system. */
        qint64 availableBytes = -1;
        /** Bytes an unpack leaves free there; -1 for a share of the file system's size. */
        qint64 freeSpaceReserve = -1;
        /** Polled while unpacking; true stops the unpack (Status::Cancelled). */
        std::function<bool()> cancelled;
    };

    struct UnpackResult {
        Status status = Status::Failed;
        std::unique_ptr<ExtractedAlbum> album;
        /** Technical detail of a failure, for logs. */
        QString errorString;
    };

    /**
     * Lists @p packagePath, unpacks it and hands back the unpacked album whose
     * projectFile() is to be opened as a compiled album. Every failure is
     * reported through @p messages; nothing is written outside the unpack
     * folder and a failed unpack leaves nothing behind.
     */
    static UnpackResult unpack(const QString &packagePath, MessageService &messages,
                               const Options &options);
    static UnpackResult unpack(const QString &packagePath, MessageService &messages)
    {
        return unpack(packagePath, messages, Options());
    }

    /**
     * Unpacks every safe entry of a package, whether or not it holds an album
     * file (projectFile() is then empty); for inspecting packages. Messages
     * and limits are those of unpack().
     */
    static UnpackResult unpackAll(const QString &packagePath, MessageService &messages,
                                  const Options &options);

    /**
     * Reads the entries of an opened archive and sorts out which will be
     * unpacked. @p sizeLimit is the most any entry, or all together, may declare.
     */
    static PackageListing list(ArchiveReader &reader, qint64 sizeLimit, const Options &options);
    static PackageListing list(ArchiveReader &reader, qint64 sizeLimit)
    {
        return list(reader, sizeLimit, Options());
    }

    /** True for a path that opens as a package: any extension but ".alp". */
    static bool isPackagePath(const QString &path);

    /** The size an unpack of a package of @p packageSize bytes may reach. */
    static qint64 sizeLimit(qint64 packageSize, const Options &options);

    /** The free space an unpack must leave on a file system of @p totalBytes. */
    static qint64 freeSpaceReserve(qint64 totalBytes, const Options &options);

private:
    static UnpackResult unpackPackage(const QString &packagePath, MessageService &messages,
                                      const Options &options, bool requireAlbum);
};
