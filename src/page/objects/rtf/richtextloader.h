// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/objects/rtf/rtfreader.h"

#include <QString>

class QByteArray;
class QTextDocument;

/**
 * Loads the file of a rich-text page object: RTF when the file is RTF,
 * otherwise plain text (UTF-8, else Windows-1252). Web addresses in the text
 * become links either way, and words too long for layout get invisible
 * break opportunities (breakLongWords).
 */
class RichTextLoader
{
public:
    /** Files larger than this are refused rather than read into memory. */
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    /** The text a rich-text object shows when its file cannot be read. */
    static QString errorText() { return QStringLiteral("Error loading text"); }

    void setMetafileRenderer(const MetafileRenderer &renderer) { m_reader.setMetafileRenderer(renderer); }

    /** Loads @p path into @p document; false, with errorString(), when the file cannot be read. */
    bool loadFile(const QString &path, QTextDocument *document);
    /** Loads file contents already in memory. */
    void loadData(const QByteArray &data, QTextDocument *document);

    /** True when the last load read RTF, false for plain text. */
    bool wasRtf() const { return m_wasRtf; }
    QString errorString() const { return m_error; }

private:
    RtfReader m_reader;
    bool m_wasRtf = false;
    QString m_error;
};
