// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/**
 * The entry of the viewer module ("mavo-viewer"): the window and the
 * commands that draw pages (--render, --export-pdf, --export-web, --dump,
 * --check), with the widget, printing and multimedia libraries they need.
 * The program itself links only the album core, so that the commands that
 * merely read albums (--find, --help, --version) start without loading
 * those libraries; it hands every other command line to this entry, which
 * then owns the whole run. @p argc and @p argv are the program's own.
 */
using RunViewer = int (*)(int argc, char **argv);

inline constexpr char ViewerModuleName[] = "mavo-viewer";
inline constexpr char RunViewerSymbol[] = "mavoRunViewer";
