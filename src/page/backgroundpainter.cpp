// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/backgroundpainter.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <utility>

#include "page/gradientbands.h"

namespace {

// Writes colours straight into the image's pixel rows, so the image must have 32-bit pixels; the
// pointer is taken once and stays valid only while the image is not reallocated.
class RowFiller
{
public:
    // Takes the pixels once: narrow pieces fill many short rows.
    explicit RowFiller(QImage &image)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_bounds(image.rect())
    {
    }

    // QRect's right and bottom are inclusive, hence right()+1 as the end; for example QRect(2, 3,
    // 4, 1) fills x 2 to 5 of row 3.
    void fill(const QRect &r, QRgb c)
    {
        const QRect clipped = r.intersected(m_bounds);
        if (clipped.isEmpty())
            return;
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            fillRow(y, clipped.left(), clipped.right() + 1, c);
    }

    // Fills the half-open range [from, to) after clamping it to the image.
    void fillRow(int y, int from, int to, QRgb c)
    {
        if (y < 0 || y >= m_bounds.height())
            return;
        from = std::max(from, 0);
        to = std::min(to, m_bounds.width());
        if (from >= to)
            return;
        auto *line = reinterpret_cast<QRgb *>(m_bits + static_cast<qsizetype>(y) * m_stride);
        std::fill(line + from, line + to, c);
    }

private:
    uchar *m_bits;
    qsizetype m_stride;
    QRect m_bounds;
};

// A rectangle minus a rectangle inside it: up to four pieces.
void fillFrame(RowFiller &f, const QRect &outer, const QRect &inner, QRgb c)
{
    // Top and bottom strips span the full width, while the side strips cover only the inner rows.
    // For outer 0,0–9,9 and inner 2,2–7,7 that is rows 0–1, rows 8–9, and columns 0–1 and 8–9 of
    // rows 2–7. A piece that is not there comes out inverted and is skipped as empty.
    f.fill(QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inner.top() - 1)), c);
    f.fill(QRect(QPoint(outer.left(), inner.bottom() + 1), QPoint(outer.right(), outer.bottom())), c);
    f.fill(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), c);
    f.fill(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), c);
}

// Spans of one ellipse by row, kept so that the next band can reuse them.
struct EllipseRows {
    int top = 0;
    std::vector<std::pair<int, int>> spans;

    explicit EllipseRows(const GradientShape &shape) : top(shape.coverage().top()), spans(shape.ellipseSpans()) {}
    // Rows outside the ellipse give {0, 0}, an empty span.
    std::pair<int, int> at(int y) const
    {
        const int i = y - top;
        return i >= 0 && i < static_cast<int>(spans.size()) ? spans[i] : std::pair<int, int>{0, 0};
    }
};

// When the next ellipse's span on a row lies inside this one, only the two sides are painted, and
// the next band paints the middle. For example, span 10–50 with next 20–40 fills 10–20 and 40–50.
// Otherwise the whole span is painted.
void fillEllipse(RowFiller &f, const GradientShape &shape, const EllipseRows &rows, const EllipseRows *next)
{
    for (size_t i = 0; i < rows.spans.size(); ++i) {
        const int y = rows.top + static_cast<int>(i);
        const auto [from, to] = rows.spans[i];
        if (from >= to)
            continue;
        if (next) {
            const auto [nf, nt] = next->at(y);
            if (nf < nt && nf >= from && nt <= to) {
                f.fillRow(y, from, nf, shape.colour);
                f.fillRow(y, nt, to, shape.colour);
                continue;
            }
        }
        f.fillRow(y, from, to, shape.colour);
    }
}

void tile(QImage &target, const QImage &texture)
{
    QPainter p(&target);
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < target.height(); y += h) {
        for (int x = 0; x < target.width(); x += w)
            p.drawImage(x, y, texture);
    }
}

} // namespace

// Shapes are painted in order, each lying inside the one before. A shape followed by a contained
// shape of the same kind has only the part outside it painted, so most pixels are written once.
void fillGradientShapes(QImage &image, const std::vector<GradientShape> &shapes)
{
    RowFiller filler(image);
    std::unique_ptr<EllipseRows> current; // spans of shapes[k] when it is an ellipse
    for (size_t k = 0; k < shapes.size(); ++k) {
        const GradientShape &shape = shapes[k];
        const GradientShape *next = k + 1 < shapes.size() ? &shapes[k + 1] : nullptr;
        if (shape.ellipse) {
            // Spans are computed here only for the first ellipse or one that follows a rectangle;
            // otherwise they come from the previous step.
            if (!current)
                current = std::make_unique<EllipseRows>(shape);
            std::unique_ptr<EllipseRows> following;
            if (next && next->ellipse)
                following = std::make_unique<EllipseRows>(*next);
            fillEllipse(filler, shape, *current, following.get());
            // The next ellipse's spans are kept for its own step; they are null when the next
            // shape is not an ellipse.
            current = std::move(following);
            continue;
        }
        const QRect cover = shape.coverage();
        if (next && !next->ellipse) {
            const QRect inner = next->coverage();
            // A next rectangle not inside this one gets the whole rectangle painted, and the next
            // shape paints over it.
            if (!inner.isEmpty() && cover.contains(inner)) {
                fillFrame(filler, cover, inner, shape.colour);
                continue;
            }
        }
        filler.fill(cover, shape.colour);
    }
}

QImage renderBackground(const BackgroundFill &fill, const QSize &size)
{
    if (size.isEmpty())
        return QImage();
    // RGB32 matches the 32-bit writes of RowFiller.
    QImage image(size, QImage::Format_RGB32);
    if (fill.hasTexture()) {
        // White shows through wherever the texture is transparent.
        image.fill(Qt::white);
        tile(image, fill.texture);
        return image;
    }
    // Style 0 uses the start colour twice. Equal colours make no shapes, and the whole image takes
    // the start colour.
    const QRgb start = fill.start.rgb(), end = fill.style == 0 ? start : fill.end.rgb();
    const std::vector<GradientShape> shapes =
        start == end ? std::vector<GradientShape>() : gradientShapes(fill.style, start, end, size);
    // The first band of every other style covers the whole surface. On small surfaces the centre line
    // of the two-sided gradients can stay uncovered; it takes the colour of the centre.
    const bool twoSided = fill.style == 4 || fill.style == 5;
    // The end colour first gives the two-sided styles' centre line, which bands may leave
    // uncovered, the centre colour.
    if (shapes.empty() || twoSided)
        image.fill(shapes.empty() ? start : end);
    fillGradientShapes(image, shapes);
    return image;
}

void PageBackgroundPainter::setGradient(int style, const QColor &start, const QColor &end)
{
    // Drops any texture, so a later image shows the gradient.
    m_fill = BackgroundFill{style, start, style == 0 ? start : end, QImage()};
    invalidate();
}

void PageBackgroundPainter::setTexture(const QImage &texture)
{
    // A null texture is ignored and keeps the current fill.
    if (texture.isNull())
        return;
    m_fill.texture = texture;
    invalidate();
}

QImage PageBackgroundPainter::image(const QSize &size) const
{
    // The image is rebuilt only when the requested size differs from the cached one; both setters
    // call invalidate after changing the fill.
    if (m_cache.size() != size)
        m_cache = renderBackground(m_fill, size);
    return m_cache;
}

void PageBackgroundPainter::paint(QPainter &painter, const QSize &size) const
{
    // An empty size gives a null image, and nothing is drawn.
    const QImage img = image(size);
    if (!img.isNull())
        painter.drawImage(0, 0, img);
}
