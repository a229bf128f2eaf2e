// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPageLayout>
#include <QRect>
#include <QSize>

/**
 * Where things go on a printed sheet and on its preview. Pure arithmetic on
 * sizes in device pixels, shared by the print dialog, the page printer and
 * the PDF export.
 */
namespace PrintLayout {

enum class Orientation { Portrait = 0, Landscape = 1 };

/**
 * The orientation that prints @p content larger: the content is fitted into
 * the portrait sheet and into the landscape sheet, each less the border
 * percentages, and landscape wins when the portrait fit is narrower.
 * @p printerPage is the printer's page in its current orientation
 * (SetBestPrintLayout).
 */
Orientation bestOrientation(const QSize &content, const QSize &printerPage, bool printerLandscape,
                            int horizontalPercent, int verticalPercent);

/**
 * The part of a sheet of @p paper that every side can print: the paper less
 * the largest of the four unprintable margins on each side, so that what is
 * printed sits centred on the paper whatever the printer's margins are.
 */
QRect usableArea(const QSize &paper, const QMargins &unprintable);

/**
 * The usable area of a device's sheet in the coordinates of a painter on it,
 * whose origin is the corner of the printable rectangle.
 */
QRect usableAreaOnDevice(const QPageLayout &layout, int dpi);

/**
 * Where a page area of @p source goes in a usable area of @p usable, relative
 * to that area: all of it when stretched, else the page's proportions, as
 * wide or as high as the area allows, centred along the other direction when
 * @p centre (PrintPagePanel).
 */
QRect pageTarget(const QSize &source, const QSize &usable, bool stretch, bool centre);

/**
 * Where a picture of @p image goes in a usable area of @p usable: the area
 * less round(usable × percent / 100) on either side, the picture fitted into
 * that box (enlarged or reduced), at its left or top or centred as asked
 * (PrintBitmap).
 */
QRect imageTarget(const QSize &image, const QSize &usable, int horizontalPercent, int verticalPercent,
                  bool centreHorizontally, bool centreVertically);

/** The sheet of paper in the preview: the paper fitted into the preview area and centred. */
QRect previewSheet(const QSize &paper, const QSize &previewArea);

/**
 * The page picture on the preview sheet, relative to the sheet: margins of
 * round(preview area × @p marginPercent / 100) + 1; with the current display
 * ratio the picture is fitted into the sheet less the margins, centred when
 * @p centred, else at the margins; without it the picture fills that space
 * (UpdateAlbumPrintPosition).
 */
QRect previewPagePlacement(const QSize &picture, const QSize &sheet, const QSize &previewArea, int marginPercent,
                           bool currentRatio, bool centred);

/**
 * The picture on the preview sheet, relative to the sheet: margins of
 * round(preview area × percent / 100), the picture fitted into the rest,
 * centred both ways when @p centred (UpdateImagePrintPosition).
 */
QRect previewPicturePlacement(const QSize &picture, const QSize &sheet, const QSize &previewArea,
                              int horizontalPercent, int verticalPercent, bool centred);

} // namespace PrintLayout
