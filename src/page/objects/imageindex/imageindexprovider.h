// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

class ImageIndexObject;
class QPainter;
class QRect;

/** The pictures an image-index object shows, in the order of its grid. */
struct ImageIndexListing {
    /** Full paths. */
    QStringList files;
    /** For album and chapter lists: the page (0-based index) of each file; empty for a folder. */
    QList<int> pages;
    /** Why the list is empty or short (a missing folder); empty when it is complete. */
    QString problem;
};

/**
 * What image-index objects need from outside the page: the album's image
 * index and the thumbnail grid both live above the page layer, so the owner
 * of the page scene hands one of these in through the object context. The
 * window's provider leaves decoding to the background; the headless
 * renderer's decodes at once.
 */
class ImageIndexProvider
{
public:
    virtual ~ImageIndexProvider() = default;

    /**
     * The pictures of @p object on page @p pageIndex: the album's, the
     * chapter's or a folder's, sorted when the object asks (AddImagesToThumbList,
     * AddFolderToThumbList).
     */
    virtual ImageIndexListing listing(const ImageIndexObject &object, int pageIndex) = 0;

    /** Paints a still picture of the object's grid into @p rect, its geometry in the painter's coordinates. */
    virtual void paintGrid(QPainter &painter, const QRect &rect, const ImageIndexObject &object) = 0;
};
