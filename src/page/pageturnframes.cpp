// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/pageturnframes.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

namespace PageTurnFrames {

namespace {

int divideHalfEven(int numerator, int denominator)
{
    int quotient = numerator / denominator;
    const int twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

/** The part of @p polygon on the side of the line where (x − point)·normal ≤ 0 (one Sutherland–Hodgman pass). */
QPolygonF clipToHalfPlane(const QPolygonF &polygon, const QPointF &point, const QPointF &normal)
{
    QPolygonF out;
    const qsizetype n = polygon.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = polygon.at(i);
        const QPointF b = polygon.at((i + 1) % n);
        const double da = dot(a - point, normal);
        const double db = dot(b - point, normal);
        if (da <= 0)
            out << a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            out << a + (b - a) * (da / (da - db));
    }
    return out;
}

QPointF reflect(const QPointF &x, const QPointF &point, const QPointF &normal)
{
    return x - normal * (2 * dot(x - point, normal));
}

/** How far the flap's shadow reaches onto the uncovered page. */
double shadowReach(const QSize &size)
{
    return std::clamp(std::min(size.width(), size.height()) * 0.06, 8.0, 48.0);
}

} // namespace

int wipePercent(int step)
{
    const int n = 10 - std::clamp(step, 0, WipeSteps - 1);
    return divideHalfEven(100 * n * (22 - n), 121);
}

int wipeWidth(int fullWidth, int step)
{
    return divideHalfEven(fullWidth * wipePercent(step), 100);
}

void paintWipePanel(QPainter &painter, const QImage &oldPage, int panelWidth, int fullWidth)
{
    const int height = oldPage.height();
    painter.drawImage(QPoint(0, 0), oldPage, QRect(0, 0, panelWidth, height));
    if (panelWidth < fullWidth && panelWidth >= 2)
        painter.fillRect(QRect(std::max(panelWidth - 3, 0), 0, 2, height), Qt::black);
}

CurlGeometry curlGeometry(const QSize &size, double progress, bool forward)
{
    const double w = size.width(), h = size.height();
    const double t = std::clamp(progress, 0.0, 1.0);
    // Worked out for the lower right corner; a backward turn is its mirror image.
    const QPointF corner(w, h);
    // The corner travels to the far side of the page, lifted on the way; at the end
    // the fold lies on the left edge and the whole page has turned over.
    const QPointF moved(w - 2 * w * t, h - 0.35 * h * std::sin(M_PI * t));
    CurlGeometry g;
    const QPolygonF page(QRectF(0, 0, w, h));
    const QPointF delta = corner - moved;
    const double length = std::hypot(delta.x(), delta.y());
    if (length < 1e-6) {
        g.flat = page;
        g.foldPoint = corner;
        g.foldNormal = QPointF(M_SQRT1_2, M_SQRT1_2);
    } else {
        g.foldNormal = delta / length;
        g.foldPoint = (corner + moved) / 2;
        g.flat = clipToHalfPlane(page, g.foldPoint, g.foldNormal);
        const QPolygonF turned = clipToHalfPlane(page, g.foldPoint, -g.foldNormal);
        QPolygonF flap;
        for (const QPointF &p : turned)
            flap << reflect(p, g.foldPoint, g.foldNormal);
        g.flap = flap;
        const double reach = shadowReach(size);
        g.shadow = clipToHalfPlane(turned, g.foldPoint + g.foldNormal * reach, g.foldNormal);
    }
    if (!forward) {
        const QTransform mirror(-1, 0, 0, 1, w, 0);
        g.flat = mirror.map(g.flat);
        g.flap = mirror.map(g.flap);
        g.shadow = mirror.map(g.shadow);
        g.foldPoint = mirror.map(g.foldPoint);
        g.foldNormal = QPointF(-g.foldNormal.x(), g.foldNormal.y());
    }
    return g;
}

void paintCurlFrame(QPainter &painter, const QImage &oldPage, const QImage &newPage, double progress, bool forward)
{
    const QSize size = oldPage.size();
    const CurlGeometry g = curlGeometry(size, progress, forward);
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    painter.drawImage(QPoint(0, 0), newPage);
    if (progress >= 1) {
        painter.restore();
        return; // turned over: nothing of the old page is left
    }
    painter.setPen(Qt::NoPen);

    // The turning part casts a shadow on the page it uncovers, darkest along the fold.
    const double reach = shadowReach(size);
    if (!g.shadow.isEmpty()) {
        QLinearGradient shade(g.foldPoint, g.foldPoint + g.foldNormal * reach);
        // The flap leaves the page at the end of the turn, and its shadow with it.
        const double fade = std::clamp((1.0 - progress) * 5, 0.0, 1.0);
        shade.setColorAt(0, QColor(0, 0, 0, int(110 * fade)));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(shade);
        painter.drawPolygon(g.shadow);
    }

    // The old page where it still lies flat, straight from its picture.
    painter.setBrush(QBrush(oldPage));
    painter.drawPolygon(g.flat);

    if (!g.flap.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A soft shadow of the flap on the old page.
        painter.setBrush(QColor(0, 0, 0, 45));
        painter.drawPolygon(g.flap.translated(-g.foldNormal * 4 + QPointF(0, 3)));
        // The back of the paper, lit where it bends and pale towards its tip.
        QLinearGradient paper(g.foldPoint, g.foldPoint - g.foldNormal * reach * 4);
        paper.setColorAt(0, QColor(196, 192, 184));
        paper.setColorAt(0.25, QColor(246, 244, 238));
        paper.setColorAt(1, QColor(228, 225, 218));
        painter.setBrush(paper);
        painter.setPen(QPen(QColor(120, 116, 110), 1));
        painter.drawPolygon(g.flap);
    }
    painter.restore();
}

} // namespace PageTurnFrames
