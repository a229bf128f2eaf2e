// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/objects/shapepainter.h"

#include <QPainter>

#include <algorithm>

#include "page/objects/shapegradient.h"
#include "page/objects/shapelayers.h"
#include "page/objects/shapestyle.h"

namespace {

// The longest side that is drawn. At this limit one ARGB32 image takes 16384 × 16384 × 4 bytes,
// which is 1 GiB.
constexpr int MaxSide = 16384;

bool drawableSize(const QSize &size)
{
    return !size.isEmpty() && size.width() <= MaxSide && size.height() <= MaxSide;
}

QRgb opaque(VclColor c)
{
    // The alpha is forced to 0xFF, because an opaque pixel is the same in premultiplied and
    // straight form; paintMask() can then write colours straight into the premultiplied image.
    return c.toQColor().rgb() | 0xFF000000u;
}

void paintMask(QImage &image, const ShapeMask &mask, QRgb colour)
{
    mask.forEachSpan([&image, colour](int y, int x0, int x1) {
        // The image and the masks have the same size, so every span lies within the scan line.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + x0, line + x1, colour);
    });
}

void copyMask(QImage &image, const ShapeMask &mask, const QImage &source)
{
    mask.forEachSpan([&image, &source](int y, int x0, int x1) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            // Pixels no band reached keep what was under the shape.
            if (qAlpha(from[x]) != 0)
                line[x] = from[x];
        }
    });
}

} // namespace

QImage renderShapeImage(const ShapeStyle &shapeSpec, const QSize &size)
{
    if (!drawableSize(size))
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb brush = opaque(shapeSpec.brushColor);
    // Layers are painted in order and each one overwrites the pixels beneath it, so an outline
    // lands on top of its fill.
    for (const ShapeLayer &layer : buildShapeLayers(shapeSpec, size)) {
        switch (layer.role) {
        case ShapeLayer::Role::Brush:
        case ShapeLayer::Role::PenGap: paintMask(image, layer.mask, brush); break;
        case ShapeLayer::Role::Pen: paintMask(image, layer.mask, opaque(shapeSpec.pen.color)); break;
        case ShapeLayer::Role::Gradient:
            // The brush colour is the gradient's first colour. The gradient is rendered over the
            // whole control and only the mask's pixels are copied.
            copyMask(image, layer.mask,
                     renderShapeGradient(shapeSpec.gradientStyle, brush, opaque(shapeSpec.gradientColor), size));
            break;
        }
    }
    return image;
}

void paintShape(QPainter &painter, const ShapeStyle &shapeSpec, const QRect &bounds)
{
    const QImage image = renderShapeImage(shapeSpec, bounds.size());
    if (!image.isNull())
        painter.drawImage(bounds.topLeft(), image);
}

QRegion shapeOutline(const ShapeStyle &shapeSpec, const QSize &size)
{
    if (!drawableSize(size))
        return QRegion();
    ShapeMask all(size);
    // The union includes PenGap layers, so the gaps of a dotted outline count as painted.
    for (const ShapeLayer &layer : buildShapeLayers(shapeSpec, size))
        all.unite(layer.mask);
    return all.toRegion();
}

QRegion shapeClickArea(const QRect &bounds)
{
    return QRegion(bounds);
}

const QImage &ShapeImageCache::image(const ShapeStyle &shapeSpec, const QSize &size)
{
    // Renders again when nothing is cached yet, or when the size or the style differs from the
    // last call. The null image of a size that cannot be drawn is cached as well.
    if (!m_valid || size != m_size || !(shapeSpec == m_spec)) {
        m_image = renderShapeImage(shapeSpec, size);
        m_spec = shapeSpec;
        m_size = size;
        m_valid = true;
    }
    return m_image;
}

void ShapeImageCache::paint(QPainter &painter, const ShapeStyle &shapeSpec, const QRect &bounds)
{
    const QImage &rendered = image(shapeSpec, bounds.size());
    if (!rendered.isNull())
        painter.drawImage(bounds.topLeft(), rendered);
}
