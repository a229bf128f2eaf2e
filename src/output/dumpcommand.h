// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

class QTextStream;

/**
 * "--dump": opens an album as the viewer does, without a window, and prints
 * the album record and its pages as one JSON document. Messages go to the
 * error stream, one line each. Writes nothing to disk but a package's
 * temporary unpack folder, which is removed again.
 */
class DumpCommand
{
public:
    DumpCommand(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    /** 0 when an album opened, 1 when none did. */
    int run(const QString &albumPath, const QSize &pageSize);

private:
    QTextStream &m_out;
    QTextStream &m_err;
};
