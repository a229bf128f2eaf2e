// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/rtf/rtfdocumentbuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace {

constexpr qreal TwipsPerPixel = 15.0; // 1440 twips per inch at 96 pixels per inch

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument *document)
    : m_document(document), m_cursor(document)
{
    m_cursor.beginEditBlock();
}

void RtfDocumentBuilder::appendText(const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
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
    flush();
    const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_imageCount));
    m_document->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    imageFormat.setName(name.toString());
    imageFormat.setWidth(displaySize.width());
    imageFormat.setHeight(displaySize.height());
    m_cursor.insertImage(imageFormat);
    m_paragraphEmpty = false;
}

void RtfDocumentBuilder::flush()
{
    if (m_pending.isEmpty())
        return;
    m_cursor.insertText(m_pending, m_pendingFormat);
    m_pending.clear();
}

void RtfDocumentBuilder::prepareContent(bool inTable)
{
    if (inTable && !m_table) {
        startTable();
    } else if (inTable && m_rowEnded) {
        flush();
        m_table->appendRows(1);
        moveToCell(m_row + 1, 0);
    } else if (inTable && m_cellEnded) {
        moveToCell(m_row, m_column);
    } else if (!inTable && m_table) {
        endTable();
    }
}

void RtfDocumentBuilder::startTable()
{
    flush();
    const int columns = qBound(1, int(m_cellEdges.size()), MaxColumns);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    int previous = 0;
    for (int i = 0; i < columns && i < m_cellEdges.size(); ++i) {
        const int width = m_cellEdges.at(i) - previous;
        previous = m_cellEdges.at(i);
        widths << (width > 0 ? QTextLength(QTextLength::FixedLength, width / TwipsPerPixel)
                             : QTextLength());
    }
    if (widths.size() == columns)
        format.setColumnWidthConstraints(widths);
    m_table = m_cursor.insertTable(1, columns, format);
    m_row = 0;
    m_column = 0;
    m_rowEnded = false;
    m_cellEnded = false;
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endTable()
{
    flush();
    m_cursor = m_table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_table = nullptr;
    m_rowEnded = false;
    m_cellEnded = false;
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::moveToCell(int row, int column)
{
    flush();
    column = qMin(column, MaxColumns - 1); // surplus cells share the last column
    if (column >= m_table->columns())
        m_table->appendColumns(column + 1 - m_table->columns());
    m_row = row;
    m_column = column;
    m_rowEnded = false;
    m_cellEnded = false;
    m_cursor = m_table->cellAt(row, column).lastCursorPosition();
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat &format)
{
    flush();
    m_cursor.setBlockFormat(format);
    m_cursor.insertBlock(format);
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat &format)
{
    prepareContent(true);
    flush();
    m_cursor.setBlockFormat(format);
    ++m_column;
    m_cellEnded = true;
    m_paragraphEmpty = true;
}

void RtfDocumentBuilder::endRow()
{
    if (!m_table)
        return;
    flush();
    m_rowEnded = true;
    m_cellEnded = false;
}

void RtfDocumentBuilder::finish(const QTextBlockFormat &format)
{
    flush();
    if (!m_table)
        m_cursor.setBlockFormat(format);
    m_cursor.endEditBlock();
}
