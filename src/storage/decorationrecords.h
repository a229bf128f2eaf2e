// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/vclcolor.h"

class IniFile;

/** The one- or two-colour frame around a picture. */
struct BorderRecord {
    bool twoColor = true;
    int innerWidth = 20;
    VclColor innerColor = VclColor::White;
    int outerWidth = 1;
    VclColor outerColor = VclColor::Black;

    friend bool operator==(const BorderRecord &, const BorderRecord &) = default;
};

/** The soft drop shadow behind a picture. */
struct ShadowRecord {
    int radius = 5;
    int offset = 4;
    VclColor color = VclColor(0x404040);

    friend bool operator==(const ShadowRecord &, const ShadowRecord &) = default;
};

/**
 * Reads the five border keys as a group: when any is missing or invalid, or
 * both widths are 0, the whole record is @p defaults.
 */
BorderRecord readBorderRecord(const IniFile &ini, const QString &section, const BorderRecord &defaults = {});

/** Reads the three shadow keys as a group; radius and offset both 0 count as invalid. */
ShadowRecord readShadowRecord(const IniFile &ini, const QString &section, const ShadowRecord &defaults = {});
