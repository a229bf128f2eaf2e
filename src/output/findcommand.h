// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;

/**
 * "--find": opens an album as the viewer does, without a window, searches
 * every page for a text as the Find dialog does and prints the hits as a
 * JSON array, one hit a line, each written as soon as it is found. Exits
 * like grep: 0 with hits, 1 without, 2 when the album cannot be opened
 * (its messages go to the error stream). Writes nothing to disk but a
 * package's temporary unpack folder, which is removed again.
 */
class FindCommand
{
public:
    enum class Status { Hits = 0, NoHits = 1, Failed = 2 };

    FindCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    Status run(const QString &albumPath, const QString &text, bool matchCase);

private:
    QTextStream &m_out;
    QTextStream &m_err;
};
