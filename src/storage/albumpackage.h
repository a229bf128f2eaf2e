// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

#include "storage/archivereader.h"
#include "storage/extractedalbum.h"

class MessageService;

/** What a package holds, read without unpacking anything. */
struct PackageListing {
    struct Entry {
        QString storedName;
        /** Path below the unpack folder; empty for a refused entry. */
        QString relativePath;
        ArchiveEntryInfo::Kind kind = ArchiveEntryInfo::Kind::Other;
        qint64 declaredSize = -1;
    };

    QVector<Entry> entries;
    /** Stored names of entries that will not be unpacked: unsafe paths and links. */
    QStringList refusedNames;
    /** Index in entries of the album's project file; -1 when there is none. */
    qsizetype albumEntry = -1;
    /** The first entry that declares more than the size limit, or empty. */
    QString oversizedName;
    /** The archive could not be read to its end. */
    bool damaged = false;
    QString errorString;
};

/**
 * A compiled album: a zip package (".alb") or a self-extracting album (".exe",
 * the same archive behind a program). Unpacking puts the package into a new
 * private folder under the system temporary folder; the returned
 * ExtractedAlbum owns that folder and removes what was unpacked.
 */
class AlbumPackage
{
public:
    enum class Status {
        Unpacked,    ///< album() holds the unpacked album; open its project file
        NoAlbumFile, ///< nothing to open; the reader has been told why
        Failed,      ///< the package could not be unpacked; the reader has been told
    };

    struct Options {
        /** Parent of the unpack folder; empty means QDir::tempPath(). */
        QString tempRoot;
        /** An unpack may always reach this size ... */
        qint64 sizeFloor = qint64(1) << 30;
        /** ... or this many times the package's size, whichever is larger. */
        qint64 sizeRatio = 100;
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
    static PackageListing list(ArchiveReader &reader, qint64 sizeLimit);

    /** True for a path that opens as a package: any extension but ".alp". */
    static bool isPackagePath(const QString &path);

    /** The size an unpack of a package of @p packageSize bytes may reach. */
    static qint64 sizeLimit(qint64 packageSize, const Options &options);

private:
    static UnpackResult unpackPackage(const QString &packagePath, MessageService &messages,
                                      const Options &options, bool requireAlbum);
};
