// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/**
 * Text files written by the album editor come from Windows: they are UTF-8
 * (with or without a byte-order mark), UTF-16 with a byte-order mark, or the
 * Windows-1252 code page. These helpers decode them the same way everywhere.
 */
namespace AlbumText {

/** Decodes bytes of an album text file: BOM first, then valid UTF-8, else Windows-1252. */
QString decode(const QByteArray &bytes);

/** Decodes Windows-1252 bytes (undefined code points map to U+FFFD). */
QString fromWindows1252(const QByteArray &bytes);

/** Splits decoded text into lines at CR LF, LF or a lone CR. A final empty line is dropped. */
QStringList splitLines(const QString &text);

/** Reads a whole text file and returns its lines; false when it is no regular file, larger than 16 MB or unreadable. */
bool readLines(const QString &path, QStringList *lines, QString *errorText = nullptr);

} // namespace AlbumText
