// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/vectorpicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace {

// Edges come out a little differently when a vector picture is drawn
// again; what SVG cannot do changes whole areas.
constexpr double MaxMeanDifference = 2.0;
// The largest share of pixels that may count as changed: 0.5%.
constexpr double MaxChangedShare = 0.005;
// A pixel counts as changed when its biggest channel difference is more than this.
constexpr int ChangedDifference = 64;

// For each pixel, takes the largest difference across red, green, blue and alpha. It then checks
// both the mean difference and the share of strongly changed pixels.
bool looksAlike(const QImage &a, const QImage &b)
{
    // Both images are brought to one format so their channels can be compared value for value.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Images of different sizes never match. This check, together with the null check, also keeps
    // the division below away from zero pixels.
    if (x.size() != y.size() || x.isNull())
        return false;
    qint64 sum = 0;
    qint64 changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
            sum += d;
            changed += d > ChangedDifference;
        }
    }
    const double pixels = double(x.width()) * x.height();
    // For example, a 100×100 image passes with a mean difference of 2 or less per pixel and at
    // most 50 pixels changed by more than 64.
    return sum / pixels <= MaxMeanDifference && changed / pixels <= MaxChangedShare;
}

} // namespace

// Paints once into QSvgGenerator, draws the resulting SVG back into pixels at the reference's
// size, and hands the SVG out only when that redraw matches the reference.
QByteArray vectorPictureSvg(const std::function<void(QPainter &)> &paint, const QSize &size, const QImage &reference)
{
    if (size.isEmpty() || reference.isNull() || !paint)
        return {};
    // The SVG engine makes pixmaps for patterns, which need a GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The generator and painter live in this scope. painter.end() completes the document in
        // the buffer before buffer.data() is read.
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // Fonts given in points come out as large as on the page.
        generator.setResolution(96);
        QPainter painter;
        if (!painter.begin(&generator))
            return {};
        paint(painter);
        painter.end();
    }
    const QByteArray svg = buffer.data();

    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // The reference can be larger than size, for example twice as large. The renderer stretches
    // the viewBox over the reference's full area so the two images can be compared pixel for
    // pixel.
    QImage again(reference.size(), QImage::Format_ARGB32_Premultiplied);
    again.fill(Qt::transparent);
    {
        QPainter painter(&again);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(reference.size())));
    }
    // On a mismatch the SVG is dropped, and the caller keeps its pixel picture.
    return looksAlike(again, reference) ? svg : QByteArray();
}
