// SPDX-License-Identifier: GPL-3.0-or-later
#include "gifencoder.h"

#include <QHash>

namespace {

constexpr int TransparentIndex = 255;
constexpr int MinCodeSize = 8;
constexpr int ClearCode = 1 << MinCodeSize;
constexpr int EndCode = ClearCode + 1;
// After a clear each further code adds a table entry; clearing well before the
// table reaches 512 keeps the code width at 9 bits for every decoder.
constexpr int CodesPerClear = 250;

void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

class BitWriter
{
public:
    // Codes are packed least significant bit first, as GIF requires. At most 7 bits stay in
    // m_buffer between calls, so a 9-bit code always fits in the 32-bit buffer.
    void put(int code, int width)
    {
        m_buffer |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte is written with its unused high bits left as zero.
        if (m_bits > 0)
            m_bytes.append(char(m_buffer & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

struct IndexedFrame {
    QList<QRgb> palette; // 256 entries
    QByteArray indices;
    bool transparent = false;
};

IndexedFrame indexed(const QImage &source)
{
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    QImage reduced = argb;
    // More than 255 colours: let Qt pick a palette first.
    QHash<QRgb, int> colours;
    // Counting stops once 256 distinct opaque colours are seen, because that is enough to decide
    // that a reduction is needed.
    for (int y = 0; y < argb.height() && colours.size() <= 255; ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            if (qAlpha(c) != 0)
                colours.insert(c | 0xFF000000u, 0);
        }
    }
    if (colours.size() > 255) {
        reduced = argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                      .convertToFormat(QImage::Format_ARGB32);
    }
    IndexedFrame frame;
    frame.palette = QList<QRgb>(256, qRgb(0, 0, 0));
    QHash<QRgb, int> index;
    frame.indices.reserve(reduced.width() * reduced.height());
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            const QRgb c = reduced.pixel(x, y);
            // Any pixel less than half opaque becomes index 255. The palette therefore hands out
            // opaque colours only in slots 0–254.
            if (qAlpha(c) < 128) {
                frame.transparent = true;
                frame.indices.append(char(TransparentIndex));
                continue;
            }
            const QRgb opaque = c | 0xFF000000u;
            auto it = index.constFind(opaque);
            if (it == index.constEnd()) {
                const int next = qMin(int(index.size()), TransparentIndex - 1);
                it = index.insert(opaque, next);
                frame.palette[next] = opaque;
            }
            frame.indices.append(char(it.value()));
        }
    }
    return frame;
}

QByteArray pictureData(const QByteArray &indices)
{
    BitWriter bits;
    const int width = MinCodeSize + 1;
    int sinceClear = 0;
    bits.put(ClearCode, width);
    for (char index : indices) {
        // A clear comes before every 250 literal codes. After a clear the table grows from entry
        // 258 by one per code, so it reaches at most 507 and never forces the width past 9 bits.
        if (sinceClear == CodesPerClear) {
            bits.put(ClearCode, width);
            sinceClear = 0;
        }
        bits.put(quint8(index), width);
        ++sinceClear;
    }
    bits.put(EndCode, width);
    const QByteArray packed = bits.finish();
    QByteArray blocks;
    blocks.append(char(MinCodeSize));
    // Data sub-blocks hold at most 255 bytes each. A 160 × 100 frame gives 16000 pixels, 64 clears
    // and one end code: 16065 codes × 9 bits makes 18074 bytes, sent in 71 sub-blocks.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray chunk = packed.mid(at, 255);
        blocks.append(char(chunk.size()));
        blocks.append(chunk);
    }
    // A zero-length sub-block ends the picture data.
    blocks.append(char(0));
    return blocks;
}

void appendFrame(QByteArray &out, const GifFrame &gifFrame)
{
    const IndexedFrame frame = indexed(gifFrame.image);
    // Graphic control: restore to background after each frame, delay, transparency.
    out.append("\x21\xF9\x04", 3);
    out.append(char((2 << 2) | (frame.transparent ? 1 : 0)));
    // The delay field is 16 bits wide, so the value is clamped into 0–65535.
    putWord(out, qBound(0, gifFrame.delay, 65535));
    out.append(char(TransparentIndex));
    out.append(char(0));
    // Image descriptor with a local 256-colour table.
    out.append(char(0x2C));
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, gifFrame.image.width());
    putWord(out, gifFrame.image.height());
    // The local colour table flag is set, and size field 7 means 2^(7+1) = 256 entries. That
    // matches the 256-entry palette written next.
    out.append(char(0x80 | 7));
    for (QRgb c : frame.palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(pictureData(frame.indices));
}

} // namespace

QByteArray encodeAnimatedGif(const QList<GifFrame> &frames)
{
    if (frames.isEmpty())
        return {};
    // The first frame's size becomes the logical screen. Every frame is placed at (0, 0) with its
    // own width and height.
    const QSize size = frames.first().image.size();
    QByteArray out("GIF89a");
    putWord(out, size.width());
    putWord(out, size.height());
    out.append(char(0)); // no global colour table
    out.append(char(0));
    out.append(char(0));
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const GifFrame &frame : frames)
        appendFrame(out, frame);
    // The trailer byte closes the file after the last frame.
    out.append(char(0x3B));
    return out;
}
