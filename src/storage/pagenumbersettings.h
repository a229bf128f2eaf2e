// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/vclcolor.h"

/** The album's page number settings (AlbumPageNumber...). */
struct PageNumberSettings {
    enum class Style { None = -1, TopCentre = 0, TopRight = 1, BottomCentre = 2, BottomRight = 3 };

    int style = int(Style::None); ///< as stored: a Style or another value
    QString text;                                 ///< with placeholders, e.g. "Page %PAGE_NUMBER%"
    QString fontName = QStringLiteral("Arial");   ///< empty means "Arial"
    double size = 14;                             ///< font size for a 1000 x 1000 page
    VclColor colour = VclColor::Black;
};

