// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfreader.h"

#include "page/objects/rtf/rtfparser.h"

#include <QCoreApplication>
#include <QTextDocument>

// Skips a UTF-8 byte-order mark and then any spaces, tabs, CR or LF before testing for "{\rtf". An
// empty or all-blank array gives false, because the remaining slice is empty.
bool RtfReader::isRtf(const QByteArray &data)
{
    qsizetype start = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3; // a UTF-8 byte-order mark some editors put in front
    while (start < data.size() && (data[start] == ' ' || data[start] == '\t' || data[start] == '\r'
                                   || data[start] == '\n'))
        ++start;
    return QByteArrayView(data).sliced(start).startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &data, QTextDocument *document)
{
    // Cleared first so that errorString() only ever describes the latest call.
    m_error.clear();
    if (!isRtf(data)) {
        m_error = QCoreApplication::translate("RtfReader", "The text is not in RTF format.");
        return false;
    }
    // The document is emptied only after the format check passes, so input that is not RTF leaves
    // it untouched.
    document->clear();
    RtfParser parser(document, m_metafileRenderer);
    parser.parse(data);
    return true;
}

bool RtfReader::readPlainText(const QByteArray &data, QString *text)
{
    m_error.clear();
    if (!isRtf(data)) {
        m_error = QCoreApplication::translate("RtfReader", "The text is not in RTF format.");
        return false;
    }
    // No document is given here; the text is fetched afterwards through plainText(), so parse()
    // must run first.
    RtfParser parser(nullptr, m_metafileRenderer);
    parser.parse(data);
    *text = parser.plainText();
    return true;
}
