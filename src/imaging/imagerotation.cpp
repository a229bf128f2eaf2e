// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagerotation.h"

#include <QImage>
#include <QTransform>

#include <cmath>

namespace {

// Beyond this many pixels the high quality turn would need too much memory
// for its doubled copy; such pictures are turned with the fast filter.
constexpr qint64 LargestSupersampledPixels = qint64(4096) * 4096;

QImage supersampledTurn(const QImage &source, const QTransform &turn)
{
    const QSize target = QImage::trueMatrix(turn, source.width(), source.height())
                             .mapRect(QRect(QPoint(0, 0), source.size()))
                             .size();
    const QImage doubled = source.scaled(source.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage turned = doubled.transformed(turn, Qt::SmoothTransformation);
    if (turned.isNull())
        return QImage();
    // Shrinking by Qt's smooth filter averages each 2 x 2 block of samples.
    return turned.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool rotateBitmap(QImage &image, double clockwiseDegrees, ResampleQuality quality)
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
    const QTransform turn = QTransform().rotate(angle);
    QImage rotated;
    if (quarterTurn || quality == ResampleQuality::Low)
        rotated = source.transformed(turn, Qt::FastTransformation);
    else if (quality == ResampleQuality::High && qint64(source.width()) * source.height() <= LargestSupersampledPixels)
        rotated = supersampledTurn(source, turn);
    else
        rotated = source.transformed(turn, Qt::SmoothTransformation);
    if (rotated.isNull())
        return false;
    image = rotated;
    return true;
}

bool rotateBitmap(QImage &image, double clockwiseDegrees, bool smooth)
{
    return rotateBitmap(image, clockwiseDegrees, smooth ? ResampleQuality::Medium : ResampleQuality::Low);
}
