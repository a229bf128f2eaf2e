// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/objectprinter.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include "imaging/fitrect.h"
#include "imaging/imageservice.h"
#include "page/objects/pageobject.h"
#include "printing/printlayout.h"

namespace ObjectPrinter {

// Returns false before any painting when the picture cannot be loaded or the painter cannot begin
// on the device; nothing is reported.
bool printImageFile(QPagedPaintDevice &device, const ImageService &images, const QString &fileName,
                    const ImagePrintLayout &layout)
{
    QImage image;
    if (!images.loadImageFull(image, fileName))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // imageTarget places the picture relative to the usable area's own origin, so the result is
    // moved to that area's top-left corner in device coordinates.
    const QRect usable = PrintLayout::usableAreaOnDevice(device.pageLayout(), device.logicalDpiX());
    const QRect target = PrintLayout::imageTarget(image.size(), usable.size(), layout.horizontalPercent,
                                                  layout.verticalPercent, layout.centreHorizontally,
                                                  layout.centreVertically)
                             .translated(usable.topLeft());
    // The clip keeps a target that overhangs the usable area out of the margins.
    painter.setClipRect(usable);
    painter.drawImage(target, image);
    // end() tells whether the device finished the sheet, and its result becomes the function's.
    return painter.end();
}

// An object with empty geometry prints nothing and gives false; this also keeps the scale below
// from dividing by zero.
bool printObject(QPagedPaintDevice &device, const PageObject &object, int copies)
{
    const QRect geometry = object.geometry();
    if (geometry.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect usable = PrintLayout::usableAreaOnDevice(device.pageLayout(), device.logicalDpiX());
    FitOptions options;
    options.centreHorizontally = true;
    // Only horizontal centring is asked, so the object sits at the top of the area; for example,
    // 400 by 200 fitted into 1600 by 2400 comes out 1600 by 800.
    const QRect target = fitRect(geometry.width(), geometry.height(), usable.width(), usable.height(), usable.x(),
                                 usable.y(), options);
    for (int copy = 0; copy < copies; ++copy) {
        // The first copy uses the sheet the painter began on; each later copy needs newPage(), and
        // a refusal gives false.
        if (copy > 0 && !device.newPage())
            return false;
        // save and restore undo the clip, translation and scale after each copy, so they do not
        // pile up across copies.
        painter.save();
        painter.setClipRect(usable);
        painter.translate(target.topLeft());
        // The object paints in its own coordinates from (0,0) at its geometry's size; this scale
        // maps that onto the target, for example 400 onto 1600 wide gives 4.0.
        painter.scale(double(target.width()) / geometry.width(), double(target.height()) / geometry.height());
        object.paint(painter, QRect(QPoint(0, 0), geometry.size()));
        painter.restore();
    }
    return painter.end();
}

} // namespace ObjectPrinter
