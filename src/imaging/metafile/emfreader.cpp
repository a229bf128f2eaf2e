// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/metafile/emfreader.h"

#include "imaging/metafile/emfplayer.h"
#include "imaging/metafile/recordreader.h"

#include <QCoreApplication>

namespace {

// Compared with the 32-bit value at byte 40 of the first record.
constexpr quint32 EmfSignature = 0x464D4520;
constexpr int MinHeaderSize = 88;

QRectF inclusiveRect(const QRectF &r)
{
    // Drawing bounds include both edges, so bounds from 0 to 99 cover 100 pixels, which is why one
    // is added to each size.
    return QRectF(r.left(), r.top(), r.width() + 1, r.height() + 1);
}

} // namespace

namespace EmfReader {

bool looksLikeEmf(QByteArrayView data)
{
    RecordReader r(data);
    const quint32 type = r.u32();
    // The record type comes from byte 0 and the signature from byte 40; both must match.
    r.seek(40);
    return type == 1 && r.u32() == EmfSignature;
}

std::optional<Header> readHeader(QByteArrayView data, QString *error)
{
    // Sets the translated message only when the caller asked for one, and always yields nullopt.
    auto fail = [error](const char *text) -> std::optional<Header> {
        if (error) *error = QCoreApplication::translate("Metafile", text);
        return std::nullopt;
    };
    if (!looksLikeEmf(data))
        return fail("The data is not an enhanced metafile.");
    RecordReader r(data);
    r.u32();
    const quint32 headerSize = r.u32();
    // The header size must reach 88 bytes, lie within the data and be a multiple of 4, since
    // records follow straight after it.
    if (headerSize < MinHeaderSize || headerSize > quint32(data.size()) || headerSize % 4)
        return fail("The metafile header is damaged.");
    Header h;
    h.bounds = r.rectl();
    const QRectF frame = r.rectl();
    // The frame is stored in hundredths of a millimetre, so 21000 becomes 210 mm.
    h.frameMm = QRectF(frame.left() / 100, frame.top() / 100, frame.width() / 100, frame.height() / 100);
    r.skip(16);
    h.handleCount = r.u16();
    r.u16();
    // The optional header extensions end where the description text starts.
    const quint32 descriptionChars = r.u32(), descriptionOffset = r.u32();
    quint32 fixedEnd = headerSize;
    // A description that starts inside the header limits how much of it counts as fixed fields.
    // For example, a 108-byte header with its description at 88 leaves the micrometre fields
    // unread.
    if (descriptionChars > 0 && descriptionOffset >= MinHeaderSize)
        fixedEnd = std::min(fixedEnd, descriptionOffset);
    r.seek(72);
    const qreal devW = r.i32(), devH = r.i32(), mmW = r.i32(), mmH = r.i32();
    h.devicePixels = QSizeF(devW, devH);
    h.deviceMm = QSizeF(mmW, mmH);
    if (fixedEnd >= 108) {   // micrometre size gives the resolution more exactly
        r.seek(100);
        const qreal umW = r.i32(), umH = r.i32();
        if (umW > 0 && umH > 0)
            h.deviceMm = QSizeF(umW / 1000, umH / 1000);
    }
    if (!r.ok())
        return fail("The metafile header is damaged.");
    h.picture = inclusiveRect(h.bounds.normalized());
    // The frame converts to pixels through the reference device's pixels per millimetre. For
    // example, 1920 px over 508 mm is about 3.78 px/mm, so a 100 mm frame spans about 378 px.
    if (h.deviceMm.width() > 0 && h.deviceMm.height() > 0 && devW > 0 && devH > 0 && !frame.isEmpty()) {
        const qreal sx = devW / h.deviceMm.width(), sy = devH / h.deviceMm.height();
        h.picture = QRectF(h.frameMm.left() * sx, h.frameMm.top() * sy,
                           h.frameMm.width() * sx, h.frameMm.height() * sy);
    }
    // Some writers put the frame somewhere else than what they drew; then
    // the drawing bounds show the picture better than an empty frame would.
    const QRectF drawn = inclusiveRect(h.bounds.normalized());
    // When less than half of the drawn area falls inside the frame, the drawn bounds replace the
    // frame.
    const QRectF overlap = drawn.intersected(h.picture);
    if (drawn.width() > 1 && drawn.height() > 1
        && overlap.width() * overlap.height() < 0.5 * drawn.width() * drawn.height())
        h.picture = drawn;
    // Written as a negated test so that NaN sizes also fail.
    if (!(h.picture.width() > 0 && h.picture.height() > 0))
        return fail("The metafile has no picture area.");
    // Records start right after the header, whose size was checked above.
    h.firstRecord = headerSize;
    const EmfRecords::EmfPlus plus = EmfRecords::emfPlusKind(data, headerSize);
    if (plus == EmfRecords::EmfPlus::Only)
        return fail("The metafile holds only GDI+ drawing records, which cannot be shown.");
    h.hasEmfPlus = plus == EmfRecords::EmfPlus::Dual;
    return h;
}

void play(QByteArrayView data, const Header &header, QPainter *painter, const QRectF &target)
{
    EmfPlayer player(painter, target, header);
    EmfRecords::forEach(data, header.firstRecord, [&player](quint32 type, RecordReader &record) {
        return player.play(type, record);
    });
}

} // namespace EmfReader
