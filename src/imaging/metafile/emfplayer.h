// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/metafile/emfreader.h"
#include "imaging/metafile/metafiledc.h"
#include "imaging/metafile/metafilepainter.h"
#include "imaging/metafile/recordreader.h"

#include <QPolygonF>

namespace EmfRecords {

/**
 * Calls \a handle(type, record) for each record from \a first until EMR_EOF,
 * a record that does not fit the data, or \a handle returning false. The
 * reader covers the whole record and starts after its type and size.
 */
template <typename Handler>
void forEach(QByteArrayView data, qsizetype first, Handler &&handle)
{
    qsizetype pos = first;
    while (pos + 8 <= data.size()) {
        RecordReader head(data.sliced(pos, 8));
        const quint32 type = head.u32();
        const quint32 size = head.u32();
        if (type == 14 || size < 8 || size % 4 || size > quint64(data.size() - pos))
            return;
        RecordReader record(data.sliced(pos, size));
        record.seek(8);
        if (!handle(type, record))
            return;
        pos += size;
    }
}

enum class EmfPlus { None, Dual, Only };
/** Whether comment records from \a first hold EMF+ data, and whether GDI records draw the same picture. */
EmfPlus emfPlusKind(QByteArrayView data, qsizetype first);

} // namespace EmfRecords

/** Plays EMF records one at a time onto a painter. */
class EmfPlayer
{
public:
    EmfPlayer(QPainter *painter, const QRectF &target, const EmfReader::Header &header);

    /** Plays one record; false stops playback. */
    bool play(quint32 type, RecordReader &r);

private:
    bool playState(quint32 type, RecordReader &r);
    bool playTransform(quint32 type, RecordReader &r);
    bool playObject(quint32 type, RecordReader &r);
    bool playShape(quint32 type, RecordReader &r);
    bool playPoly(quint32 type, RecordReader &r);
    bool playPath(quint32 type, RecordReader &r);
    void polyPoly(RecordReader &r, bool points16, bool closed);
    void continueFromCurrent(const QPolygonF &points, bool bezier);
    void clipRegion(RecordReader &r);
    void extTextOut(RecordReader &r, bool wide);
    void gradientFill(RecordReader &r);
    QPolygonF readPoints(RecordReader &r, qint64 count, bool points16);

    MetafileDc m_dc;
    MetafilePainter m_paint;
};
