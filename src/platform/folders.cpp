// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "storage/filereference.h"

namespace {

QString withSeparator(const QString &path)
{
    return FileResolver::fixpath(QDir::cleanPath(path), true);
}

// The data folder relative to the bin folder, as the install rules lay them out.
#ifdef MAVO_DATA_FROM_BIN
const QString DataFromBin = QStringLiteral(MAVO_DATA_FROM_BIN);
#else
const QString DataFromBin = QStringLiteral("../share/mavoview");
#endif

} // namespace

AppFolders::AppFolders() : AppFolders(QCoreApplication::applicationDirPath()) {}

AppFolders::AppFolders(const QString &applicationFolder)
    : m_applicationFolder(withSeparator(applicationFolder))
{
    computeWritableFolders();
}

void AppFolders::computeWritableFolders()
{
    // Programs are installed read-only here, so the viewer's own files live in
    // the user's data folder unless the application folder is writable. An
    // installed viewer never writes beside itself, not even when run by root:
    // its folder is the system's bin folder.
    const QFileInfo app(m_applicationFolder);
    if (app.isDir() && app.isWritable() && !isInstalled()) {
        m_writableDataFolder = m_fallbackFolder = m_applicationFolder;
        return;
    }
    m_fallbackFolder = withSeparator(QDir::tempPath());
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Branot/Mavo Album");
    // Created by whoever first writes there, so that read-only runs leave no trace.
    m_writableDataFolder = withSeparator(data);
}

QString AppFolders::installedDataFolder(const QString &applicationFolder)
{
    if (applicationFolder.isEmpty())
        return {};
    return withSeparator(QDir(applicationFolder).filePath(DataFromBin));
}

QString AppFolders::findProgramFile(const QString &applicationFolder, const QString &name)
{
    // Only plain names: a program file never comes from another folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        return {};
    const QString beside = FileResolver::findInFolder(applicationFolder, name);
    if (!beside.isEmpty())
        return beside;
    return FileResolver::findInFolder(installedDataFolder(applicationFolder), name);
}

bool AppFolders::isInstalled() const
{
    return QFileInfo(installedDataFolder(m_applicationFolder)).isDir();
}

QString AppFolders::getFolder(Kind kind, const QString &defAlbumFolder) const
{
    switch (kind) {
    case Kind::Application:
    case Kind::Objects:
    case Kind::PhotoCorners:
    case Kind::Textures:
    case Kind::Borders:
        return m_applicationFolder;
    case Kind::Cache: {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString base = cache.isEmpty() ? m_fallbackFolder : withSeparator(cache);
        return base + QStringLiteral("Branot/Common/Cache/");
    }
    case Kind::WritableData:
        return m_writableDataFolder;
    case Kind::Current:
        return withSeparator(QDir::currentPath());
    case Kind::Example: {
        const QString beside = m_applicationFolder + QStringLiteral("Example/");
        const QString installed = installedDataFolder(m_applicationFolder) + QStringLiteral("Example/");
        return QFileInfo(beside).isDir() || !QFileInfo(installed).isDir() ? beside : installed;
    }
    case Kind::System:
        return QStringLiteral("/");
    case Kind::Temporary:
        return withSeparator(QDir::tempPath());
    case Kind::DefaultAlbums: {
        if (!defAlbumFolder.isEmpty() && QFileInfo(defAlbumFolder).isDir())
            return withSeparator(defAlbumFolder);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty() && QFileInfo(documents).isDir())
            return withSeparator(documents) + QStringLiteral("My Albums/");
        return m_writableDataFolder + QStringLiteral("My Albums/");
    }
    case Kind::Templates:
        return m_applicationFolder + QStringLiteral("Templates/");
    case Kind::Html:
        return m_applicationFolder + QStringLiteral("HTML/");
    case Kind::Viewer:
        return m_applicationFolder + QStringLiteral("Viewer/");
    default:
        return m_applicationFolder;
    }
}
