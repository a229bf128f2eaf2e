// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QTextStream;

/**
 * "--render": opens an album as the viewer does, without a window, and
 * writes one page as the page surface shows it to a PNG file. Messages go to
 * the error stream, one line each.
 */
class RenderCommand
{
public:
    explicit RenderCommand(QTextStream &err) : m_err(err) {}

    /** 0 when the page was written, 1 when the album or page could not be shown or the file not written. */
    int run(const QString &albumPath, int page, const QSize &size, const QString &outputPath);

private:
    QTextStream &m_err;
};
