// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/keyboardshortcutspage.h"

#include "shell/commandtable.h"

namespace KeyboardShortcutsPage {

// Writes the keys page as one HTML document: a row for each entry of the key table in its order,
// then a row for each menu shortcut the table lacks, described by its command's caption. Key names
// come from keyText, which takes Qt's portable text and renames Return to Enter, and both cells of
// every row are HTML-escaped.
QString keyText(const QKeySequence &key)
{
    // The portable names do not depend on the desktop the page is written on.
    QString text = key.toString(QKeySequence::PortableText);
    // Every occurrence is replaced, so Ctrl+Return reads Ctrl+Enter, the same as the keypad's
    // Enter.
    text.replace(QLatin1String("Return"), QLatin1String("Enter"));
    return text;
}

QString html()
{
    QString rows;
    for (const KeyBinding &binding : CommandTable::keys()) {
        rows += QStringLiteral("<tr><td><kbd>%1</kbd></td><td>%2</td></tr>\n")
                    .arg(keyText(binding.key).toHtmlEscaped(), binding.effect.toHtmlEscaped());
    }
    // Shortcuts of menu commands that the table of keys does not list already.
    QString menuRows;
    for (const CommandInfo &command : CommandTable::commands()) {
        for (const QKeySequence &key : command.shortcuts) {
            // A menu key counts as listed only when a table key equals it exactly, modifiers
            // included; a command with two unlisted keys gets two rows.
            bool listed = false;
            for (const KeyBinding &binding : CommandTable::keys())
                listed = listed || binding.key == key;
            if (!listed)
                menuRows += QStringLiteral("<tr><td><kbd>%1</kbd></td><td>%2</td></tr>\n")
                                .arg(keyText(key).toHtmlEscaped(), command.caption.toHtmlEscaped());
        }
    }
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<title>Keyboard Shortcuts</title>\n<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n"
               "<p class=\"nav\"><a href=\"index.html\">Contents</a></p>\n"
               "<h1>Keyboard Shortcuts</h1>\n"
               "<p>These keys work in the album window whichever control has the focus. While the slideshow "
               "runs, <kbd>,</kbd> makes it slower and <kbd>.</kbd> faster.</p>\n"
               "<table>\n<tr><th>Key</th><th>What it does</th></tr>\n")
        + rows + menuRows + QStringLiteral("</table>\n</body>\n</html>\n");
}

} // namespace KeyboardShortcutsPage
