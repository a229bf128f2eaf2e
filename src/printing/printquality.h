// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/**
 * The print quality choices: how finely pictures are drawn anew for the
 * printer. The index of a choice is the stored PrinterOutputDPI value.
 */
namespace PrintQuality {

/** The texts of the choices, best first (PrintQualityList). */
QStringList printQualityList();

/** The resolution a choice asks for; 0 for the printer's own maximum. */
int targetDpi(int index);

/**
 * How many printer pixels one picture pixel covers in each direction for a
 * printer of @p printerDpi: printerDpi div targetDpi, between 1 and 8, and 1
 * for the printer's maximum (PrintScaleFactor).
 */
int printScaleFactor(int index, int printerDpi);

} // namespace PrintQuality
