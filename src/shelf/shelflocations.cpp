// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/shelflocations.h"

#include <QDir>
#include <QFileInfo>

#include "navigation/linkpaths.h"
#include "shelf/shelffile.h"

namespace {

// Cleans a folder and ends it with "/", so names can be joined by plain concatenation: "/opt/app"
// becomes "/opt/app/", and "/" stays "/".
QString withSeparator(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

ShelfLocations::ShelfLocations(const QString &applicationFolder, const QString &dataFolder)
    : m_applicationFolder(withSeparator(applicationFolder)), m_dataFolder(withSeparator(dataFolder))
{
}

VolumeInfo ShelfLocations::volumeOf(const QString &path) const
{
    return m_probe ? m_probe(path) : VolumeInfo::of(path);
}

QString ShelfLocations::programRoot() const
{
    // An empty cache means not yet looked up; setVolumeProbe empties it again so a new probe is
    // honoured.
    if (m_programRoot.isEmpty()) {
        const VolumeInfo v = volumeOf(m_applicationFolder);
        // Falls back to "/" when the volume is unknown or reports no root, so "%" paths still
        // resolve against something.
        m_programRoot = v.valid && !v.rootPath.isEmpty() ? withSeparator(v.rootPath) : QStringLiteral("/");
    }
    return m_programRoot;
}

QString ShelfLocations::cdShelfFilePath() const
{
    return programRoot() + cdShelfName();
}

bool ShelfLocations::cdShelfExists() const
{
    return QFileInfo(cdShelfFilePath()).isFile();
}

QString ShelfLocations::currentShelfFile(const QString &rememberedShelf, bool mustExist) const
{
    // An empty remembered path always falls through to the files searched below.
    if (!rememberedShelf.isEmpty() && (!mustExist || QFileInfo(rememberedShelf).isFile()))
        return rememberedShelf;
    if (cdShelfExists())
        return cdShelfFilePath();
    const QString standard = m_dataFolder + defaultShelfName();
    if (QFileInfo(standard).isFile())
        return standard;
    const QString old = m_dataFolder + oldShelfName();
    if (QFileInfo(old).isFile())
        return old;
    // With none present, the Default.shelf path is still returned although it is missing, so the
    // result is never empty.
    return standard;
}

bool ShelfLocations::isReadOnlyLocation(const QString &shelfFile) const
{
    const QString folder = QFileInfo(shelfFile).absolutePath();
    // A read-only volume decides at once; otherwise only an existing, unwritable folder counts, so
    // a missing folder is not read-only.
    if (volumeOf(folder).readOnly)
        return true;
    const QFileInfo info(folder);
    return info.isDir() && !info.isWritable();
}

bool ShelfLocations::isShelfAvailable(const QString &rememberedShelf) const
{
    const QString file = currentShelfFile(rememberedShelf, true);
    if (QFileInfo(file).isFile())
        return !ShelfFile::isDisabled(file);
    // No shelf file yet: the command is offered only if Default.shelf could be written in the data
    // folder.
    return !isReadOnlyLocation(m_dataFolder + defaultShelfName());
}

bool ShelfLocations::programOnRemovableMedia() const
{
    return volumeOf(m_applicationFolder).isRemovableOrCd();
}

QString ShelfLocations::exampleAlbum() const
{
    // Installed beside the program; a writable data folder elsewhere may hold its own copy.
    for (const QString &folder : {m_dataFolder, m_applicationFolder}) {
        const QString path = folder + QStringLiteral("Example.alb");
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString ShelfLocations::resolvedPath(const QString &stored) const
{
    if (!stored.startsWith(u'%'))
        return stored;
    QString rest = stored.mid(1);
    if (rest.startsWith(u':'))
        rest.remove(0, 1);
    // Example: "%:\Albums\a.alb" loses the "%" and the ":", then reads "/Albums/a.alb" before it
    // is resolved below the program root.
    rest.replace(u'\\', u'/');
    return LinkPaths::resolveBelow(programRoot(), rest);
}

QString ShelfLocations::wildcardPath(const QString &path) const
{
    if (path.isEmpty() || path.startsWith(u'%'))
        return path;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = programRoot();
    // With root "/media/cd/", "/media/cd/x/a.alb" becomes "%/x/a.alb"; a path elsewhere comes back
    // as given, not made absolute.
    if (absolute.startsWith(root))
        return QStringLiteral("%/") + absolute.mid(root.size());
    return path;
}
