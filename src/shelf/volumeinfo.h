// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/**
 * The file system a path lies on, as far as the shelf cares: its mount point
 * (what a leading "%" in a shelf path stands for), whether it is a CD or a
 * removable medium, and the identity a CD album is recognised by.
 */
struct VolumeInfo
{
    bool valid = false;
    /** The mount point, with a trailing separator. */
    QString rootPath;
    bool readOnly = false;
    /** Mounted under the usual folders for removable media. */
    bool removable = false;
    /** The file system label ("volume name"). */
    QString label;
    /** The file system UUID ("serial number"); empty when the system gives none. */
    QString uuid;

    /** A CD or a removable medium: read-only or mounted as removable. */
    bool isRemovableOrCd() const { return valid && (readOnly || removable); }

    /** Label, "(# ", UUID, ")"; empty when the volume cannot be read. */
    QString identity() const;

    /**
     * The volume of @p path, or of its nearest existing parent folder when the
     * path does not exist (a CD album whose disc is out).
     */
    static VolumeInfo of(const QString &path);

    /** Whether a mount point lies under the folders desktops mount removable media in. */
    static bool isRemovableMountPoint(const QString &rootPath);
};
