// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/volumeinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Walks up from the cleaned absolute path until some part exists, so a path on a removed disc
// still finds the mount folder above it. The loop stops at the root, where absolutePath no longer
// changes; e.g. /media/cd/a/x gives /media/cd when only that folder is left.
QString existingAncestor(const QString &path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            break;
        current = parent;
    }
    return current;
}

/** The UUID link under /dev/disk/by-uuid that points at @p device. */
QString uuidOfDevice(const QString &device)
{
    // Only device nodes are looked up. Both sides are resolved with canonicalFilePath because the
    // by-uuid entries are links, and a device that cannot be resolved matches nothing.
    if (!device.startsWith(QLatin1String("/dev/")))
        return {};
    const QString target = QFileInfo(device).canonicalFilePath();
    const QDir links(QStringLiteral("/dev/disk/by-uuid"));
    const QFileInfoList entries = links.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &link : entries)
        if (!target.isEmpty() && link.canonicalFilePath() == target)
            return link.fileName();
    return {};
}

} // namespace

QString VolumeInfo::identity() const
{
    if (!valid)
        return {};
    // With label DISC and uuid 12, this gives "DISC(# 12)"; an empty uuid still leaves "(# )"
    // after the label.
    return label + QStringLiteral("(# ") + uuid + u')';
}

bool VolumeInfo::isRemovableMountPoint(const QString &rootPath)
{
    // The appended separator lets a bare /media match the "/media/" prefix.
    const QString root = QDir::cleanPath(rootPath) + u'/';
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
           || root.startsWith(QLatin1String("/mnt/cdrom")) || root.startsWith(QLatin1String("/cdrom/"));
}

VolumeInfo VolumeInfo::of(const QString &path)
{
    VolumeInfo v;
    const QStorageInfo storage(existingAncestor(path));
    // An invalid or unready storage returns the default with valid false, so identity() is empty
    // and isRemovableOrCd() is false.
    if (!storage.isValid() || !storage.isReady())
        return v;
    v.valid = true;
    v.rootPath = storage.rootPath();
    // The trailing separator is added only when missing, so "/" stays "/" and "/media/cd" becomes
    // "/media/cd/".
    if (!v.rootPath.endsWith(u'/'))
        v.rootPath += u'/';
    v.readOnly = storage.isReadOnly();
    v.removable = isRemovableMountPoint(v.rootPath);
    v.label = storage.name();
    // The device name arrives as bytes and is decoded with the local 8-bit encoding.
    v.uuid = uuidOfDevice(QString::fromLocal8Bit(storage.device()));
    return v;
}
