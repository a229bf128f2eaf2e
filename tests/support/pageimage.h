// SPDX-License-Identifier: GPL-3.0-or-later
// Page objects drawn at their places on a page surface, for pixel checks.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

#include "page/objects/pageobject.h"
#include "page/objects/pageobjectlist.h"

/**
 * A page surface of @p size filled with @p background (an image with alpha
 * when the background is not opaque) with @p object drawn at its place.
 */
inline QImage pageImage(const PageObject &object, const QSize &size, const QColor &background)
{
    QImage image(size, background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    object.paint(painter, object.geometry());
    painter.end();
    return image;
}

/** A page surface of @p size filled with @p background with @p objects drawn in stacking order, as the page shows them. */
inline QImage pageImage(const PageObjectList &objects, const QSize &size, const QColor &background)
{
    QImage image(size, background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    paintPageObjects(painter, objects);
    painter.end();
    return image;
}
