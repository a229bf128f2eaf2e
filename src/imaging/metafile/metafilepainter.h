// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

class MetafileDc;
class QBrush;
class QColor;
class QFont;
class QImage;
class QPen;
class QPainter;

/**
 * Draws shapes, text and bitmaps given in logical coordinates with the
 * pen, brush, font, clip and mapping of a MetafileDc. Shared by the WMF and
 * EMF players.
 */
class MetafilePainter
{
public:
    /** Draws into \a target of \a painter, keeping the painter's transform and clip. */
    MetafilePainter(QPainter *painter, MetafileDc *dc, const QRectF &target);

    /** Fills with the current brush and outlines with the current pen, or adds to an open path. */
    void drawShape(const QPainterPath &shape, bool fill = true, bool stroke = true);
    /** Fills \a shape with the current brush only, never into an open path. */
    void fillPath(const QPainterPath &shape);
    /** Fills \a shape with \a brush (logical coordinates), ignoring the current brush. */
    void fillPath(const QPainterPath &shape, const QBrush &brush);
    void strokePath(const QPainterPath &shape);
    /** Fills \a rect (logical) with a plain colour. */
    void fillRect(const QRectF &rect, const QColor &color);

    struct TextRun
    {
        QPointF origin;               ///< logical reference point
        QString text;
        QList<qreal> dx;              ///< per-character advances in logical units (optional)
        quint32 options = 0;          ///< ETO_OPAQUE 2, ETO_CLIPPED 4
        QRectF rect;                  ///< logical opaque/clip rectangle
    };
    void drawText(const TextRun &run);

    /** Draws \a src of \a image into logical \a dest (negative sizes mirror) with raster operation \a rop. */
    void drawImage(const QRectF &dest, const QImage &image, const QRectF &src, quint32 rop);
    /** The raster operations that take no source bitmap. */
    void fillWithRop(const QRectF &dest, quint32 rop);

    enum class ArcKind { Arc, Pie, Chord };
    /**
     * The GDI arc inside \a box from the ray through \a start to the ray through
     * \a end, counter-clockwise unless \a clockwise; Pie and Chord are closed.
     */
    static QPainterPath arcPath(const QRectF &box, const QPointF &start, const QPointF &end,
                                ArcKind kind, bool clockwise);

    /**
     * How many times over one shape may cross the output: its lines, cut to
     * the output, may be at most this many times the output's width plus
     * height long. Drawing time grows with the square of the lines crossing
     * one pixel row, so a damaged record of thousands of points scattered
     * over the 16-bit range would take minutes; a sound drawing stays far below.
     */
    static constexpr int MaxCrossings = 64;
    /** Length of the lines of \a path mapped by \a toOutput, counting only their parts inside \a output. */
    static qreal lengthInside(const QPainterPath &path, const QTransform &toOutput, const QRectF &output);
    /**
     * \a path, ended at the element where lengthInside() passes MaxCrossings
     * times the output's width plus height; unchanged when it stays below.
     */
    static QPainterPath boundedForOutput(const QPainterPath &path, const QTransform &toOutput, const QRectF &output);


private:
    void applyClip();
    /** Cuts a huge shape down to the output area; true when \a path is now in output coordinates. */
    bool fitToOutput(QPainterPath *path, QPen *pen, bool closed) const;
    QPen currentPen() const;
    QBrush currentBrush() const;
    QFont currentFont(qreal emPixels) const;

    QPainter *m_painter;
    MetafileDc *m_dc;
    QTransform m_base;          // the caller's transform
    QPainterPath m_baseClip;    // the target within the caller's clip, in the caller's coordinates
};
