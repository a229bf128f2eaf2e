// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QImage;
class QTextDocument;
class QTextTable;
class QTextBlockFormat;

/**
 * Writes paragraphs, runs of formatted text, pictures and simple tables into
 * a QTextDocument. Text is collected until its format changes so that large
 * documents need few cursor operations. Tables are flat: a nested table's
 * cells become lines of the outer cell.
 */
class RtfDocumentBuilder
{
public:
    static constexpr int MaxColumns = 64;

    /**
     * Writes into @p document; without one only the plain text is kept
     * (plainText()), as QTextDocument::toPlainText() would give it, and no
     * formats, pictures or tables are made.
     */
    explicit RtfDocumentBuilder(QTextDocument *document);

    bool isPlainText() const { return m_document == nullptr; }
    /** The text written so far, in plain-text mode. */
    const QString &plainText() const { return m_plain; }

    void appendText(const QString &text, const QTextCharFormat &format);
    void appendImage(const QImage &image, const QSizeF &displaySize, const QTextCharFormat &format);

    /** Before content: enters or leaves table mode as the paragraph asks. */
    void prepareContent(bool inTable);
    /** Ends the current paragraph with @p format (\par). */
    void endParagraph(const QTextBlockFormat &format);
    /** Ends the current table cell (\cell). */
    void endCell(const QTextBlockFormat &format);
    /** Ends the current table row (\row). */
    void endRow();
    /** Right cell edges in twips of the row being defined (\cellx), used for column widths. */
    void setCellEdges(const QList<int> &edges) { m_cellEdges = edges; }
    /** Gives the last paragraph its format and flushes pending text. */
    void finish(const QTextBlockFormat &format);

    /** True while nothing has been written into the current paragraph. */
    bool atParagraphStart() const { return m_paragraphEmpty; }
    bool inTable() const { return m_inTable; }

private:
    void flush();
    void startTable();
    void endTable();
    void moveToCell(int row, int column);

    QTextDocument *m_document;
    QTextCursor m_cursor;
    QString m_pending;
    QTextCharFormat m_pendingFormat;
    bool m_paragraphEmpty = true;

    QTextTable *m_table = nullptr;
    bool m_inTable = false;
    int m_row = 0;
    int m_column = 0;
    bool m_rowEnded = false;
    bool m_cellEnded = false;
    QList<int> m_cellEdges;
    int m_imageCount = 0;
    QString m_plain;
};
