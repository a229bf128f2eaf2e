// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "page/objects/contents/contentslisting.h"

class QPainter;

/** Rows are this high unless the object gives a height of its own (a list box's default). */
constexpr int ContentsDefaultItemHeight = 16;
/** The sunken frame of a contents object with a border, on each side. */
constexpr int ContentsBorderWidth = 2;

/** How the rows of a contents or index object look. */
struct ContentsStyle {
    QFont font;                         ///< the object's font; chapter rows add bold
    QColor colour = Qt::white;          ///< the list's background
    QColor fontColour = Qt::black;
    int itemHeight = ContentsDefaultItemHeight;
    bool showPageNumbers = false;       ///< a dotted leader and the page number on every row but the first
    bool border = false;
};

/**
 * Draws row @p row of a contents list, the entry @p entry, into @p cell:
 * the background, with page numbers a leader of dots under the text and
 * the page number in a box at the right end, then the text with a blank on
 * each side on its own background. Text too long for the row ends in an
 * ellipsis; nothing is drawn outside the cell (ContentsDrawItem).
 */
void paintContentsRow(QPainter &painter, const QRect &cell, const ContentsListing::Entry &entry, int row,
                      const ContentsStyle &style);

/** The font of a row: the object's, in bold for a chapter start (ContentsRowFont). */
QFont contentsRowFont(const ContentsStyle &style, const ContentsListing::Entry &entry);

/** The text as drawn on one line: line breaks, tabs and other control characters become blanks (ContentsRowText). */
QString contentsRowText(const QString &text);

/** The sunken frame drawn around a list with a border (PaintContentsBorder). */
void paintContentsBorder(QPainter &painter, const QRect &rect);
