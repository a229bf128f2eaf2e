// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfdocumentbuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

constexpr qreal TwipsPerPixel = 15.0; // 1440 twips per inch at 96 pixels per inch

} // namespace

// With a null document the builder works on m_plain only and never touches a cursor. Otherwise one
// edit block spans the whole build, so the document records every insertion as a single undo step;
// finish() is the place that closes it, so it must be called once at the end.
RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument *document)
    : m_document(document)
{
    if (!document)
        return;
    m_cursor = QTextCursor(document);
    m_cursor.beginEditBlock();
}

void RtfDocumentBuilder::appendText(const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    // In plain-text mode nothing is buffered: characters go straight into m_plain, so plainText()
    // is complete at any time and flush() has nothing to do.
    if (isPlainText()) {
        // As a document's plain text: separators become line ends, no-break spaces spaces.
        for (const QChar c : text) {
            if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                m_plain += u'\n';
            else if (c == QChar::Nbsp)
                m_plain += u' ';
            else
                m_plain += c;
        }
        m_paragraphEmpty = false;
        return;
    }
    // Consecutive runs with an equal format are merged into one insertText call. For example, "ab"
    // and then "cd" with the same bold format make one insertion of "abcd", while a change to
    // italic first writes "ab".
    if (!m_pending.isEmpty() && format != m_pendingFormat)
        flush();
    if (m_pending.isEmpty())
        m_pendingFormat = format;
    m_pending += text;
    m_paragraphEmpty = false;
}

void RtfDocumentBuilder::appendImage(const QImage &image, const QSizeF &displaySize,
                                     const QTextCharFormat &format)
{
    if (isPlainText()) {
        m_plain += QChar::ObjectReplacementCharacter;
        m_paragraphEmpty = false;
        return;
    }
    // Pending text must reach the cursor first, or the picture would land before text that came
    // earlier in the RTF.
    flush();
    // The counter makes each resource name unique within this builder: the first picture is
    // "rtfimage:1" and the second is "rtfimage:2".
    const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_imageCount));
    m_document->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat imageFormat;
    // Merging the character format lets a picture keep the run's properties, such as a hyperlink
    // anchor, before its own name and size are set.
    imageFormat.merge(format);
    imageFormat.setName(name.toString());
    imageFormat.setWidth(displaySize.width());
    imageFormat.setHeight(displaySize.height());
    m_cursor.insertImage(imageFormat);
    m_paragraphEmpty = false;
}

void RtfDocumentBuilder::flush()
{
    if (m_pending.isEmpty() || isPlainText())
        return;
    m_cursor.insertText(m_pending, m_pendingFormat);
    m_pending.clear();
}

// There are four transitions: entering a table, starting the next row after \row, moving to the
// next cell after \cell, and leaving the table. Content inside an unfinished cell matches no case
// and stays where the cursor is.
void RtfDocumentBuilder::prepareContent(bool inTable)
{
    if (inTable && !m_inTable) {
        startTable();
    } else if (inTable && m_rowEnded) {
        flush();
        if (m_table)
            m_table->appendRows(1);
        moveToCell(m_row + 1, 0);
    } else if (inTable && m_cellEnded) {
        moveToCell(m_row, m_column);
    } else if (!inTable && m_inTable) {
        endTable();
    }
}

void RtfDocumentBuilder::startTable()
{
    m_inTable = true;
    m_row = 0;
    m_column = 0;
    m_rowEnded = false;
    m_cellEnded = false;
    m_paragraphEmpty = true;
    if (isPlainText()) {
        if (!m_plain.isEmpty())
            m_plain += u'\n'; // a table starts on a line of its own
        return;
    }
    flush();
    // Columns come from the \cellx edges, bounded to 1..MaxColumns, so a row defined without any
    // \cellx still gets one column.
    const int columns = qBound(1, int(m_cellEdges.size()), MaxColumns);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    int previous = 0;
    // Each width is the distance between neighbouring right edges. Edges 1440 and 4320 give 1440
    // and 2880 twips, which are 96 and 192 pixels. A non-positive distance gives a default
    // QTextLength.
    for (int i = 0; i < columns && i < m_cellEdges.size(); ++i) {
        const int width = m_cellEdges.at(i) - previous;
        previous = m_cellEdges.at(i);
        widths << (width > 0 ? QTextLength(QTextLength::FixedLength, width / TwipsPerPixel)
                             : QTextLength());
    }
    // The loop stops at the shorter of the column count and the edge list, so constraints are set
    // only when every column has an edge. With no edges the list is empty and the table keeps its
    // default widths.
    if (widths.size() == columns)
        format.setColumnWidthConstraints(widths);
    m_table = m_cursor.insertTable(1, columns, format);
}

void RtfDocumentBuilder::endTable()
{
    flush();
    if (m_table) {
        // The cursor continues in the block that follows the table frame, so later paragraphs go
        // below the table and not into its last cell.
        m_cursor = m_table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
    } else {
        m_plain += u'\n';
    }
    m_table = nullptr;
    m_inTable = false;
    m_rowEnded = false;
    m_cellEnded = false;
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::moveToCell(int row, int column)
{
    flush();
    column = qMin(column, MaxColumns - 1); // surplus cells share the last column
    m_row = row;
    m_column = column;
    m_rowEnded = false;
    m_cellEnded = false;
    m_paragraphEmpty = true;
    if (!m_table) {
        m_plain += u'\n'; // each cell on a line of its own
        return;
    }
    // Rows may have more cells than the first row. Reaching column 3 of a 2-column table appends 2
    // columns.
    if (column >= m_table->columns())
        m_table->appendColumns(column + 1 - m_table->columns());
    // Moving to the cell's last position appends to text that is already in the cell rather than
    // replacing it.
    m_cursor = m_table->cellAt(row, column).lastCursorPosition();
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat &format)
{
    if (isPlainText()) {
        m_plain += u'\n';
        m_paragraphEmpty = true;
        return;
    }
    flush();
    // The ended block gets its format, and the new block starts with the same format until its own
    // \par or finish() sets its real one.
    m_cursor.setBlockFormat(format);
    m_cursor.insertBlock(format);
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat &format)
{
    prepareContent(true);
    flush();
    // No block is inserted here. The cursor changes cells only on the next prepareContent, which
    // sees m_cellEnded.
    if (!isPlainText())
        m_cursor.setBlockFormat(format);
    ++m_column;
    m_cellEnded = true;
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endRow()
{
    // A \row outside any table is ignored.
    if (!m_inTable)
        return;
    flush();
    m_rowEnded = true;
    m_cellEnded = false;
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &format)
{
    if (isPlainText())
        return;
    flush();
    // While a table is still open the cursor is inside a cell, so the format is not applied.
    if (!m_table)
        m_cursor.setBlockFormat(format);
    // This ends the edit block begun in the constructor.
    m_cursor.endEditBlock();
}
