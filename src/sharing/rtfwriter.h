// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QTextDocumentFragment;

/**
 * Writes formatted text as RTF for the clipboard, so that word processors
 * paste it with its fonts, sizes, colours, bold, italic, underline and
 * paragraph alignment. Characters beyond ASCII are written as Unicode
 * escapes; pictures in the text are left out.
 */
namespace RtfWriter {

QByteArray write(const QTextDocumentFragment &fragment);

} // namespace RtfWriter
