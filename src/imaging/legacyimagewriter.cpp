// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/legacyimagewriter.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QImage>

namespace {

// The GIF, PCX and OS/2 bitmap headers store each side as a 16-bit word, so larger pictures are
// refused.
constexpr int LargestSide = 65535;

// Little-endian: the low byte is written first, as all three formats expect.
void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void putDword(QByteArray &out, quint32 value)
{
    putWord(out, int(value & 0xFFFF));
    putWord(out, int(value >> 16));
}

bool usable(const QImage &image)
{
    return !image.isNull() && image.width() <= LargestSide && image.height() <= LargestSide;
}

/** An opaque 24-bit copy: transparent parts are put on white, as a viewer of these formats would show them. */
QImage opaqueRgb(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            // Blends over white. Alpha 255 keeps the channel, alpha 0 gives 255, and alpha 128
            // over a black channel gives (0 + 255 x 127) / 255 = 127.
            const auto blend = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
            flat.setPixel(x, y, qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel))));
        }
    }
    return flat;
}

/**
 * The picture with at most 256 colours: its own colours when it has no more
 * (so a palette picture is written without loss), else reduced with dithering.
 */
QImage paletted(const QImage &rgb)
{
    const QImage plain = rgb.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> indexOf;
    QList<QRgb> colours;
    QImage indexed(plain.size(), QImage::Format_Indexed8);
    for (int y = 0; y < plain.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < plain.width(); ++x) {
            // The alpha byte is forced opaque, so colours are told apart by RGB alone.
            const QRgb colour = line[x] | 0xFF000000u;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                // Meeting a 257th distinct colour abandons the exact table. Qt then quantises the
                // whole picture with diffusion dithering instead.
                if (colours.size() == 256)
                    return plain.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
                // Palette indices are assigned in order of first appearance.
                found = indexOf.insert(colour, int(colours.size()));
                colours << colour;
            }
            out[x] = uchar(*found);
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

/** Writes LZW codes least significant bit first into the 255-byte blocks of a GIF image. */
class GifCodeWriter
{
public:
    explicit GifCodeWriter(QByteArray &out) : m_out(out) {}

    void put(int code, int size)
    {
        // Codes are packed least significant bit first. At most 12 bits of code plus fewer than 8
        // pending bits are held at once, so 32 bits suffice.
        m_bits |= quint32(code) << m_bitCount;
        m_bitCount += size;
        while (m_bitCount >= 8) {
            putByte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    // A partial last byte is padded with zero bits and the last sub-block is flushed. A
    // zero-length block then ends the image data.
    void finish()
    {
        if (m_bitCount > 0)
            putByte(char(m_bits & 0xFF));
        m_bits = 0;
        m_bitCount = 0;
        flushBlock();
        m_out.append('\0');
    }

private:
    void putByte(char byte)
    {
        m_block.append(byte);
        // Each sub-block is prefixed by a one-byte length, so none may exceed 255 bytes.
        if (m_block.size() == 255)
            flushBlock();
    }

    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray &m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_bitCount = 0;
};

void encodeGifPixels(const QImage &indexed, int depth, QByteArray &out)
{
    constexpr int MaxCodes = 4096;
    // GIF needs a minimum code size of at least 2, even for a two-colour palette. With depth 1,
    // clear is 4, end is 5, the first free code is 6, and codes start 3 bits wide.
    const int minimumCodeSize = qMax(2, depth);
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    out.append(char(minimumCodeSize));

    GifCodeWriter writer(out);
    // The dictionary maps a prefix code followed by an index to a new code. The prefix is below
    // 4096 and the index below 256, so (prefix << 8) | pixel is unique.
    QHash<quint32, int> table;
    table.reserve(MaxCodes);
    int codeSize = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    writer.put(clearCode, codeSize);

    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            // The first pixel of the picture only becomes the current prefix; nothing is written
            // yet.
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const quint32 key = (quint32(prefix) << 8) | quint32(pixel);
            const auto found = table.constFind(key);
            // The string matches an existing entry, so it keeps growing without output.
            if (found != table.constEnd()) {
                prefix = *found;
                continue;
            }
            writer.put(prefix, codeSize);
            if (nextCode < MaxCodes) {
                // The width grows when the next code no longer fits. With 3-bit codes, assigning
                // code 8 first raises the width to 4.
                if (nextCode == (1 << codeSize))
                    ++codeSize;
                table.insert(key, nextCode++);
            } else {
                writer.put(clearCode, codeSize);
                table.clear();
                codeSize = minimumCodeSize + 1;
                nextCode = endCode + 1;
            }
            prefix = pixel;
        }
    }
    // Writes the last pending string before the end code.
    if (prefix >= 0)
        writer.put(prefix, codeSize);
    writer.put(endCode, codeSize);
    writer.finish();
}

void encodePcxRun(QByteArray &out, uchar value, int count)
{
    // A byte whose top two bits are set would be read as a run marker, so even a single such byte
    // is written as a run of one.
    if (count > 1 || value >= 0xC0)
        out.append(char(0xC0 | count));
    out.append(char(value));
}

} // namespace

