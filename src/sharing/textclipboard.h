// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QMimeData;
class QTextCursor;
class QTextDocument;

/**
 * What "Copy Text to Clipboard" puts on the clipboard (pukCopyTextClick):
 * the selected text when there is a selection, else all of it, as HTML and
 * RTF (with its formatting, for word processors) and as plain text.
 */
namespace TextClipboard {

/** The clipboard data for @p document; @p selection may be null or without a selection. */
std::unique_ptr<QMimeData> mimeData(const QTextDocument &document, const QTextCursor *selection = nullptr);

/** Puts that data on the system clipboard. */
void copy(const QTextDocument &document, const QTextCursor *selection = nullptr);

} // namespace TextClipboard
