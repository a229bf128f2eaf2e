// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pagesnapshot.h"

#include <QPainter>

#include "page/objects/pageobjectlist.h"
#include "page/pagescene.h"

QImage renderPageSnapshot(const PageScene &scene, const QSize &size)
{
    // The surface is painted first and the objects go on top of it. A null image, as an empty size
    // gives, comes back without any object painting.
    QImage image = renderPageSurface(scene.surfaceScene(), size);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    paintPageObjects(painter, scene.objects());
    return image;
}
