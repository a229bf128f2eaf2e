// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>

/**
 * The help's keys page, written from the command table so that it lists
 * exactly the keys the window answers.
 */
namespace KeyboardShortcutsPage {

/** How the page names a key: "Ctrl+Alt+K", "F11", "Ctrl+Enter", "PgUp". */
QString keyText(const QKeySequence &key);

/** The whole page, a complete HTML document. */
QString html();

} // namespace KeyboardShortcutsPage
