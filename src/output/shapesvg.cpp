// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/shapesvg.h"

#include "page/objects/shapegeometry.h"
#include "page/objects/shapestyle.h"

namespace {

// Uses up to eight significant digits in 'g' form, so whole numbers and halves print without
// trailing zeros; for example, 12.5 gives "12.5" and 3.0 gives "3".
QString number(double value)
{
    return QString::number(value, 'g', 8);
}

/** The outline rectangle of a GDI rectangle, its stroke centred inside it. */
QString rectAttributes(const GdiRect &r, double stroke)
{
    // The rectangle is inset by half the stroke so the centred stroke ends exactly on the GDI
    // edges. For example, rect 0..10 by 0..6 with stroke 2 gives x=1 y=1 width=8 height=4. Width
    // and height never go below 0.
    const double half = stroke / 2;
    return QStringLiteral("x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
        .arg(number(r.left + half), number(r.top + half), number(std::max(0.0, r.right - r.left - stroke)),
             number(std::max(0.0, r.bottom - r.top - stroke)));
}

// Builds a closed path round the rectangle, with every edge moved inward by half. A negative half
// moves the edges outward instead. %1 is reused for the final H back to the left edge.
QString rectPath(const GdiRect &r, double half)
{
    return QStringLiteral("M%1 %2H%3V%4H%1Z")
        .arg(number(r.left + half), number(r.top + half), number(r.right - half), number(r.bottom - half));
}

} // namespace

QString shapeSvg(const ShapeStyle &style, const QSize &size)
{
    // An empty string is what tells the caller to fall back to a picture. Both gradient fills and
    // empty sizes produce it.
    if (style.hasGradient() || size.isEmpty())
        return QString();
    const ShapeFigure figure = buildShapeFigure(style, size);
    const bool outlined = style.pen.style != ShapePen::Style::Clear;
    // Works out the stroke width. A clear pen gives 0, a dotted pen always gives 1, and any other
    // pen gives its width but at least 1, so width 0 gives 1.
    const double stroke = !outlined ? 0.0 : style.pen.style == ShapePen::Style::Dot ? 1.0 : std::max(1, style.pen.width);
    // Colours come from QColor::name as "#rrggbb". A clear brush gives fill="none".
    QString paint = QStringLiteral(" fill=\"%1\"").arg(style.brushClear ? QStringLiteral("none") : style.brushColor.toQColor().name());
    if (outlined) {
        paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(style.pen.color.toQColor().name(), number(stroke));
        if (style.pen.style == ShapePen::Style::Dot)
            paint += QStringLiteral(" stroke-dasharray=\"1 1\"");
    } else {
        paint += QStringLiteral(" stroke=\"none\"");
    }
    const double half = stroke / 2;
    QString element;
    switch (figure.kind) {
    case ShapeFigure::Kind::Ellipse: {
        const GdiRect &r = figure.rect;
        // The centre is the midpoint of the rectangle. Each radius shrinks by half the stroke, so
        // the outline stays inside the figure. For example, rect 0..20 by 0..10 with stroke 2
        // gives cx=10 cy=5 rx=9 ry=4.
        element = QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5/>")
                      .arg(number((r.left + r.right) / 2.0), number((r.top + r.bottom) / 2.0),
                           number(std::max(0.0, (r.right - r.left - stroke) / 2)),
                           number(std::max(0.0, (r.bottom - r.top - stroke) / 2)), paint);
        break;
    }
    case ShapeFigure::Kind::Rectangle: {
        const GdiRect &r = figure.rect;
        // An outlined rectangle that is no wider or no taller than its stroke becomes a solid bar
        // in the pen colour, at least 1 pixel each way. For example, width 1, height 30 and stroke
        // 2 gives a 1×30 bar.
        if (outlined && (r.right - r.left <= stroke || r.bottom - r.top <= stroke)) {
            // A line: no room inside the outline, and SVG draws no rectangle without area.
            element = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
                          .arg(number(r.left), number(r.top), number(std::max(1, r.right - r.left)),
                               number(std::max(1, r.bottom - r.top)), style.pen.color.toQColor().name());
            break;
        }
        element = QStringLiteral("<rect %1%2/>").arg(rectAttributes(r, stroke), paint);
        break;
    }
    case ShapeFigure::Kind::RoundRect:
        // The corner size holds the full diameter of the rounding, so it is halved to get the SVG
        // radius; a corner of 12×8 gives rx=6 ry=4.
        element = QStringLiteral("<rect %1 rx=\"%2\" ry=\"%3\"%4/>")
                      .arg(rectAttributes(figure.rect, stroke), number(figure.corner.width() / 2.0),
                           number(figure.corner.height() / 2.0), paint);
        break;
    case ShapeFigure::Kind::Frame:
        // Draws the outer rectangle inset by half the stroke and the inner one grown by half the
        // stroke. With the evenodd rule, only the band between the two paths is filled.
        element = QStringLiteral("<path fill-rule=\"evenodd\" d=\"%1%2\"%3/>")
                      .arg(rectPath(figure.rect, half), rectPath(figure.inner, -half), paint);
        break;
    case ShapeFigure::Kind::Polygon: {
        QStringList points;
        for (const QPoint &p : figure.points)
            points.append(number(p.x() + 0.5) + u',' + number(p.y() + 0.5));
        element = QStringLiteral("<polygon points=\"%1\"%2/>").arg(points.join(u' '), paint);
        break;
    }
    }
    // The viewBox equals the size, so SVG units are page pixels. The chained arg calls fill %1 and
    // %2 twice each.
    return QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">%3</svg>")
        .arg(size.width())
        .arg(size.height())
        .arg(element);
}
