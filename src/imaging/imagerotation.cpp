// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagerotation.h"

#include <QImage>
#include <QTransform>

#include <cmath>

bool RotateBitmap(QImage &image, double clockwiseDegrees, bool smooth)
{
    if (image.isNull() || !std::isfinite(clockwiseDegrees))
        return false;
    const double angle = std::fmod(std::fmod(clockwiseDegrees, 360.0) + 360.0, 360.0);
    if (angle == 0.0)
        return true;
    const bool quarterTurn = std::fmod(angle, 90.0) == 0.0;
    // Corners uncovered by the turn need an alpha channel to stay empty.
    const QImage source = quarterTurn || image.hasAlphaChannel()
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Qt's y axis points down, so a positive angle turns clockwise on screen.
    const QImage rotated = source.transformed(QTransform().rotate(angle),
                                              smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (rotated.isNull())
        return false;
    image = rotated;
    return true;
}
