// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPolygon>
#include <QRect>
#include <QSize>

/**
 * Writes a small placeable Windows metafile of filled figures: each figure
 * uses the fill and outline set last. The picture spans (0, 0) to the
 * logical size, @p unitsPerInch of them to the inch.
 */
class WmfWriter
{
public:
    WmfWriter(const QSize &logicalSize, int unitsPerInch);

    void setFill(const QColor &colour);
    /** An outline of @p width logical units; 0 draws none. */
    void setOutline(const QColor &colour, int width);

    void rectangle(const QRect &rect);
    void ellipse(const QRect &rect);
    void polygon(const QPolygon &points);

    /** The whole file: placeable header, metafile header, records and the end record. */
    QByteArray finish() const;

private:
    void record(quint16 function, const QList<qint16> &params);
    void selectTools();

    QSize m_size;
    int m_unitsPerInch;
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
    int m_outlineWidth = 1;
    QByteArray m_records;
    quint32 m_largestRecord = 3;
};
