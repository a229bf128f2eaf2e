// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/pagenumbersettings.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "storage/vclcolor.h"

class PlaceholderExpander;
class QPainter;
struct PageMetrics;

/** Where the page stands in the album. */
struct PageNumberContext {
    int currentPage = 0;        ///< 0 is the cover
    int listedPageCount = 0;    ///< entries of the page list (cover included); this index is the back cover
    bool showOnPage = true;     ///< the page's PageShowPageNumber
};

/** The page number label as laid out for one page. */
struct PageNumberLabel {
    bool visible = false;
    QString text;
    QFont font;
    QColor colour;
    QRect rect;   ///< in page surface coordinates; sized to the text
};

/** Shown only when the page asks for it, a style is set and the page is neither cover nor back cover (PageNumberVisible). */
bool pageNumberVisible(const PageNumberSettings &settings, const PageNumberContext &context);

/** round(min(total width, height) / 1000 x size), halves to even (PageNumberFontSize). */
int pageNumberFontSize(const PageMetrics &metrics, double albumSize);

/** The label's top-left corner for its size, by position style (PageNumberPosition). */
QPoint pageNumberPosition(int style, const PageMetrics &metrics, const QSize &labelSize);

/** The font of the label: the album's font name (Arial when empty) at @p pointSize points, 96 dots per inch (PageNumberFont). */
QFont pageNumberFont(const QString &fontName, int pointSize);

/**
 * Lays out the page number for a page (UpdatePageNumberDisplay): visibility,
 * text through @p placeholders, font, size of the text and position (LayOutPageNumber).
 */
PageNumberLabel layOutPageNumber(const PageNumberSettings &settings, const PageNumberContext &context,
                                 const PageMetrics &metrics, const PlaceholderExpander &placeholders);

/** Draws a visible label's text, transparent, at its rectangle (PaintPageNumber). */
void paintPageNumber(QPainter &painter, const PageNumberLabel &label);
