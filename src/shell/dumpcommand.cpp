// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dumpcommand.h"

#include <QJsonDocument>
#include <QTextStream>

#include "shell/albumjson.h"
#include "shell/albumsession.h"
#include "shell/messageservice.h"

int DumpCommand::run(const QString &albumPath, const QSize &pageSize)
{
    Q_UNUSED(pageSize);
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    if (!session.OpenAlbumFile(albumPath)) {
        session.CloseAlbum();
        return 1;
    }
    QJsonObject root{
        {QStringLiteral("album"), AlbumJson::album(session.document())},
        {QStringLiteral("pages"), AlbumJson::pages(session.document())},
    };
    m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    m_out.flush();
    session.CloseAlbum();
    return 0;
}
