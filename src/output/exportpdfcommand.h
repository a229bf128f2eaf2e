// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QTextStream;

/**
 * "--export-pdf": opens an album as the viewer does, without a window, and
 * prints its pages (or a range of them) into a PDF file through the page
 * printer: one PDF page per album page at the page area's proportions, text
 * as text, pictures at up to 300 dpi of their printed size. Messages go to
 * the error stream, one line each.
 */
class ExportPdfCommand
{
public:
    /** Resolution of the pictures in the file. */
    static constexpr int PictureDpi = 300;

    explicit ExportPdfCommand(QTextStream &err) : m_err(err) {}

    /**
     * Pages @p from … @p to (both -1: the whole album without the back
     * cover) of a page surface of @p size. 0 when the file was written, 1
     * when the album forbids printing its pages, a page is not in it or the
     * file could not be written.
     */
    int run(const QString &albumPath, const QString &outputPath, int from, int to, const QSize &size);

private:
    QTextStream &m_err;
};
