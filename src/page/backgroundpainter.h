// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

class QPainter;
struct GradientShape;

/** What a page background shows: a solid colour or a gradient, or a tiled texture. */
struct BackgroundFill {
    int style = 0;              ///< 0 solid, 1 ... 10 gradients (PageBackground styles)
    QColor start = Qt::white;   ///< first colour
    QColor end = Qt::white;     ///< second colour (the first again for a solid fill)
    QImage texture;             ///< when not null it is tiled and the colours are unused

    bool hasTexture() const { return !texture.isNull(); }
};

/**
 * Paints a background fill at a given surface size. Gradients are drawn as
 * the album format's 255 bands so that they match pixel for pixel; a texture
 * is tiled from the top-left corner (RenderBackground).
 */
QImage renderBackground(const BackgroundFill &fill, const QSize &size);

/**
 * Fills @p shapes into @p image in order, clipped to the image, each covering
 * GradientShape::coverage() (ellipses: GradientShape::ellipseSpan()). Parts
 * that the next shape is certain to cover are skipped, which keeps nested
 * gradients at one write per pixel without changing the result (FillGradientShapes).
 */
void fillGradientShapes(QImage &image, const std::vector<GradientShape> &shapes);

/**
 * The background painter of the page surface. It keeps the fill applied at
 * the last page load and a rendering at the last painted size, so repaints
 * and the rendering for output cost a blit.
 */
class PageBackgroundPainter
{
public:
    /** Gradient or solid style 0 ... 10; clears the texture. */
    void setGradient(int style, const QColor &start, const QColor &end);
    /** A texture to tile; a null image is ignored. */
    void setTexture(const QImage &texture);

    const BackgroundFill &fill() const { return m_fill; }

    /** The background at @p size (cached until the fill or size changes). */
    QImage image(const QSize &size) const;
    /** Paints the background of a surface of @p size at the painter's origin. */
    void paint(QPainter &painter, const QSize &size) const;

private:
    void invalidate() { m_cache = QImage(); }

    BackgroundFill m_fill;
    mutable QImage m_cache;
};
