// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/jpegheader.h"

#include <QFile>
#include <QIODevice>

namespace {

// A file whose frame header lies behind more segments than this is not worth decoding.
constexpr int MaxSegments = 4096;

bool readByte(QIODevice &device, quint8 &value)
{
    char c;
    if (!device.getChar(&c))
        return false;
    value = quint8(c);
    return true;
}

bool readU16(QIODevice &device, int &value)
{
    quint8 hi, lo;
    if (!readByte(device, hi) || !readByte(device, lo))
        return false;
    // Big-endian: JPEG lengths and sizes store the high byte first.
    value = (hi << 8) | lo;
    return true;
}

bool isStartOfFrame(quint8 marker)
{
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length field.
bool isStandalone(quint8 marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

} // namespace

std::optional<JpegHeader> JpegHeader::read(QIODevice &device)
{
    quint8 b0, b1;
    // The data must begin with the start-of-image marker FF D8.
    if (!readByte(device, b0) || !readByte(device, b1) || b0 != 0xFF || b1 != 0xD8)
        return std::nullopt;
    // Bounds the walk, so a file made of endless small segments costs at most MaxSegments reads.
    for (int segment = 0; segment < MaxSegments; ++segment) {
        quint8 marker;
        if (!readByte(device, marker))
            return std::nullopt;
        if (marker != 0xFF)
            return std::nullopt;
        // Any run of FF fill bytes before a marker code is skipped.
        do { // fill bytes
            if (!readByte(device, marker))
                return std::nullopt;
        } while (marker == 0xFF);
        if (isStandalone(marker))
            continue;
        if (marker == 0xD9 || marker == 0xDA) // end of image or start of scan before any frame
            return std::nullopt;
        int length = 0;
        // The length counts its own two bytes, so anything below 2 is malformed; the segment body
        // is length - 2 bytes.
        if (!readU16(device, length) || length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker)) {
            quint8 precision, count;
            int height = 0, width = 0;
            // The frame header holds precision, height, width and component count in that order,
            // with height before width.
            if (!readByte(device, precision) || !readU16(device, height) || !readU16(device, width)
                || !readByte(device, count))
                return std::nullopt;
            JpegHeader header;
            header.size = QSize(width, height);
            header.components = count;
            header.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            return header;
        }
        // Skips the rest of the segment body, landing on the next marker.
        if (!device.seek(device.pos() + length - 2))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<JpegHeader> JpegHeader::readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file);
}

qint64 JpegHeader::decodeBytes(int reduction) const
{
    const qint64 width = qMax(0, size.width()), height = qMax(0, size.height());
    const qint64 d = qMax(1, reduction);
    // Example: a 1000 x 750 progressive file with 3 components at reduction 4 needs 250 x 188 x 4
    // = 188000 output bytes. The coefficients add 1000 x 752 x 3 x 2 = 4512000, for 4700000 in
    // all. A reduction of 0 or less counts as 1.
    const qint64 output = ((width + d - 1) / d) * ((height + d - 1) / d) * 4;
    if (!progressive)
        return output;
    const qint64 blockWidth = (width + 7) / 8 * 8, blockHeight = (height + 7) / 8 * 8;
    return blockWidth * blockHeight * qMax(1, components) * 2 + output;
}
