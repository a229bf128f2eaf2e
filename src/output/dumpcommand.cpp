// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dumpcommand.h"

#include <QJsonDocument>
#include <QTextStream>

#include "base/messageservice.h"
#include "base/pagegeometry.h"
#include "output/albumjson.h"
#include "page/bindingstrip.h"
#include "shell/albumsession.h"
#include "storage/pagereader.h"

namespace {

// Qt's indented JSON of @p object as a value @p depth levels deep: the lines
// after the first are indented four spaces a level, and the first as well
// when @p indentFirst. Line breaks inside strings are escaped, so every line
// break of the text is one of the layout's.
QByteArray nestedJson(const QJsonObject &object, int depth, bool indentFirst)
{
    QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    text.chop(1); // the document's final line break
    const QByteArray indent(4 * depth, ' ');
    text.replace('\n', "\n" + indent);
    return indentFirst ? indent + text : text;
}

} // namespace

int DumpCommand::run(const QString &albumPath, const QSize &pageSize)
{
    StreamMessageService messages(m_err);
    AlbumSession session(messages);
    session.setInstallFonts(false);
    if (!session.openAlbumFile(albumPath) || !session.isAlbumOpen()) {
        session.closeAlbum();
        return 1;
    }
    const AlbumRecord &record = session.document().record();
    // Positions are read for the page surface the window would show: its
    // left border is the binding strip as the window loads it.
    BindingStrip strip;
    strip.load(BindingSettings{record.leftBorder, record.borderWidth, record.noEdgeGraphics},
               session.document().resolver(), loadImageFile, pageSize.height());
    const PageMetrics metrics{pageSize.width(), pageSize.height(), strip.width()};
    // The document is written a page at a time, in the layout Qt gives the
    // whole document ({"album": ..., "pages": [...]}), so memory stays flat
    // however many pages the album has.
    const AlbumDocument &document = session.document();
    m_out << "{\n    \"album\": " << nestedJson(AlbumJson::album(document), 1, false) << ",\n    \"pages\": [\n";
    PageReadContext context = document.pageReadContext(metrics);
    const int count = AlbumJson::pageCount(document);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            m_out << ",\n";
        m_out << nestedJson(AlbumJson::page(document, context, i), 2, true);
    }
    m_out << (count > 0 ? "\n    ]\n}\n" : "    ]\n}\n");
    m_out.flush();
    session.closeAlbum();
    return 0;
}
