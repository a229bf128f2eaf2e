// SPDX-License-Identifier: GPL-3.0-or-later
#include "shelf/shelfslot.h"

#include <algorithm>

namespace {

int number(const QString &text, int fallback)
{
    bool ok = false;
    // Surrounding spaces are ignored; empty or unparseable text gives the fallback.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

VclColor ShelfSlot::colorValue() const
{
    return VclColor::fromText(color, VclColor::Yellow);
}

int ShelfSlot::heightValue() const
{
    // A hand-edited height must not make a picture larger than any shelf.
    return std::clamp(number(height, 120), MinHeight, MaxHeight);
}

int ShelfSlot::styleValue() const
{
    // Out-of-range styles fall back to 1 rather than being clamped: "9" or "-1" gives 1.
    const int value = number(style, 1);
    return value >= 0 && value < StyleCount ? value : 1;
}

VclColor ShelfSlot::fontColorValue() const
{
    return VclColor::fromText(fontColor, VclColor::Black);
}

int ShelfSlot::fontSizeValue() const
{
    // Sizes outside 1 to 72 fall back to 8, so "0" and "100" both give 8.
    const int value = number(fontSize, 8);
    return value >= 1 && value <= 72 ? value : 8;
}
