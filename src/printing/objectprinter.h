// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ImageService;
class PageObject;
class QPagedPaintDevice;

/**
 * Prints single page objects: a picture from its image file on one sheet,
 * a text or web page object as it shows on the page, on one sheet per copy.
 */
namespace ObjectPrinter {

/** Layout of a picture on its sheet: border percentages and centring. */
struct ImagePrintLayout {
    int horizontalPercent = 3;
    int verticalPercent = 3;
    bool centreHorizontally = false;
    bool centreVertically = false;
};

/**
 * Loads @p fileName at full size and prints it as one sheet, fitted into the
 * usable area less the borders. False, without a message, when the picture
 * cannot be loaded or the device refuses to print (PrintImageFile).
 */
bool printImageFile(QPagedPaintDevice &device, const ImageService &images, const QString &fileName,
                    const ImagePrintLayout &layout);

/**
 * Prints @p object @p copies times, one sheet each, as large as the usable
 * area allows at its proportions, centred at the top. Its text stays text.
 */
bool printObject(QPagedPaintDevice &device, const PageObject &object, int copies);

} // namespace ObjectPrinter
