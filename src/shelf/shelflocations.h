// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include "shelf/volumeinfo.h"

/**
 * Where the shelf's files are and what the file systems they lie on allow:
 * the shelf file in use, the CD shelf at the root of the program's file
 * system, the pending-additions list, read-only shelves, the "%" paths that
 * stand for the program's file system, and whether the shelf command is
 * offered at all.
 */
class ShelfLocations
{
public:
    using VolumeProbe = std::function<VolumeInfo(const QString &path)>;

    /**
     * @p applicationFolder holds the program (its file system is what "%"
     * stands for and where the CD shelf lies); @p dataFolder holds the
     * default shelf and the pending-additions list.
     */
    ShelfLocations(const QString &applicationFolder, const QString &dataFolder);

    /** Replaces the file-system checks (tests). */
    void setVolumeProbe(VolumeProbe probe)
    {
        m_probe = std::move(probe);
        m_programRoot.clear();
    }

    QString applicationFolder() const { return m_applicationFolder; }
    QString dataFolder() const { return m_dataFolder; }
    VolumeInfo volumeOf(const QString &path) const;

    static QString cdShelfName() { return QStringLiteral("cdshelf.shelf"); }
    static QString defaultShelfName() { return QStringLiteral("Default.shelf"); }
    static QString oldShelfName() { return QStringLiteral("shelf.ini"); }
    static QString pendingAdditionsName() { return QStringLiteral("pendshlf.xdl"); }

    /** "cdshelf.shelf" at the root of the file system that holds the program (GetCDShelfFilePath). */
    QString cdShelfFilePath() const;
    bool cdShelfExists() const;
    /**
     * The shelf file to use (CurrentShelfFile): the remembered shelf, else the
     * CD shelf, else "Default.shelf", else "shelf.ini" in the data folder, else
     * the "Default.shelf" path. With @p mustExist false a remembered shelf is
     * used whether or not it exists.
     */
    QString currentShelfFile(const QString &rememberedShelf, bool mustExist) const;
    /** The folder holding @p shelfFile cannot be written: the shelf is shown but never changed. */
    bool isReadOnlyLocation(const QString &shelfFile) const;
    /**
     * The shelf command is offered: the shelf file in use exists and is not a
     * disabled shelf, or there is none and the data folder can be written.
     */
    bool isShelfAvailable(const QString &rememberedShelf) const;
    /** The program runs from a CD or a removable medium. */
    bool programOnRemovableMedia() const;

    QString pendingAdditionsFile() const { return m_dataFolder + pendingAdditionsName(); }
    /** The example album offered on an empty shelf, or empty when it is not installed. */
    QString exampleAlbum() const;

    /** The mount point of the program's file system, with a trailing separator. */
    QString programRoot() const;
    /**
     * A stored path made usable (wildcardtonormalpath): a leading "%" (with a
     * ":" after it) stands for the program's file system; backslashes of a
     * path written on Windows are read as separators there.
     */
    QString resolvedPath(const QString &stored) const;
    /** A path on the program's file system with that part written as "%" (normaltowildcardpath). */
    QString wildcardPath(const QString &path) const;

private:
    QString m_applicationFolder;
    QString m_dataFolder;
    VolumeProbe m_probe;
    /** Looked up once: every "%" path needs it. */
    mutable QString m_programRoot;
};
