// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/albumsession.h"

#include <QFileInfo>

#include "base/messageservice.h"
#include "platform/terminationwatch.h"
#include "storage/albumpackage.h"
#include "storage/dellist.h"

bool AlbumSession::isProjectFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) == 0;
}

bool AlbumSession::openAlbumFile(const QString &givenPath, const std::function<void()> &closeCurrent)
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
    AlbumPackage::Options options;
    // A request to end the program stops a long unpack at once.
    options.cancelled = &TerminationWatch::isRequested;
    AlbumPackage::UnpackResult unpacked = AlbumPackage::unpack(path, *m_messages, options);
    if (unpacked.status == AlbumPackage::Status::NoAlbumFile)
        return true;
    if (unpacked.status != AlbumPackage::Status::Unpacked)
        return false;
    if (closeCurrent)
        closeCurrent();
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

QString AlbumSession::extractedFolder() const
{
    return m_extracted ? m_extracted->folder() : QString();
}

QStringList AlbumSession::extractedFiles() const
{
    return m_extracted ? m_extracted->files() : QStringList();
}

void AlbumSession::disposeUnpackedFiles()
{
    // A "del.lst" is honoured only inside this run's private unpack folder,
    // which goes whole right after; a folder the reader opened keeps every
    // file, whatever list it holds.
    const QString folder = m_document.record().projectFolder;
    if (m_extracted && DelList::appliesOnClose({m_extracted->folder(), folder})) {
        DelList::deleteListedFiles(folder);
        DelList::removeFrom(folder);
    }
    if (m_extracted) {
        m_extracted->dispose();
        m_extracted.reset();
    }
}

bool AlbumSession::openProject(const QString &path, bool compiled)
{
    m_fonts.clearFontsLoaded();
    const auto result = m_document.openAlbum(path, compiled, m_defaults, *m_messages);
    if (m_installFonts && (result == AlbumDocument::OpenResult::Opened
                           || result == AlbumDocument::OpenResult::IndexFailed))
        m_fonts.load(m_document.record().projectFolder);
    return result == AlbumDocument::OpenResult::Opened;
}

bool AlbumSession::closeAlbum()
{
    if (!m_document.isOpen())
        return true;
    m_defaults.storedPageTurn = m_document.closeAlbum();
    m_fonts.clearFontsLoaded();
    disposeUnpackedFiles();
    // No album here is ever a self-extracted one (that needs the viewer a
    // self-extracting program unpacks and starts), so the last album stays
    // the package when one was open.
    if (m_lastOpenedAlbum.isEmpty())
        m_lastOpenedAlbum = m_document.record().albumFileName;
    return true;
}
