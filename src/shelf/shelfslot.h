// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "storage/vclcolor.h"

/**
 * One place on a shelf: the nine values of an "Album_n" section, kept as the
 * text the file holds so that saving gives back what was read. The typed
 * accessors give the values a spine is drawn with, with the drawing defaults
 * for empty or unreadable text.
 */
struct ShelfSlot
{
    QString name;
    QString path;
    QString color;
    QString height;
    QString style;
    QString font;
    QString fontColor;
    QString fontSize;
    QString cd;

    static constexpr int StyleCount = 9;
    static constexpr int MinHeight = 20;
    static constexpr int MaxHeight = 400;

    /** An album stands here: both its name and its path are set. */
    bool holdsAlbum() const { return !name.isEmpty() && !path.isEmpty(); }
    /** Nothing stands here; a slot with a name but no path is neither free nor an album. */
    bool isFree() const { return name.isEmpty(); }
    void clear() { *this = ShelfSlot(); }

    VclColor colorValue() const;
    int heightValue() const;
    int styleValue() const;
    VclColor fontColorValue() const;
    int fontSizeValue() const;

    friend bool operator==(const ShelfSlot &, const ShelfSlot &) = default;
};
