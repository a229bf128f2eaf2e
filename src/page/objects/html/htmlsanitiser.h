// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

/**
 * Makes a web page safe to lay out with Qt's rich-text engine. That engine
 * lays out every cell of a table's grid and every level of nesting, so a
 * few kilobytes of cells spanning 65535 columns and rows, or elements nested
 * a hundred thousand deep, take minutes and gigabytes. The page keeps its
 * text and markup; only what exceeds the limits changes: spans and sizes are
 * clamped, a cell that would take a row past MaxColumns columns spans just
 * one, and elements nested deeper than the limits lose their tags (their
 * content stays).
 */
class HtmlSanitiser
{
public:
    /** Largest column or row span of a table cell. */
    static constexpr int MaxSpan = 64;
    /** Columns up to which the cells of one table row may span more than one. */
    static constexpr int MaxColumns = 256;
    /** Deepest nesting of elements. */
    static constexpr int MaxDepth = 64;
    /** Deepest nesting of tables within tables. */
    static constexpr int MaxTableDepth = 8;
    /** Largest width, height, padding, spacing or border in pixels. */
    static constexpr int MaxPixels = 4096;

    static QString sanitise(QStringView html);
};
