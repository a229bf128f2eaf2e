// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>

class QImage;
class QPainter;
class QSize;

/**
 * The frames of a page turn, drawn from a picture of the old page and one of
 * the new page. Both pictures have the size of the page surface; every
 * function paints at the painter's origin.
 */
namespace PageTurnFrames {

constexpr int WipeSteps = 11;          ///< 99%, 97% … 17%, 0% of the width
constexpr int WipeStepMilliseconds = 100;
constexpr int CurlMilliseconds = 700;

/** The width left in step @p step (0 … 10) of the wipe, in percent: round(100 × n × (22 − n) / 121), n = 10 − step. */
int wipePercent(int step);
/** The snapshot panel's width in step @p step for a page @p fullWidth wide. */
int wipeWidth(int fullWidth, int step);
/**
 * The snapshot panel of the wipe, @p panelWidth of a @p fullWidth page: the
 * old picture's left part and, while it is narrower than the page, the black
 * edge of the turning page along its right side (TransFormPaint).
 */
void paintWipePanel(QPainter &painter, const QImage &oldPage, int panelWidth, int fullWidth);

/**
 * Where the curling page stands at @p progress (0 … 1): the part of the old
 * page still lying flat and the turned-over flap, in page coordinates.
 * Forward turns lift the lower right corner, backward turns the lower left.
 */
struct CurlGeometry {
    QPolygonF flat;   ///< the old page still lying flat
    QPolygonF flap;   ///< the back of the turning part, folded over the old page
    QPolygonF shadow; ///< the band of the uncovered page along the fold that the flap darkens
    QPointF foldPoint;  ///< a point of the fold line
    QPointF foldNormal; ///< unit normal of the fold line, pointing away from the flat part
};
CurlGeometry curlGeometry(const QSize &size, double progress, bool forward);

/** One frame of the curl: the new page, the old page's flat part, the flap with its shadows. */
void paintCurlFrame(QPainter &painter, const QImage &oldPage, const QImage &newPage, double progress, bool forward);

} // namespace PageTurnFrames
