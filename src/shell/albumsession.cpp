// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/albumsession.h"

#include <QFileInfo>

#include "shell/messageservice.h"
#include "storage/albumpackage.h"
#include "storage/dellist.h"

bool AlbumSession::isProjectFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) == 0;
}

bool AlbumSession::OpenAlbumFile(const QString &givenPath, const std::function<void()> &closeCurrent)
{
    if (givenPath.isEmpty())
        return false;
    // Stored for the next start and the recent list, which must not depend
    // on the folder the viewer was started from.
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    if (isProjectFile(path)) {
        if (!AlbumDocument::checkAlbumFile(path, *m_messages))
            return false;
        if (closeCurrent)
            closeCurrent();
        const bool opened = openProject(path, false);
        m_lastOpenedAlbum = path;
        return opened;
    }
    if (!QFileInfo(path).isFile()) {
        m_messages->warning(QStringLiteral("The specified Mavo Album album file could not be located!"));
        return false;
    }
    AlbumPackage::UnpackResult unpacked = AlbumPackage::unpack(path, *m_messages);
    if (unpacked.status == AlbumPackage::Status::NoAlbumFile)
        return true;
    if (unpacked.status != AlbumPackage::Status::Unpacked)
        return false;
    if (closeCurrent)
        closeCurrent();
    m_packageUnpackedThisRun = true;
    if (m_extracted)
        m_extracted->dispose();
    m_extracted = std::move(unpacked.album);
    m_lastOpenedAlbum = path;
    return openProject(m_extracted->projectFile(), true);
}

void AlbumSession::setExecutableNames(const QString &runningExecutable, const QString &applicationExeName)
{
    m_runningExecutable = runningExecutable;
    m_applicationExeName = applicationExeName;
}

QString AlbumSession::ExtractedFolder() const
{
    return m_extracted ? m_extracted->folder() : QString();
}

QStringList AlbumSession::ExtractedFiles() const
{
    return m_extracted ? m_extracted->files() : QStringList();
}

bool AlbumSession::disposeUnpackedFiles()
{
    const QString folder = m_document.record().projectFolder;
    const DelList::CloseContext context{m_packageUnpackedThisRun, m_runningExecutable, m_applicationExeName,
                                        m_lastOpenedAlbum, folder};
    if (DelList::appliesOnClose(context)) {
        // A self-extracted album: its files go, the viewer itself stays.
        DelList::deleteListedFiles(folder);
        return true;
    }
    if (m_extracted) {
        m_extracted->dispose();
        m_extracted.reset();
    }
    return false;
}

bool AlbumSession::openProject(const QString &path, bool compiled)
{
    m_fonts.ClearFontsLoaded();
    const auto result = m_document.OpenAlbum(path, compiled, m_defaults, *m_messages);
    if (m_installFonts && (result == AlbumDocument::OpenResult::Opened
                           || result == AlbumDocument::OpenResult::IndexFailed))
        m_fonts.load(m_document.record().projectFolder);
    return result == AlbumDocument::OpenResult::Opened;
}

bool AlbumSession::CloseAlbum()
{
    if (!m_document.isOpen())
        return true;
    m_defaults.storedPageTurn = m_document.CloseAlbum();
    m_fonts.ClearFontsLoaded();
    const bool selfExtracted = disposeUnpackedFiles();
    if (selfExtracted || m_lastOpenedAlbum.isEmpty())
        m_lastOpenedAlbum = m_document.record().albumFileName;
    return true;
}
