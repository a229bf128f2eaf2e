// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/picture/picturedecoration.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

#include "imaging/fitrect.h"
#include "storage/objectrecord.h"

namespace {

// The rotation margin reaches the full frame width at this angle (mod 90).
constexpr double FullRotationMarginAngle = 55.0;
// A rotated frame also needs a few pixels for its antialiased edge.
constexpr int RotationEdge = 3;

int scaledWidth(int width, double scale)
{
    // Rounds the scaled width to whole pixels.
    return roundHalfEven(width * scale);
}

} // namespace

int PictureDecoration::drawnFrameWidth() const
{
    if (!border)
        return 0;
    // A two-colour frame with inner width 4 and outer width 2 draws 6. A one-colour frame draws
    // only its inner 4, whatever the outer width is.
    return frame.innerWidth + (frame.twoColor ? frame.outerWidth : 0);
}

int PictureDecoration::shadowMargin() const
{
    // Offset -3 with radius 4 needs 2 × 3 + 5 × 4 = 26. The absolute value gives a negative offset
    // the same room.
    return shadow ? 2 * std::abs(shadowSettings.offset) + 5 * shadowSettings.radius : 0;
}

int PictureDecoration::rotationMargin() const
{
    // Taking the angle mod 90 gives 90, 180 and 270 no margin. With a 6-pixel frame at 30°: 30 /
    // 55 × 100 = 54.5, rounded to 55%, so 3.3 becomes 3, plus 3 for the edge, giving 6. At 80° the
    // share is 145%, so 8.7 becomes 9, and the margin is 12. A margin that rounds to 0 also skips
    // the edge allowance.
    const int reduced = angle % 90;
    const int percent = roundHalfEven(std::abs(reduced) / FullRotationMarginAngle * 100);
    const int margin = roundHalfEven(percent * drawnFrameWidth() / 100.0);
    return margin > 0 ? margin + RotationEdge : 0;
}

int PictureDecoration::margin() const
{
    // A 6-pixel frame, a 26-pixel shadow and a 6-pixel rotation margin give 12 + 26 + 6 = 44
    // pixels on each axis.
    return 2 * drawnFrameWidth() + shadowMargin() + rotationMargin();
}

PictureDecoration PictureDecoration::scaled(double scale) const
{
    // The copy keeps every switch, the angle and the colours; only the widths grow. At scale 2.5
    // an inner width of 4 becomes 10.
    PictureDecoration result = *this;
    result.frame.innerWidth = scaledWidth(frame.innerWidth, scale);
    result.frame.outerWidth = scaledWidth(frame.outerWidth, scale);
    result.shadowSettings.radius = scaledWidth(shadowSettings.radius, scale);
    result.shadowSettings.offset = scaledWidth(shadowSettings.offset, scale);
    return result;
}

QString PictureDecoration::signature() const
{
    // Frame and shadow values are written only while their switch is on, so two decorations whose
    // frame is off give the same text even when their stored widths differ.
    QString text = QStringLiteral("a%1q%2").arg(angle).arg(quality);
    if (border)
        text += QStringLiteral("b%1,%2,%3,%4,%5")
                    .arg(int(frame.twoColor))
                    .arg(frame.innerWidth)
                    .arg(frame.innerColor.value())
                    .arg(frame.outerWidth)
                    .arg(frame.outerColor.value());
    if (shadow)
        text += QStringLiteral("s%1,%2,%3").arg(shadowSettings.radius).arg(shadowSettings.offset).arg(
            shadowSettings.color.value());
    if (corners)
        text += QStringLiteral("c");
    if (blackAndWhite)
        text += QStringLiteral("g");
    if (transparent)
        text += QStringLiteral("t");
    return text;
}

PictureDecoration pictureDecorationFromRecord(const ObjectRecord &record, int quality)
{
    PictureDecoration decoration;
    decoration.border = record.option(2);
    decoration.frame = record.border;
    // A frame or shadow switched on without widths gets the standard one.
    if (decoration.frame.innerWidth == 0 && decoration.frame.outerWidth == 0)
        decoration.frame = BorderRecord{};
    decoration.shadow = record.autostart;
    decoration.shadowSettings = record.shadow;
    if (decoration.shadowSettings.radius == 0 && decoration.shadowSettings.offset == 0)
        decoration.shadowSettings = ShadowRecord{};
    decoration.corners = record.option(1);
    // Brings any angle into 0 … 359: -90 gives ((-90 + 360) % 360) = 270, and 450 gives 90.
    decoration.angle = ((record.displayAngle % 360) + 360) % 360;
    decoration.blackAndWhite = record.option(5);
    decoration.transparent = record.transparent;
    decoration.quality = std::clamp(quality, 0, 2);
    return decoration;
}

QSizeF rotatedBoundingSize(const QSizeF &size, int angle)
{
    // The bounding box repeats every 180°, and the absolute cosine and sine keep both sides
    // positive. A 100 × 50 size at 90° gives 50 × 100; at 45° it gives about 106 × 106.
    const double radians = qDegreesToRadians(double(angle % 180));
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    return QSizeF(size.width() * c + size.height() * s, size.width() * s + size.height() * c);
}

QSize pictureTargetSize(const QSize &imageSize, const QSize &area, const PictureDecoration &decoration)
{
    const int availableWidth = area.width() - decoration.margin();
    const int availableHeight = area.height() - decoration.margin();
    if (availableWidth <= 0 || availableHeight <= 0 || imageSize.isEmpty())
        return QSize(1, 1);
    const QSizeF turned = rotatedBoundingSize(QSizeF(imageSize), decoration.angle);
    // The factor fits the turned box into the free room, and the image itself is scaled by it. An
    // image of 400 × 300 in a 500 × 400 area with a margin of 44 has 456 × 356 free. At angle 0, k
    // = min(356 / 300, 456 / 400) = 1.14, giving 456 × 342.
    const double k = std::min(availableHeight / turned.height(), availableWidth / turned.width());
    return QSize(std::max(1, int(std::lround(imageSize.width() * k))),
                 std::max(1, int(std::lround(imageSize.height() * k))));
}
