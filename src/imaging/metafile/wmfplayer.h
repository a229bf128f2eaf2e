// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/metafile/metafiledc.h"
#include "imaging/metafile/metafilepainter.h"
#include "imaging/metafile/recordreader.h"
#include "imaging/metafile/wmfreader.h"

namespace WmfRecords {

/**
 * Calls \a handle(function, params) for each record from \a first until the
 * end record, a record that does not fit the data, or \a handle returning false.
 */
template <typename Handler>
void forEach(QByteArrayView data, qsizetype first, Handler &&handle)
{
    qsizetype pos = first;
    while (pos + 6 <= data.size()) {
        RecordReader head(data.sliced(pos, 6));
        const quint64 bytes = quint64(head.u32()) * 2;
        const quint16 function = head.u16();
        if (function == 0 || bytes < 6 || bytes > quint64(data.size() - pos))
            return;
        RecordReader params(data.sliced(pos + 6, qsizetype(bytes) - 6));
        if (!handle(function, params))
            return;
        pos += qsizetype(bytes);
    }
}

} // namespace WmfRecords

/** Plays WMF records one at a time onto a painter. */
class WmfPlayer
{
public:
    WmfPlayer(QPainter *painter, const QRectF &target, const WmfReader::Header &header);

    /** Plays one record; false stops playback. */
    bool play(quint16 function, RecordReader &p);

private:
    bool playState(quint16 function, RecordReader &p);
    bool playObject(quint16 function, RecordReader &p);
    bool playShape(quint16 function, RecordReader &p);
    bool playBitmap(quint16 function, RecordReader &p);
    void polyPolygon(RecordReader &p);
    void textOut(RecordReader &p);
    void extTextOut(RecordReader &p);
    QRectF rectLtrb(RecordReader &p);

    MetafileDc m_dc;
    MetafilePainter m_paint;
};
