// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/**
 * The next zoom step of the image window: steps of 5 % below 26 %, of 25 %
 * up to 300 % and of 100 % from there. Zooming out stops at 5 %. A fit-to-window
 * percentage that lies strictly between the current zoom and the next step is
 * returned instead, so that stepping always stops once at it (NextZoomPercent).
 */
int nextZoomPercent(bool zoomIn, int current, int fitPercent);
