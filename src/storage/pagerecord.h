// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QList>
#include <QSize>

#include "storage/objectrecord.h"
#include "storage/pagebackground.h"

/** The `PageInfo` settings of a page file. */
struct PageSettings {
    /** PageDesignWidth × PageDesignHeight as stored; empty when either is missing or no number. */
    std::optional<QSize> designSize;
    /** The page's own background as stored (style -9 or -1: the album default applies). */
    PageBackground background;
    int delay = 0;              ///< slideshow delay for this page
    int transition = -1;        ///< page-turn transition, -1 = the album's choice
    bool showPageNumber = true;
    bool autoCreated = false;
    int items = 200;            ///< number of object sections the page declares

    /** The design size, or @p pageSize when the page does not state one. */
    QSize effectiveDesignSize(const QSize &pageSize) const { return designSize.value_or(pageSize); }
};

/** A whole page file: its settings and its objects in stacking order, bottom-most first. */
struct PageRecord {
    PageSettings settings;
    QList<ObjectRecord> objects;
    /** Sections within the item count that exist but were skipped (kind missing or unknown). */
    QList<int> skippedItems;
};