namespace LegacyImageWriter {

bool writeGif(const QImage &image, QIODevice &device)
{
    if (!usable(image))
        return false;
    const QImage indexed = paletted(opaqueRgb(image));
    if (indexed.isNull())
        return false;
    QList<QRgb> colours = indexed.colorTable();
    int depth = 1;
    // Picks the smallest depth whose 2^depth entries cover the palette, at least 1. For example, 5
    // colours give depth 3, and the table is padded with black to 8.
    while ((1 << depth) < colours.size())
        ++depth;
    colours.resize(1 << depth, qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    // Marks the global colour table as present, with colour resolution and table size both given
    // as depth - 1.
    out.append(char(0x80 | ((depth - 1) << 4) | (depth - 1)));
    out.append('\0'); // background colour
    out.append('\0'); // square pixels
    for (const QRgb colour : std::as_const(colours)) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // An image descriptor at 0, 0 covers the whole picture; the trailer ';' follows the pixel
    // data.
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out.append('\0'); // no local colour table, not interlaced
    encodeGifPixels(indexed, depth, out);
    out.append(';');
    return device.write(out) == out.size();
}

bool writePcx(const QImage &image, QIODevice &device)
{
    if (!usable(image))
        return false;
    const QImage rgb = opaqueRgb(image);
    const int width = rgb.width();
    // PCX lines must have an even byte count, so an odd width gets one padding byte, which stays
    // zero in the plane buffer.
    const int bytesPerLine = width + (width & 1);

    QByteArray out;
    out.append(char(10)); // manufacturer
    out.append(char(5));  // version 3.0 with a 24-bit picture
    out.append(char(1));  // run-length coded
    out.append(char(8));  // bits per plane
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, width - 1);
    putWord(out, rgb.height() - 1);
    putWord(out, 72);
    putWord(out, 72);
    out.append(QByteArray(48, '\0'));
    out.append('\0');
    out.append(char(3)); // planes: red, green, blue
    putWord(out, bytesPerLine);
    putWord(out, 1); // colour picture
    putWord(out, 0);
    putWord(out, 0);
    // Fills the header out to its fixed 128 bytes.
    out.append(QByteArray(54, '\0'));
    if (!device.write(out))
        return false;

    QByteArray plane(bytesPerLine, '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        out.clear();
        const uchar *line = rgb.constScanLine(y);
        // Each scan line is stored as three planes: all red bytes, then green, then blue.
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < width; ++x)
                plane[x] = char(line[x * 3 + channel]);
            // Runs stop at the end of each plane's line, as readers expect.
            int x = 0;
            while (x < bytesPerLine) {
                const uchar value = uchar(plane[x]);
                int count = 1;
                // A run holds at most 63 bytes, since its count lives in the low six bits of the
                // marker byte.
                while (x + count < bytesPerLine && count < 63 && uchar(plane[x + count]) == value)
                    ++count;
                encodePcxRun(out, value, count);
                x += count;
            }
        }
        if (device.write(out) != out.size())
            return false;
    }
    return true;
}

bool writeOs2Bitmap(const QImage &image, QIODevice &device)
{
    if (!usable(image))
        return false;
    const QImage rgb = opaqueRgb(image);
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and uses 16.
    const int rowBytes = (rgb.width() * 3 + 3) & ~3;
    // A 14-byte file header is followed by the 12-byte core header, which holds 16-bit sizes.
    constexpr int HeaderSize = 14 + 12;
    const quint64 fileSize = quint64(HeaderSize) + quint64(rowBytes) * quint64(rgb.height());
    // The file size field is only 32 bits wide.
    if (fileSize > 0xFFFFFFFFu)
        return false;

    QByteArray out("BM");
    putDword(out, quint32(fileSize));
    putDword(out, 0);
    putDword(out, HeaderSize);
    putDword(out, 12);
    putWord(out, rgb.width());
    putWord(out, rgb.height());
    putWord(out, 1);
    putWord(out, 24);
    if (device.write(out) != out.size())
        return false;

    // Padding bytes past width x 3 are never overwritten, so they stay zero on every row.
    QByteArray row(rowBytes, '\0');
    // Rows are written bottom row first, with each pixel's bytes reordered to blue, green, red.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            row[x * 3] = char(line[x * 3 + 2]);
            row[x * 3 + 1] = char(line[x * 3 + 1]);
            row[x * 3 + 2] = char(line[x * 3]);
        }
        if (device.write(row) != row.size())
            return false;
    }
    return true;
}

} // namespace LegacyImageWriter
