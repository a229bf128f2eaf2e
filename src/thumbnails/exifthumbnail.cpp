// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbnails/exifthumbnail.h"

#include <QFile>

namespace {

// The EXIF block lies in one APP1 segment near the start of the file.
constexpr qint64 HeaderBytes = 256 * 1024;

class TiffView
{
public:
    // The byte order is read from the first two bytes of the TIFF header: "II" for little-endian,
    // and anything else is treated as big-endian.
    TiffView(const QByteArray &data, qsizetype start)
        : m_data(data), m_start(start)
    {
        m_little = m_data.mid(start, 2) == "II";
    }
    bool valid() const { return m_data.mid(m_start, 2) == "II" || m_data.mid(m_start, 2) == "MM"; }
    // Offsets are relative to the TIFF header, and the range is checked against the end of the
    // data the view was given.
    bool has(qint64 offset, qint64 bytes) const { return offset >= 0 && m_start + offset + bytes <= m_data.size(); }
    quint32 u16(qint64 offset) const
    {
        const auto b = [&](int i) { return quint32(quint8(m_data.at(m_start + offset + i))); };
        return m_little ? (b(0) | b(1) << 8) : (b(0) << 8 | b(1));
    }
    quint32 u32(qint64 offset) const
    {
        const auto b = [&](int i) { return quint32(quint8(m_data.at(m_start + offset + i))); };
        return m_little ? (b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24) : (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
    }
    QByteArray bytes(qint64 offset, qint64 length) const { return m_data.mid(m_start + offset, length); }

private:
    const QByteArray &m_data;
    qsizetype m_start;
    bool m_little = true;
};

QByteArray thumbnailFromTiff(const QByteArray &data, qsizetype tiffStart, qsizetype tiffEnd)
{
    // The data is cut at the end of the EXIF segment, so has() rejects offsets that point past the
    // segment.
    const QByteArray block = data.left(tiffEnd);
    const TiffView tiff(block, tiffStart);
    if (!tiff.valid() || !tiff.has(4, 4))
        return {};
    const qint64 ifd0 = tiff.u32(4);
    if (!tiff.has(ifd0, 2))
        return {};
    const qint64 entries0 = tiff.u16(ifd0);
    // Each directory entry is 12 bytes and is followed by a 4-byte offset to the next directory.
    // Example: ifd0 = 8 with 10 entries puts that offset at 8 + 2 + 120 = 130.
    const qint64 nextOffset = ifd0 + 2 + entries0 * 12;
    if (!tiff.has(nextOffset, 4))
        return {};
    const qint64 ifd1 = tiff.u32(nextOffset);
    // A second directory offset of 0 means there is no thumbnail directory; an offset equal to the
    // first directory's would only re-read it.
    if (ifd1 == 0 || ifd1 == ifd0 || !tiff.has(ifd1, 2))
        return {};
    const qint64 entries1 = tiff.u16(ifd1);
    qint64 offset = -1;
    qint64 length = -1;
    for (qint64 i = 0; i < entries1; ++i) {
        const qint64 entry = ifd1 + 2 + i * 12;
        if (!tiff.has(entry, 12))
            return {};
        const quint32 tag = tiff.u16(entry);
        const quint32 type = tiff.u16(entry + 2);
        // Type 3 stores a 16-bit value at the start of the 4-byte value field; other types are
        // read as 32 bits.
        const qint64 value = type == 3 ? tiff.u16(entry + 8) : tiff.u32(entry + 8);
        if (tag == 0x0201)
            offset = value;
        else if (tag == 0x0202)
            length = value;
    }
    // Both the offset and length tags must be present and must describe bytes that lie inside the
    // segment.
    if (offset <= 0 || length <= 4 || !tiff.has(offset, length))
        return {};
    const QByteArray jpeg = tiff.bytes(offset, length);
    // Data that does not start with the JPEG start marker is rejected, so callers receive only
    // bytes that look like a JPEG.
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    return jpeg;
}

} // namespace

QByteArray ExifThumbnail::fromHeader(const QByteArray &header)
{
    if (!header.startsWith("\xFF\xD8"))
        return {};
    qsizetype pos = 2;
    while (pos + 4 <= header.size()) {
        if (quint8(header.at(pos)) != 0xFF)
            return {};
        const quint8 marker = quint8(header.at(pos + 1));
        // Extra 0xFF bytes may pad a marker; each one is skipped individually.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // The picture data starts: no EXIF block before it.
        if (marker == 0xDA || marker == 0xD9)
            return {};
        // The big-endian segment length counts its own two bytes but not the marker, so the
        // segment ends at pos + 2 + length.
        const qsizetype length = (quint8(header.at(pos + 2)) << 8) | quint8(header.at(pos + 3));
        if (length < 2)
            return {};
        const qsizetype segment = pos + 4;
        const qsizetype end = pos + 2 + length;
        // Only the first APP1 segment with the "Exif" signature is examined; its result is
        // returned even when it is empty.
        if (marker == 0xE1 && header.mid(segment, 6) == QByteArray("Exif\0\0", 6))
            return thumbnailFromTiff(header, segment + 6, qMin(end, header.size()));
        pos = end;
    }
    return {};
}

QByteArray ExifThumbnail::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most HeaderBytes are read, so an EXIF block beyond them is not found.
    return fromHeader(file.read(HeaderBytes));
}
