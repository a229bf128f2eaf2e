// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/richtextloader.h"

#include "base/albumtextcodec.h"
#include "base/boundedfile.h"
#include "page/objects/rtf/longwords.h"
#include "page/objects/rtf/weblinks.h"

#include <QCoreApplication>
#include <QTextDocument>

// Clears the last error and the RTF flag first, so a failed read leaves wasRtf() false. The
// document changes only when the read succeeds. A file over MaxFileSize gets its own translated
// message instead of the file's error string.
bool RichTextLoader::loadFile(const QString &path, QTextDocument *document)
{
    m_error.clear();
    m_wasRtf = false;
    const BoundedFile file = BoundedFile::read(path, MaxFileSize);
    if (!file.isRead()) {
        m_error = file.status() == BoundedFile::Status::TooLarge
            ? QCoreApplication::translate("RichTextLoader", "The file is too large.")
            : file.errorString();
        return false;
    }
    loadData(file.data(), document);
    return true;
}

// RTF goes through the reader and anything else is decoded as album text. Both paths then get web
// links and line-break points.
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
