// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/richtextloader.h"

#include "page/objects/rtf/longwords.h"
#include "page/objects/rtf/weblinks.h"
#include "storage/albumtextcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>

bool RichTextLoader::loadFile(const QString &path, QTextDocument *document)
{
    m_error.clear();
    m_wasRtf = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (file.size() > MaxFileSize) {
        m_error = QCoreApplication::translate("RichTextLoader", "The file is too large.");
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return false;
    }
    loadData(data, document);
    return true;
}

void RichTextLoader::loadData(const QByteArray &data, QTextDocument *document)
{
    m_wasRtf = RtfReader::isRtf(data);
    if (m_wasRtf)
        m_reader.read(data, document);
    else
        document->setPlainText(AlbumText::decode(data));
    linkifyWebAddresses(document);
    // After the links, so an address keeps its whole target.
    breakLongWords(document);
}
