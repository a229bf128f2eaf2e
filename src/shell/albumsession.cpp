// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/albumsession.h"

#include <QFileInfo>

#include "shell/messageservice.h"

bool AlbumSession::isProjectFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("alp"), Qt::CaseInsensitive) == 0;
}

bool AlbumSession::OpenAlbumFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (isProjectFile(path)) {
        const bool opened = openProject(path, false);
        m_lastOpenedAlbum = path;
        return opened;
    }
    m_messages->warning(QStringLiteral("Error opening album file"));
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
    if (m_lastOpenedAlbum.isEmpty())
        m_lastOpenedAlbum = m_document.record().albumFileName;
    return true;
}
