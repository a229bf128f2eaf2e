// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QTextDocument;

/** The kind of a metafile picture found in rich text. */
enum class MetafileKind { Wmf, Emf };

/**
 * Renders a metafile picture to an image of about @p goal pixels. Returns a
 * null image when the picture cannot be drawn; the picture is then left out.
 */
using MetafileRenderer = std::function<QImage(const QByteArray &data, MetafileKind kind, QSize goal)>;

/**
 * Reads RTF into a QTextDocument: fonts, colours, character and paragraph
 * formats, tabs, bullets and numbering, simple tables, hyperlink fields and
 * pictures. The reader is lenient: unknown control words are ignored and
 * damaged input gives as much text as can be recovered.
 */
class RtfReader
{
public:
    /** Deepest group nesting that is read; deeper groups are skipped. */
    static constexpr int MaxGroupDepth = 1000;

    /** True when @p data starts with "{\rtf" (after blanks), i.e. should be read as RTF. */
    static bool isRtf(const QByteArray &data);

    /** Sets the function that turns WMF and EMF pictures into images; without one they are skipped. */
    void setMetafileRenderer(const MetafileRenderer &renderer) { m_metafileRenderer = renderer; }

    /**
     * Replaces the contents of @p document with the RTF in @p data. Returns
     * false, with errorString(), only when @p data is not RTF at all.
     */
    bool read(const QByteArray &data, QTextDocument *document);
    /**
     * The RTF in @p data as plain text, the same as read() and
     * QTextDocument::toPlainText() give, with pictures as U+FFFC (they are
     * not decoded) and a line end between table cells; much quicker, for
     * searching. False, with errorString(), only when @p data is not RTF.
     */
    bool readPlainText(const QByteArray &data, QString *text);

    QString errorString() const { return m_error; }

private:
    MetafileRenderer m_metafileRenderer;
    QString m_error;
};
