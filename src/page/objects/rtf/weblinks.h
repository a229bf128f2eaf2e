// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextDocument;

/**
 * Turns web and e-mail addresses written as plain text ("http://…",
 * "www.…", "mailto:…") into links, as rich-text boxes do on their own.
 * Text that is already a link keeps its target. Returns the number of links made.
 */
int linkifyWebAddresses(QTextDocument *document);
