// SPDX-License-Identifier: GPL-3.0-or-later
#include "wmfwriter.h"

namespace {

// The record functions of a Windows metafile.
enum : quint16 {
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaSetBkMode = 0x0102,
    MetaSelectObject = 0x012D,
    MetaDeleteObject = 0x01F0,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateBrushIndirect = 0x02FC,
    MetaRectangle = 0x041B,
    MetaEllipse = 0x0418,
    MetaPolygon = 0x0324,
};

// Little-endian: 0x020B is written as 0B then 02.
void putWord(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// Low word first, so the whole dword is little-endian too.
void putDword(QByteArray &out, quint32 value)
{
    putWord(out, quint16(value & 0xFFFF));
    putWord(out, quint16(value >> 16));
}

// A COLORREF as two 16-bit parameters: 0x00BBGGRR.
QList<qint16> colourRef(const QColor &c)
{
    // For example red 200, green 100, blue 50 gives the words 25800 and 50.
    return {qint16(c.red() | (c.green() << 8)), qint16(c.blue())};
}

} // namespace

// The window origin and extent records must precede every figure; like all parameters here they
// are given y before x, so height comes before width. Background mode 1 is transparent.
WmfWriter::WmfWriter(const QSize &logicalSize, int unitsPerInch)
    : m_size(logicalSize)
    , m_unitsPerInch(unitsPerInch)
{
    record(MetaSetWindowOrg, {0, 0});
    record(MetaSetWindowExt, {qint16(m_size.height()), qint16(m_size.width())});
    record(MetaSetBkMode, {1});
}

void WmfWriter::setFill(const QColor &colour)
{
    m_fill = colour;
}

void WmfWriter::setOutline(const QColor &colour, int width)
{
    m_outline = colour;
    m_outlineWidth = width;
}

void WmfWriter::record(quint16 function, const QList<qint16> &params)
{
    // The size counts 16-bit words: two for the size itself, one for the function, then the
    // parameters, so a rectangle record is 7 words.
    const quint32 words = 3 + quint32(params.size());
    putDword(m_records, words);
    putWord(m_records, function);
    for (qint16 p : params)
        putWord(m_records, quint16(p));
    m_largestRecord = qMax(m_largestRecord, words);
}

// Each figure makes its own brush (object 0) and pen (object 1) and deletes them after.
void WmfWriter::selectTools()
{
    record(MetaCreateBrushIndirect, QList<qint16>{0} + colourRef(m_fill) + QList<qint16>{0});
    record(MetaSelectObject, {0});
    // The pen record takes style, width, an unused 0 and the colour; a width of 0 selects the null
    // pen, so no outline is drawn.
    const qint16 penStyle = m_outlineWidth > 0 ? 0 : 5; // PS_SOLID or PS_NULL
    record(MetaCreatePenIndirect,
           QList<qint16>{penStyle, qint16(m_outlineWidth), 0} + colourRef(m_outline));
    record(MetaSelectObject, {1});
}

void WmfWriter::rectangle(const QRect &r)
{
    selectTools();
    // Coordinates go bottom, right, top, left, and 1 is added because QRect's right and bottom are
    // inclusive: QRect(0, 0, 10, 10) has right 9, written as 10.
    record(MetaRectangle, {qint16(r.bottom() + 1), qint16(r.right() + 1), qint16(r.top()), qint16(r.left())});
    record(MetaDeleteObject, {0});
    record(MetaDeleteObject, {1});
}

void WmfWriter::ellipse(const QRect &r)
{
    selectTools();
    record(MetaEllipse, {qint16(r.bottom() + 1), qint16(r.right() + 1), qint16(r.top()), qint16(r.left())});
    record(MetaDeleteObject, {0});
    record(MetaDeleteObject, {1});
}

void WmfWriter::polygon(const QPolygon &points)
{
    selectTools();
    // A point count followed by x,y pairs, so n points make a record of 4 + 2n words.
    QList<qint16> params{qint16(points.size())};
    for (const QPoint &p : points)
        params << qint16(p.x()) << qint16(p.y());
    record(MetaPolygon, params);
    record(MetaDeleteObject, {0});
    record(MetaDeleteObject, {1});
}

// Builds the file from a copy of the records, so it can be called more than once and more figures
// can still be added.
QByteArray WmfWriter::finish() const
{
    QByteArray placeable;
    putDword(placeable, 0x9AC6CDD7u);
    putWord(placeable, 0);                        // handle
    putWord(placeable, 0);                        // bounding box: left, top, right, bottom
    putWord(placeable, 0);
    putWord(placeable, quint16(m_size.width()));
    putWord(placeable, quint16(m_size.height()));
    putWord(placeable, quint16(m_unitsPerInch));
    putDword(placeable, 0);                       // reserved
    quint16 checksum = 0;
    // The placeable checksum is the XOR of its first ten words, the 20 bytes written above.
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(quint8(placeable[i]) | (quint8(placeable[i + 1]) << 8));
    putWord(placeable, checksum);

    QByteArray body = m_records;
    putDword(body, 3); // end of file record
    putWord(body, 0);

    QByteArray header;
    putWord(header, 1);      // stored on disk
    putWord(header, 9);      // header size in words
    putWord(header, 0x0300); // version
    // The file size in words counts the 9-word metafile header and the body, but not the placeable
    // header.
    putDword(header, quint32((18 + body.size()) / 2));
    putWord(header, 2);      // objects at once: a brush and a pen
    // The largest record starts at 3 words, which covers the end record.
    putDword(header, m_largestRecord);
    putWord(header, 0);
    return placeable + header + body;
}
