// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dumpcommand.h"

#include <QJsonDocument>
#include <QTextStream>

#include "page/bindingstrip.h"
#include "page/pagegeometry.h"
#include "shell/albumjson.h"
#include "shell/albumsession.h"
#include "shell/messageservice.h"

int DumpCommand::run(const QString &albumPath, const QSize &pageSize)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    if (!session.OpenAlbumFile(albumPath) || !session.isAlbumOpen()) {
        session.CloseAlbum();
        return 1;
    }
    const AlbumRecord &record = session.document().record();
    // Positions are read for the page surface the window would show: its
    // left border is the binding strip as the window loads it.
    BindingStrip strip;
    strip.load(BindingSettings{record.leftBorder, record.borderWidth, record.noEdgeGraphics},
               session.document().resolver(), LoadImageFile, pageSize.height());
    const PageMetrics metrics{pageSize.width(), pageSize.height(), strip.width()};
    QJsonObject root{
        {QStringLiteral("album"), AlbumJson::album(session.document())},
        {QStringLiteral("pages"), AlbumJson::pages(session.document(), metrics)},
    };
    m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    m_out.flush();
    session.CloseAlbum();
    return 0;
}
