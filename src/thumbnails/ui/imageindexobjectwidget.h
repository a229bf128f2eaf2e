// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page/ui/pageobjectwidget.h"

class ImageIndexObject;
class ThumbnailGridView;

/**
 * The control of an image-index object on the page: a thumbnail grid of the
 * object's pictures in its rectangle, filled in by the background decoder.
 * Releasing the mouse on a picture (or a double click) opens the picture's
 * page when the object shows pages, else the picture itself
 * (MavoThumbGridClick). Presses are reported like those of every page object,
 * so the object becomes the current one and a right press opens its menu.
 */
class ImageIndexObjectWidget : public PageObjectWidget
{
    Q_OBJECT
public:
    ImageIndexObjectWidget(ImageIndexObject &object, QWidget *parent);

    ImageIndexObject &indexObject() const;
    ThumbnailGridView *grid() const { return m_grid; }
    /** Where the grid keeps its thumbnails between runs; empty keeps none. */
    void setDiskCache(const QString &folder, int maxCount);
    /** The picture shown for an item that failed (UnknownIcon). */
    void setUnknownIcon(const QString &fileName);

    /**
     * Acts on the focused picture (MavoThumbGridClick, "Display Thumb"):
     * asks for its page or for the picture; nothing without one.
     */
    void activateFocusedItem();

Q_SIGNALS:
    /** Open page @p page (0-based index in the album's page list, a page code). */
    void pageRequested(int page);
    /** Show this picture in an image window. */
    void previewRequested(const QString &file);
    /** The page of the picture could not be found: tell the reader. */
    void pageNotFound(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ThumbnailGridView *m_grid;
};

/**
 * The control of @p object on @p surface when it is an image index, null for
 * any other kind: a widget maker for PageObjectControls.
 */
ImageIndexObjectWidget *makeImageIndexObjectWidget(PageObject &object, QWidget *surface);
