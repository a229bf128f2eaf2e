// SPDX-License-Identifier: GPL-3.0-or-later
// A page object drawn alone, for pixel checks.
#pragma once

#include <QImage>
#include <QPainter>

#include "page/objects/pageobject.h"

/** @p object painted into a transparent image of its own size (ObjectImage). */
inline QImage objectImage(const PageObject &object)
{
    QImage image(object.geometry().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    object.paint(painter, image.rect());
    return image;
}
