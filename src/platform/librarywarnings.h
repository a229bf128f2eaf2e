// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/**
 * Image libraries print their warnings straight to standard error, where
 * the headless commands promise only their own message lines. This sends
 * them into Qt's message log instead (category "mavo.imaging.library"),
 * which the headless commands keep quiet and the window passes on as usual.
 * Call once, before the first picture is read.
 */
void routeLibraryWarnings();
