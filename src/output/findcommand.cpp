// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/findcommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "base/messageservice.h"
#include "find/albumtextsearch.h"
#include "find/findhit.h"
#include "shell/albumsession.h"

namespace {

QJsonObject hitToJson(const FindHit &hit)
{
    return QJsonObject{
        {QStringLiteral("page"), hit.pageIndex},
        {QStringLiteral("pageName"), hit.pageName},
        {QStringLiteral("field"), FindHit::fieldName(hit.field)},
        {QStringLiteral("kind"), int(hit.kind)},
        {QStringLiteral("kindName"), kindToName(hit.kind, true)},
        {QStringLiteral("tag"), hit.tag},
        {QStringLiteral("item"), hit.item},
        {QStringLiteral("context"), hit.context},
    };
}

} // namespace

FindCommand::Status FindCommand::run(const QString &albumPath, const QString &text, bool matchCase)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    const bool opened = session.openAlbumFile(albumPath);
    if (!opened || !session.isAlbumOpen()) {
        if (opened) // a package without an album file: nothing has said so yet
            m_err << "mavoview: " << albumPath << " holds no album\n";
        session.closeAlbum();
        return Status::Failed;
    }
    const AlbumTextSearch search = AlbumTextSearch::forDocument(session.document());
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int hits = 0;
    m_out << '[';
    for (int page = 0; page < search.pageCount(); ++page) {
        const auto outcome = search.searchPage(page, text, cs, [&](const FindHit &hit) {
            m_out << (hits++ > 0 ? ",\n    " : "\n    ")
                  << QJsonDocument(hitToJson(hit)).toJson(QJsonDocument::Compact);
            m_out.flush(); // a reader of the output sees each hit as it is found
        });
        if (outcome == AlbumTextSearch::PageOutcome::Unreadable) {
            m_err << "mavoview: page " << page << " cannot be read and was skipped: "
                  << search.pages().albumPageFileName(page, true, session.document().record().projectFolder) << '\n';
            m_err.flush();
        }
    }
    m_out << (hits > 0 ? "\n]\n" : "]\n");
    m_out.flush();
    session.closeAlbum();
    return hits > 0 ? Status::Hits : Status::NoHits;
}
