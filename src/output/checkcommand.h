// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;

/**
 * "--check": opens an album as the viewer does, without a window, and
 * prints what is wrong or at risk in it, one finding a line (or a JSON
 * array, one finding a line). Exits 0 when nothing is wrong or at risk,
 * 1 when something is, 2 when the album cannot be opened (the viewer's
 * messages go to the error stream). Writes nothing to disk but a
 * package's temporary unpack folder, which is removed again.
 */
class CheckCommand
{
public:
    enum class Status { Clean = 0, Findings = 1, Failed = 2 };

    CheckCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    Status run(const QString &albumPath, bool json);

private:
    QTextStream &m_out;
    QTextStream &m_err;
};
