// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printlayout.h"

#include <algorithm>

#include "imaging/fitrect.h"

namespace PrintLayout {

Orientation bestOrientation(const QSize &content, const QSize &printerPage, bool printerLandscape,
                            int horizontalPercent, int verticalPercent)
{
    // Works in portrait terms: a landscape page of 1100 × 850 becomes 850 × 1100.
    const QSize portrait = printerLandscape ? printerPage.transposed() : printerPage;
    const int pw = portrait.width(), ph = portrait.height();
    // Rounds half to even, so 850 × 3 % = 25.5 gives 26; each share is taken off the sheet once.
    const auto share = [](int length, int percent) { return roundHalfEven(double(length) * percent / 100.0); };
    const QRect upright = fitRect(content.width(), content.height(), pw - share(pw, horizontalPercent),
                                  ph - share(ph, verticalPercent), 0, 0, FitOptions{});
    // For landscape, the same content is fitted into the sheet turned on its side: width ph and
    // height pw, each less its percentage.
    const QRect lying = fitRect(content.width(), content.height(), ph - share(ph, horizontalPercent),
                                pw - share(pw, verticalPercent), 0, 0, FitOptions{});
    // Only the fitted widths are compared, and a tie keeps portrait.
    return upright.width() < lying.width() ? Orientation::Landscape : Orientation::Portrait;
}

QRect usableArea(const QSize &paper, const QMargins &unprintable)
{
    // The largest margin is used on all four sides, and negative margins count as 0. For example,
    // margins 10, 20, 15, 12 on 1000 × 1400 give m = 20 and the rectangle (20, 20, 960, 1360).
    const int m = std::max({unprintable.left(), unprintable.top(), unprintable.right(), unprintable.bottom(), 0});
    // The size is clamped at 0 when the margins together exceed the paper.
    return QRect(m, m, std::max(paper.width() - 2 * m, 0), std::max(paper.height() - 2 * m, 0));
}

QRect usableAreaOnDevice(const QPageLayout &layout, int dpi)
{
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // QRect's right() and bottom() are inclusive on both rectangles, so subtracting them gives the
    // true margin widths.
    const QMargins unprintable(paint.left() - full.left(), paint.top() - full.top(), full.right() - paint.right(),
                               full.bottom() - paint.bottom());
    // The result is moved into painter coordinates. With the paint rectangle at (30, 40) and m =
    // 40, the area starts at (10, 0).
    return usableArea(full.size(), unprintable).translated(-paint.topLeft());
}

QRect pageTarget(const QSize &source, const QSize &usable, bool stretch, bool centre)
{
    // An empty source would divide by zero below, so it is handled like stretch.
    if (stretch || source.isEmpty())
        return QRect(QPoint(0, 0), usable);
    const double sx = double(usable.width()) / source.width();
    const double sy = double(usable.height()) / source.height();
    // The smaller scale limits the fit. For a 800 × 600 source in a 400 × 400 area, sx = 0.5 and
    // sy ≈ 0.67, so the height is 300 and the centred y is 200 − 150 = 50.
    if (sx < sy) {
        const int height = roundHalfEven(source.height() * sx);
        return QRect(0, centre ? usable.height() / 2 - height / 2 : 0, usable.width(), height);
    }
    const int width = roundHalfEven(source.width() * sy);
    return QRect(centre ? usable.width() / 2 - width / 2 : 0, 0, width, usable.height());
}

QRect imageTarget(const QSize &image, const QSize &usable, int horizontalPercent, int verticalPercent,
                  bool centreHorizontally, bool centreVertically)
{
    // a and b are the margins on each side; the box is the area less twice each margin, with its
    // origin at (a, b).
    const int a = roundHalfEven(usable.width() * horizontalPercent / 100.0);
    const int b = roundHalfEven(usable.height() * verticalPercent / 100.0);
    FitOptions options;
    options.centreHorizontally = centreHorizontally;
    options.centreVertically = centreVertically;
    return fitRect(image.width(), image.height(), usable.width() - 2 * a, usable.height() - 2 * b, a, b, options);
}

QRect previewSheet(const QSize &paper, const QSize &previewArea)
{
    FitOptions options;
    options.centreHorizontally = true;
    options.centreVertically = true;
    return fitRect(paper.width(), paper.height(), previewArea.width(), previewArea.height(), 0, 0, options);
}

QRect previewPagePlacement(const QSize &picture, const QSize &sheet, const QSize &previewArea, int marginPercent,
                           bool currentRatio, bool centred)
{
    // The extra pixel keeps the picture off the sheet's frame. With a 240 area and 5 %, the margin
    // is 12 + 1 = 13.
    const int a = roundHalfEven(previewArea.width() * marginPercent / 100.0) + 1;
    const int b = roundHalfEven(previewArea.height() * marginPercent / 100.0) + 1;
    // The box is clamped at 0 when the margins are wider than a small sheet.
    const int boxWidth = std::max(sheet.width() - 2 * a, 0), boxHeight = std::max(sheet.height() - 2 * b, 0);
    // Without the current ratio, the picture is stretched to the whole box whatever its
    // proportions.
    if (!currentRatio)
        return QRect(a, b, boxWidth, boxHeight);
    FitOptions options;
    options.centreHorizontally = centred;
    options.centreVertically = centred;
    return fitRect(picture.width(), picture.height(), boxWidth, boxHeight, a, b, options);
}

QRect previewPicturePlacement(const QSize &picture, const QSize &sheet, const QSize &previewArea,
                              int horizontalPercent, int verticalPercent, bool centred)
{
    // The margins are measured on the preview area but subtracted from the sheet, so they stay the
    // same whatever the paper shape.
    const int a = roundHalfEven(previewArea.width() * horizontalPercent / 100.0);
    const int b = roundHalfEven(previewArea.height() * verticalPercent / 100.0);
    FitOptions options;
    options.centreHorizontally = centred;
    options.centreVertically = centred;
    return fitRect(picture.width(), picture.height(), std::max(sheet.width() - 2 * a, 0),
                   std::max(sheet.height() - 2 * b, 0), a, b, options);
}

} // namespace PrintLayout
