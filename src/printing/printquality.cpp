// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printquality.h"

#include <algorithm>

namespace PrintQuality {

QStringList printQualityList()
{
    return {QStringLiteral("Max DPI (Highest Quality)"), QStringLiteral("600 DPI"), QStringLiteral("400 DPI"),
            QStringLiteral("300 DPI"), QStringLiteral("200 DPI"), QStringLiteral("150 DPI"),
            QStringLiteral("100 DPI"), QStringLiteral("75 DPI"), QStringLiteral("50 DPI (Fastest Printing)")};
}

int targetDpi(int index)
{
    // The cases follow the order of printQualityList; index 9 also gives 50, and any other index
    // gives 300.
    switch (index) {
    case 0: return 0;
    case 1: return 600;
    case 2: return 400;
    case 3: return 300;
    case 4: return 200;
    case 5: return 150;
    case 6: return 100;
    case 7: return 75;
    case 8:
    case 9: return 50;
    default: return 300;
    }
}

int printScaleFactor(int index, int printerDpi)
{
    const int target = targetDpi(index);
    // The printer's maximum needs no replication, so each picture pixel maps to one printer pixel.
    if (target <= 0)
        return 1;
    // Integer division, clamped to 1..8: 1200 dpi at 300 gives 4, 1200 at 75 gives 16 and so 8,
    // and 300 at 600 gives 0 and so 1.
    return std::max(1, std::min(printerDpi / target, 8));
}

} // namespace PrintQuality
